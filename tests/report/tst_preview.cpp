// The preview's "Editar" and "Ferramentas", driven as a clerk does on a
// real preview window offscreen: "Editar" on, a click on a text of the
// shown page, the new text typed in the dialog; the change reaches the PDF,
// RTF and text files, a text that does not fit is refused, and "Limpar
// edições" brings the prepared pages back. The tools: two facing pages, all
// pages as thumbnails where a click opens the page, and full screen.
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "base/Win1252.h"
#include "platform/report/EdicaoPagina.h"
#include "platform/report/UPreviewRelatorio.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>

namespace {
// A 100 x 100 mm page, 10 mm margins: a 10 mm title on page 1, data bands
// of 30 mm from 20 (page 1) and 10 (page 2), a footer at 100 - 10 - 5 = 85.
// Two bands fit on page 1 (20..80), the third goes to page 2.
DocumentoRelatorio Documento()
{
    const Fonte f;
    ModeloRelatorio m;
    m.larguraPagina = m.alturaPagina = 100;
    m.margemEsquerda = m.margemDireita = m.margemSuperior = m.margemInferior = 10;
    m.dadosMestre = QStringLiteral("d");
    m.bandas = {
        {TipoBanda::Titulo, 10, {Texto(0, 0, 80, 5, QStringLiteral("RELAÇÃO"), f)}},
        {TipoBanda::Dados, 30, {Texto(0, 0, 60, 5, QStringLiteral("[NOME]"), f)}},
        {TipoBanda::Rodape, 5, {Texto(50, 0, 30, 5, QStringLiteral("[PAGINA]/[TOTALPAGINAS]"), f, AlinhaH::Direita)}},
    };
    EntradaRelatorio e;
    ConjuntoDados d{QStringLiteral("d"), {}};
    for (const char *nome : {"ANA", "BRÁS", "CÉLIA"})
        d.linhas << QHash<QString, QString>{{QStringLiteral("NOME"), QString::fromUtf8(nome)}};
    e.conjuntos = {d};
    return Diagrama(m, e);
}

QString PdfComoTexto(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The RTF is ASCII with escapes; the text export is UTF-8 unless the
// settings choose otherwise.
QString Arquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the three exports of the preview's pages hold, as text.
struct Exportados {
    QString pdf, rtf, texto;
    bool Contem(const QString &t) const { return pdf.contains(t) && rtf.contains(t) && texto.contains(t); }
    bool NenhumContem(const QString &t) const { return !pdf.contains(t) && !rtf.contains(t) && !texto.contains(t); }
};

Exportados Exporta(TfrmPreviewRelatorio &preview)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf")), rtf = pasta.filePath(QStringLiteral("r.rtf")),
                  txt = pasta.filePath(QStringLiteral("r.txt"));
    if (!preview.ExportaPara(FormatoExportacao::Pdf, pdf) || !preview.ExportaPara(FormatoExportacao::Rtf, rtf)
        || !preview.ExportaPara(FormatoExportacao::Texto, txt))
        return {};
    // The RTF's accents are \'hh escapes: read back through code page 1252.
    QString rtfTexto = Arquivo(rtf);
    static const QRegularExpression escape(QStringLiteral("\\\\'([0-9a-f]{2})"));
    for (auto m = escape.match(rtfTexto); m.hasMatch(); m = escape.match(rtfTexto))
        rtfTexto.replace(m.capturedStart(), m.capturedLength(),
                         DeWin1252(QByteArray::fromHex(m.captured(1).toLatin1())));
    return {PdfComoTexto(pdf), rtfTexto, Arquivo(txt)};
}

QAction *Acao(QWidget *w, const char *nome)
{
    return w->findChild<QAction *>(QLatin1String(nome));
}

// Types `texto` into the open edit dialog and presses OK; when the text is
// refused, the dialog stays and Cancelar closes it.
void RespondeEdicao(const QString &texto, bool *recusado)
{
    NoDialogoModal([texto, recusado](QWidget *w) {
        QCOMPARE(w->objectName(), QStringLiteral("frmEditaTexto"));
        auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("mem_Texto"));
        auto *botoes = w->findChild<QDialogButtonBox *>();
        QVERIFY(memo && botoes);
        memo->setPlainText(texto);
        QTest::mouseClick(botoes->button(QDialogButtonBox::Ok), Qt::LeftButton);
        *recusado = w->isVisible();
        if (*recusado)
            QTest::mouseClick(botoes->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
}
} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void barraDeStatus();
    void barraCabeATelaEm150();
    void trocaTexto_data();
    void trocaTexto();
    void editarMudaExportacoes_data();
    void editarMudaExportacoes();
    void ferramentas();
    void cleanup() { QVERIFY(NenhumaJanelaVisivel()); }
};

// A status bar a line of text high, saying the page shown.
void TestPreview::barraDeStatus()
{
    TfrmPreviewRelatorio preview(Documento(), OpcoesPreview{});
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *barra = preview.findChild<QStatusBar *>(QStringLiteral("BarraStatus"));
    QVERIFY(barra);
    QVERIFY(barra->isVisible());
    QVERIFY(barra->height() >= barra->fontMetrics().height());
    auto *status = preview.findChild<QLabel *>(QStringLiteral("Lbl_Status"));
    QVERIFY(status);
    QCOMPARE(status->text(), QStringLiteral("Página 1 de %1").arg(preview.TotalPaginas()));
    preview.MostraPagina(preview.TotalPaginas());
    QCOMPARE(status->text(), QStringLiteral("Página %1 de %1").arg(preview.TotalPaginas()));
}

// A 1280-pixel screen at 150 % is 853 pixels wide for the program: every
// entry of the toolbar is on it, none behind its overflow button.
void TestPreview::barraCabeATelaEm150()
{
    OpcoesPreview opcoes;
    opcoes.titulo = QStringLiteral("Relatório de Falecimentos");
    opcoes.abrir = true;  // every entry there is
    // The program's own font (Programa.cpp).
    const QFont antes = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    const auto volta = qScopeGuard([&antes] { QApplication::setFont(antes); });
    TfrmPreviewRelatorio preview(Documento(), opcoes);
    preview.resize(1280 * 2 / 3, 700);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *barra = preview.findChild<QToolBar *>(QStringLiteral("BarraPreview"));
    QVERIFY(barra);
    for (QAction *a : barra->actions()) {
        if (a->isSeparator())
            continue;
        QWidget *w = barra->widgetForAction(a);
        QVERIFY(w);
        QVERIFY2(w->isVisible() && w->geometry().right() < barra->width(), qPrintable(a->text() + w->objectName()));
    }
}

void TestPreview::trocaTexto_data()
{
    QTest::addColumn<double>("altura");
    QTest::addColumn<double>("pontos");
    QTest::addColumn<int>("alinhaV");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("cabe");
    // 9 pt lines are 4.076 mm apart, starting 0.265 below the top: a second
    // line's middle lies at 0.265 + 4.076 + 2.038 = 6.38, past 5 mm.
    QTest::newRow("uma linha") << 5.0 << 9.0 << int(AlinhaV::Topo) << QStringLiteral("CURTO") << true;
    QTest::newRow("vazio") << 5.0 << 9.0 << int(AlinhaV::Topo) << QString() << true;
    QTest::newRow("duas linhas em 5 mm") << 5.0 << 9.0 << int(AlinhaV::Topo) << QStringLiteral("UM\nDOIS") << false;
    // Wrapped at 40 mm: three lines.
    QTest::newRow("quebra em 5 mm") << 5.0 << 9.0 << int(AlinhaV::Topo)
                                    << QStringLiteral("UMA FRASE BEM MAIS LONGA QUE A LARGURA DO ITEM") << false;
    QTest::newRow("quebra em 13 mm") << 13.0 << 9.0 << int(AlinhaV::Topo)
                                     << QStringLiteral("UMA FRASE BEM MAIS LONGA QUE A LARGURA DO ITEM") << true;
    // Two 9.75 pt lines (4.372 mm apart) centred in 8 mm: the block of
    // 8.744 starts 0.372 above the top, the second line's middle lies at
    // 8 / 2 + 2.186 = 6.19, inside: both show, as a prepared page draws them.
    QTest::newRow("duas linhas centradas em 8 mm") << 8.0 << 9.75 << int(AlinhaV::Centro)
                                                   << QStringLiteral("PRIMEIRA\nSEGUNDA") << true;
    // A word wider than an item that does not grow runs past its edge whole.
    QTest::newRow("palavra larga") << 5.0 << 9.0 << int(AlinhaV::Topo)
                                   << QStringLiteral("PALAVRAMUITOMAISLARGAQUEQUARENTAMILIMETROS") << true;
}

void TestPreview::trocaTexto()
{
    QFETCH(double, altura);
    QFETCH(double, pontos);
    QFETCH(int, alinhaV);
    QFETCH(QString, texto);
    QFETCH(bool, cabe);
    ModeloRelatorio m;
    Fonte f;
    f.pontos = pontos;
    m.bandas = {{TipoBanda::Titulo, 20, {Texto(0, 0, 40, altura, QStringLiteral("ANTES"), f, AlinhaH::Esquerda, AlinhaV(alinhaV))}}};
    PaginaRelatorio p = Diagrama(m, {}).paginas[0];
    // The item from 10, 10: a point inside it finds it, one outside nothing.
    QCOMPARE(TextoNoPonto(p, QPointF(12, 11)), 0);
    QCOMPARE(TextoNoPonto(p, QPointF(12, 10 + altura + 0.5)), -1);
    ItemPagina &i = p.itens[0];
    const ItemPagina antes = i;
    QCOMPARE(TrocaTexto(i, texto), cabe);
    QCOMPARE(i.texto, cabe ? texto : QStringLiteral("ANTES"));
    QCOMPARE(i.ret, antes.ret);  // nothing moves
    if (cabe)
        QCOMPARE(i.linhas, QuebraTexto(texto, f, 40, false));
}

void TestPreview::editarMudaExportacoes_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QPointF>("ponto");  // mm on that page
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<bool>("cabe");
    // The second row's name, 20 + 30 = 50 mm down, 10 from the left.
    QTest::newRow("corpo da página 1") << 1 << QPointF(15, 52) << QStringLiteral("BRÁS") << QStringLiteral("JOÃO ÁLVARES") << true;
    // Page 2's footer at 85, 60..90 mm.
    QTest::newRow("rodapé da página 2") << 2 << QPointF(85, 87) << QStringLiteral("2/2") << QStringLiteral("ÚLTIMA") << true;
    // Two lines in the 5 mm of a name: refused, nothing changes.
    QTest::newRow("não cabe") << 1 << QPointF(15, 22) << QStringLiteral("ANA") << QStringLiteral("ANA\nMARIA") << false;
}

void TestPreview::editarMudaExportacoes()
{
    QFETCH(int, pagina);
    QFETCH(QPointF, ponto);
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QFETCH(bool, cabe);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed; scripts/setup installs it");
    RespostasMensagem respostas;
    TfrmPreviewRelatorio preview(Documento(), OpcoesPreview{});
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    const Exportados preparados = Exporta(preview);
    QVERIFY(preparados.Contem(antes));

    QAction *editar = Acao(&preview, "act_Editar");
    QAction *limpar = Acao(&preview, "act_LimparEdicoes");
    QVERIFY(editar && limpar && !limpar->isEnabled());
    editar->trigger();
    QVERIFY(editar->isChecked());
    preview.MostraPagina(pagina);
    QWidget *visor = preview.Visao()->viewport();
    const QPoint naTela = preview.Visao()->MostraPonto(pagina, ponto);
    QVERIFY(visor->rect().contains(naTela));
    QCoreApplication::processEvents();
    const int pintadas = preview.Visao()->PaginasPintadas();
    bool recusado = false;
    RespondeEdicao(depois, &recusado);
    QTest::mouseClick(visor, Qt::LeftButton, {}, naTela);
    QCOMPARE(recusado, !cabe);
    // The page edited is painted again with its new text.
    QCoreApplication::processEvents();
    QCOMPARE(preview.Visao()->PaginasPintadas() > pintadas, cabe);
    QCOMPARE(preview.Editado(), cabe);
    QCOMPARE(limpar->isEnabled(), cabe);
    QCOMPARE(preview.PaginaAtual(), pagina);
    if (!cabe) {
        QCOMPARE(respostas.Quantas(), 1);
        QCOMPARE(respostas.Ultima().icone, Icone::Exclamacao);
        QCOMPARE(respostas.Ultima().texto, QStringLiteral("O texto não cabe no espaço que ocupa na página."));
        QCOMPARE(TextoSimples(preview.Documento()), TextoSimples(Documento()));
        return;
    }
    // Every output carries the new text in the old one's place.
    const Exportados editados = Exporta(preview);
    QVERIFY2(editados.Contem(depois), qPrintable(editados.texto));
    QVERIFY(editados.NenhumContem(antes));
    QCOMPARE(respostas.Quantas(), 0);

    // Restored: the outputs as prepared.
    limpar->trigger();
    QVERIFY(!preview.Editado() && !limpar->isEnabled());
    const Exportados restaurados = Exporta(preview);
    QCOMPARE(restaurados.rtf, preparados.rtf);
    QCOMPARE(restaurados.texto, preparados.texto);
    QCOMPARE(restaurados.pdf, preparados.pdf);
    preview.close();
}

void TestPreview::ferramentas()
{
    using Modo = VisaoPaginas::Modo;
    TfrmPreviewRelatorio preview(Documento(), OpcoesPreview{});
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    VisaoPaginas *visao = preview.Visao();
    QWidget *visor = visao->viewport();
    QCOMPARE(visao->ModoAtual(), Modo::UmaPagina);
    QVERIFY(Acao(&preview, "act_UmaPagina")->isChecked());

    // Two pages side by side, fitted: both whole in view, and painted.
    Acao(&preview, "act_DuasPaginas")->trigger();
    QCOMPARE(visao->ModoAtual(), Modo::DuasPaginas);
    const QRectF um = visao->RetanguloPagina(1), dois = visao->RetanguloPagina(2);
    QVERIFY(QRectF(visor->rect()).contains(um) && QRectF(visor->rect()).contains(dois));
    QCOMPARE(um.top(), dois.top());
    QVERIFY(dois.left() > um.right());
    const int pintadas = visao->PaginasPintadas();
    visor->repaint();
    QCOMPARE(visao->PaginasPintadas() - pintadas, 2);

    // Thumbnails: both pages in view at once; a click on the second opens it
    // alone, at 100 %.
    Acao(&preview, "act_TodasPaginas")->trigger();
    QCOMPARE(visao->ModoAtual(), Modo::Miniaturas);
    QVERIFY(QRectF(visor->rect()).contains(visao->RetanguloPagina(1))
            && QRectF(visor->rect()).contains(visao->RetanguloPagina(2)));
    const QPoint segunda = visao->MostraPonto(2, QPointF(50, 50));
    QTest::mouseClick(visor, Qt::LeftButton, {}, segunda);
    QCOMPARE(visao->ModoAtual(), Modo::UmaPagina);
    QVERIFY(Acao(&preview, "act_UmaPagina")->isChecked());
    QCOMPARE(preview.PaginaAtual(), 2);
    QCOMPARE(preview.Zoom(), 1.0);
    // Without "Editar", a click on a text opens nothing (a dialog that did
    // open is closed and counted).
    bool abriu = false;
    QTimer::singleShot(0, [&abriu] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            abriu = true;
            w->close();
        }
    });
    QTest::mouseClick(visor, Qt::LeftButton, {}, visao->MostraPonto(2, QPointF(15, 12)));
    QVERIFY(!abriu && !preview.Editado());

    QAction *cheia = Acao(&preview, "act_TelaCheia");
    cheia->trigger();
    QVERIFY(preview.windowState() & Qt::WindowFullScreen);
    cheia->trigger();
    QVERIFY(!(preview.windowState() & Qt::WindowFullScreen));
    preview.close();

    // A preview without editing has the tools but neither "Editar" nor
    // "Limpar edições".
    OpcoesPreview semEdicao;
    semEdicao.editar = false;
    TfrmPreviewRelatorio outra(Documento(), semEdicao);
    QVERIFY(Acao(&outra, "act_TodasPaginas") && Acao(&outra, "act_TelaCheia"));
    QVERIFY(!Acao(&outra, "act_Editar") && !Acao(&outra, "act_LimparEdicoes"));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
