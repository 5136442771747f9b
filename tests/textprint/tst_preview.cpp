// The preview of a two-page job, offscreen: titles and buttons as the
// settings give them, page navigation, zoom, find, saving and loading, the
// painted page, and a whole job through the real dialog and preview.
#include "platform/textprint/ImpressoraTexto.h"
#include "platform/textprint/PinturaTexto.h"
#include "platform/textprint/UPreviewTexto.h"
#include "support/JanelasTeste.h"
#include "support/RespostasMensagem.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
// Bold is used for the header and for one row of the painting test; 17 cpi is used for the footer
// and for the narrow row of that test.
const Atributos kNegrito(Atributo::Negrito);
const Atributos k17cpi(Atributo::Comprimido17);

void Cabecalho(TrabalhoTexto &t)
{
    t.OnNewPage = [&t](int Pagina) {
        t.PrintCentred(3, 40, QStringLiteral("Relatório %1").arg(Pagina), kNegrito);
    };
    t.OnBeforeNewPage = [&t](int Pagina) {
        t.PrintRight(65, 80, QStringLiteral("Folha - %1").arg(Pagina, 4, 10, QChar(u'0')), k17cpi);
    };
}

// Lays out two pages with the header and footer installed. Page 1 holds a line at row 8. Page 2
// holds the accented "São João" at row 4, column 9, which the find test looks for with an
// unaccented query.
QList<PaginaTexto> DuasPaginas()
{
    TrabalhoTexto t;
    Cabecalho(t);
    t.OpenJob();
    t.PrintText(8, 1, QStringLiteral("primeira linha"));
    t.NewPage();
    t.PrintText(4, 9, QStringLiteral("São João"));
    t.CloseJob();
    return t.Paginas();
}

// Finds a descendant widget by object name and type. A missing widget aborts the run through
// qFatal instead of returning null, so callers dereference the result without checking it.
template <typename T>
T *Filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    if (!c)
        qFatal("no %s", nome);
    return c;
}

// Looks the widget up as a QAbstractButton, so the same helper clicks both the QPushButtons and
// the QToolButtons of the preview.
void Clica(QWidget *w, const char *nome)
{
    QTest::mouseClick(Filho<QAbstractButton>(w, nome), Qt::LeftButton);
}

// Width in pixels from the left edge to the last dark pixel of a band, and
// the number of dark pixels in it.
std::pair<int, int> Tinta(const QImage &img, int y0, int y1)
{
    // direita keeps the largest x of any pixel darker than mid-grey (gray below 128) in rows y0 to
    // y1-1, and escuros counts those pixels. A band with no dark pixel returns {0, 0}.
    int direita = 0, escuros = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                direita = std::max(direita, x);
                ++escuros;
            }
    return {direita, escuros};
}
} // namespace

// The preview under test is built straight from a page list, a configuration and print options, so
// most functions need no job or print dialog.
class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void tituloEBotoesConformeAConfiguracao_data();
    void tituloEBotoesConformeAConfiguracao();
    void navegaEAmplia();
    void barraDeStatus();
    void localiza();
    void salvaECarrega();
    void negritoE17cpiPintadosComoTais();
    void trabalhoPeloDialogoEPelaVisualizacao();
    void cleanup();
};

// Each row sets the preview title, whether the paper is a continuous form, and whether the save
// and open buttons appear.
void TestPreview::tituloEBotoesConformeAConfiguracao_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("continuo");
    QTest::addColumn<bool>("arquivo");
    QTest::newRow("ficha") << QStringLiteral("Rdprint Preview") << false << true;
    QTest::newRow("lista") << QStringLiteral("Visualizar") << false << false;
    QTest::newRow("formulário contínuo") << QStringLiteral("Visualização de impressão") << true
                                         << false;
}

void TestPreview::tituloEBotoesConformeAConfiguracao()
{
    QFETCH(QString, titulo);
    QFETCH(bool, continuo);
    QFETCH(bool, arquivo);
    ConfiguracaoTexto config;
    config.tituloPreview = titulo;
    config.formularioContinuo = continuo;
    config.botoesArquivo = arquivo;
    // A child widget reports isVisible only after its window is shown. The wait for exposure
    // therefore comes before the visibility checks and the grab.
    TfrmPreviewTexto dlg(DuasPaginas(), config, OpcoesImpressao{});
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), titulo);
    QCOMPARE(Filho<QPushButton>(&dlg, "btn_Salvar")->isVisible(), arquivo);
    QCOMPARE(Filho<QPushButton>(&dlg, "btn_Abrir")->isVisible(), arquivo);
    for (const char *sempre : {"btn_Configurar", "btn_Imprimir", "btn_Localizar"})
        QVERIFY2(Filho<QPushButton>(&dlg, sempre)->isVisible(), sempre);

    // Continuous form: green bands between the lines, which plain paper lacks.
    const QImage img = dlg.findChild<VisaoPaginaTexto *>()->grab().toImage();
    // Samples every third pixel in both directions and stops at the first green one. A pixel
    // counts as green when its green channel exceeds both red and blue by more than 10, which
    // white paper and dark ink never do.
    bool verde = false;
    for (int y = 0; y < img.height() && !verde; y += 3)
        for (int x = 0; x < img.width() && !verde; x += 3) {
            const QColor c = img.pixelColor(x, y);
            verde = c.green() > c.red() + 10 && c.green() > c.blue() + 10;
        }
    QCOMPARE(verde, continuo);
    // Closing must hide the dialog; otherwise cleanup finds a window still visible.
    Clica(&dlg, "btn_Fechar");
    QVERIFY(!dlg.isVisible());
}

// A status bar a line of text high (not the few pixels a window manager's
// frame edge shows), saying the page and the printer.
void TestPreview::barraDeStatus()
{
    OpcoesImpressao opcoes;
    opcoes.impressora = kModeloPersonalizado;
    TfrmPreviewTexto dlg(DuasPaginas(), ConfiguracaoTexto{}, opcoes);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *barra = dlg.findChild<QStatusBar *>(QStringLiteral("BarraStatus"));
    QVERIFY(barra);
    QVERIFY(barra->isVisible());
    // The bar's own font metrics set the lower bound, so the check holds at any font size. The
    // bottom check keeps the bar inside the dialog.
    QVERIFY(barra->height() >= barra->fontMetrics().height());
    QVERIFY(barra->geometry().bottom() < dlg.height());
    auto *status = Filho<QLabel>(&dlg, "Lbl_Status");
    QVERIFY(status->text().startsWith(QStringLiteral("Página 1 de 2")));
    QVERIFY(status->text().contains(kModeloPersonalizado));
    // The status text changes as soon as the click returns, without a turn of the event loop.
    QTest::mouseClick(Filho<QToolButton>(&dlg, "btn_Proxima"), Qt::LeftButton);
    QVERIFY(status->text().startsWith(QStringLiteral("Página 2 de 2")));
}

void TestPreview::navegaEAmplia()
{
    TfrmPreviewTexto dlg(DuasPaginas(), ConfiguracaoTexto{}, OpcoesImpressao{});
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.TotalPaginas(), 2);
    QCOMPARE(dlg.PaginaAtual(), 1);
    QCOMPARE(Filho<QLabel>(&dlg, "Lbl_Total")->text(), QStringLiteral("de 2"));
    // On the first page the previous button is disabled; on the last, next and last are, as
    // checked after the click below.
    QVERIFY(!Filho<QToolButton>(&dlg, "btn_Anterior")->isEnabled());

    Clica(&dlg, "btn_Proxima");
    QCOMPARE(dlg.PaginaAtual(), 2);
    QCOMPARE(Filho<QSpinBox>(&dlg, "spin_Pagina")->value(), 2);
    QVERIFY(!Filho<QToolButton>(&dlg, "btn_Proxima")->isEnabled());
    QVERIFY(!Filho<QToolButton>(&dlg, "btn_Ultima")->isEnabled());
    Clica(&dlg, "btn_Primeira");
    QCOMPARE(dlg.PaginaAtual(), 1);
    Clica(&dlg, "btn_Ultima");
    QCOMPARE(dlg.PaginaAtual(), 2);
    // PageUp sent to the dialog itself turns back one page, here from 2 to 1.
    QTest::keyClick(&dlg, Qt::Key_PageUp);
    QCOMPARE(dlg.PaginaAtual(), 1);
    // Setting the spin box moves the shown page, so the spin box and the page stay in step in both
    // directions.
    Filho<QSpinBox>(&dlg, "spin_Pagina")->setValue(2);
    QCOMPARE(dlg.PaginaAtual(), 2);

    auto *visao = dlg.findChild<VisaoPaginaTexto *>();
    // The view's width at the starting zoom. One step up gives 1.25 and two steps down from there
    // give 0.75, so each step is 0.25 around 1.0, and the view widens and narrows with it.
    const int largura = visao->width();
    Clica(&dlg, "btn_ZoomMais");
    QCOMPARE(dlg.Zoom(), 1.25);
    QCOMPARE(Filho<QLabel>(&dlg, "Lbl_Zoom")->text(), QStringLiteral("125%"));
    QVERIFY(visao->width() > largura);
    Clica(&dlg, "btn_ZoomMenos");
    Clica(&dlg, "btn_ZoomMenos");
    QCOMPARE(dlg.Zoom(), 0.75);
    QVERIFY(visao->width() < largura);
    Clica(&dlg, "btn_Fechar");
}

void TestPreview::localiza()
{
    // Records the messages the dialog raises during the test: Quantas gives how many, Ultima gives
    // the latest text, title and icon.
    RespostasMensagem respostas;
    TfrmPreviewTexto dlg(DuasPaginas(), ConfiguracaoTexto{}, OpcoesImpressao{});
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Case and accents do not matter: "sao joao" finds "São João" on page 2.
    auto *edt = Filho<QLineEdit>(&dlg, "edt_Localizar");
    QTest::keyClicks(edt, QStringLiteral("sao joao"));
    QTest::keyClick(edt, Qt::Key_Return);
    QCOMPARE(dlg.PaginaAtual(), 2);
    // The mark holds the page, line and column of the match; column 9 is where DuasPaginas printed
    // the text.
    QCOMPARE(dlg.MarcaPagina(), 2);
    QCOMPARE(dlg.MarcaLinha(), 4);
    QCOMPARE(dlg.MarcaColuna(), 9);
    QCOMPARE(respostas.Quantas(), 0);

    // Turning to another page starts the next find at its top; each header
    // has "Relatório", so finding on goes from page 1's to page 2's.
    dlg.MostraPagina(1);
    QVERIFY(dlg.Localiza(QStringLiteral("RELATORIO")));
    QCOMPARE(dlg.MarcaPagina(), 1);
    QCOMPARE(dlg.MarcaLinha(), 3);
    QVERIFY(dlg.Localiza(QStringLiteral("RELATORIO")));
    QCOMPARE(dlg.PaginaAtual(), 2);
    QCOMPARE(dlg.MarcaPagina(), 2);
    QCOMPARE(dlg.MarcaLinha(), 3);

    // No header follows page 2's, so the third search fails, raises exactly one message and clears
    // the mark to page 0.
    QVERIFY(!dlg.Localiza(QStringLiteral("RELATORIO")));
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(respostas.Ultima().texto, QStringLiteral("Texto não encontrado: \"RELATORIO\"."));
    QCOMPARE(respostas.Ultima().titulo, QStringLiteral("Visualização da impressão"));
    QCOMPARE(dlg.MarcaPagina(), 0);
    Clica(&dlg, "btn_Fechar");
}

void TestPreview::salvaECarrega()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("job.kpt"));
    const QList<PaginaTexto> paginas = DuasPaginas();
    {
        TfrmPreviewTexto dlg(paginas, ConfiguracaoTexto{}, OpcoesImpressao{});
        QVERIFY(dlg.SalvaEm(arquivo));
    }
    // Starting from one empty page makes the count going from 1 to 2 show that loading replaced
    // the pages.
    TfrmPreviewTexto outro({PaginaTexto()}, ConfiguracaoTexto{}, OpcoesImpressao{});
    outro.show();
    QCOMPARE(outro.TotalPaginas(), 1);
    QVERIFY(outro.CarregaDe(arquivo));
    QCOMPARE(outro.Paginas(), paginas);
    QCOMPARE(outro.TotalPaginas(), 2);
    QCOMPARE(Filho<QLabel>(&outro, "Lbl_Total")->text(), QStringLiteral("de 2"));

    RespostasMensagem respostas;
    // A missing file gives one error message and no change: the two loaded pages are still shown.
    QVERIFY(!outro.CarregaDe(dir.filePath(QStringLiteral("nao_existe.kpt"))));
    QCOMPARE(respostas.Quantas(), 1);
    QCOMPARE(respostas.Ultima().icone, Icone::Erro);
    QCOMPARE(outro.TotalPaginas(), 2); // what was shown stays
    outro.close();
}

// Ten normal M's, ten bold ones, ten at 17 cpi: the bold row carries more ink
// over the same width, the 17-cpi row ends at 0.5848 of the width.
void TestPreview::negritoE17cpiPintadosComoTais()
{
    PaginaTexto p;
    const QString m(10, u'M');
    p.Escreve(1, 1, m, {});
    p.Escreve(2, 1, m, kNegrito);
    p.Escreve(3, 1, m, k17cpi);
    ConfiguracaoTexto config;
    // Zero margins put column 1 at the image's left edge, so the rightmost dark pixel of a row
    // measures the text's width directly.
    config.margemEsquerda = config.margemDireita = config.margemSuperior = 0;
    const QSizeF mm = TamanhoPapelMm(config, false);
    // The image is drawn at 8 pixels per millimetre of paper.
    QImage img(int(mm.width() * 8), int(mm.height() * 8), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        PintaPagina(painter, p, QRectF(img.rect()), config, EstiloPintura{});
    }
    // Six lines per inch gives 25.4 / 6 = 4.233 mm per line, times 8 = 33.87, truncated to 33
    // pixels. Each row is therefore measured in its own band of 33 pixels.
    const int linha = int(25.4 / 6 * 8); // pixels of a line at 8 pixels to the mm
    const auto [normalX, normalTinta] = Tinta(img, 0, linha);
    const auto [negritoX, negritoTinta] = Tinta(img, linha, 2 * linha);
    const auto [estreitoX, estreitoTinta] = Tinta(img, 2 * linha, 3 * linha);
    Q_UNUSED(estreitoTinta);
    // Ten columns per inch gives 20.32 pixels per column, so ten normal M's must end between
    // 182.88 and 203.2 pixels.
    const double coluna = 25.4 / 10 * 8;
    QVERIFY2(normalX > 9 * coluna && normalX <= 10 * coluna, qPrintable(QString::number(normalX)));
    // Bold must end within half a column of normal: its extra ink has to come from heavier
    // strokes, not a wider run.
    QVERIFY(qAbs(negritoX - normalX) <= coluna / 2);
    QVERIFY2(negritoTinta > normalTinta * 1.15,
             qPrintable(QStringLiteral("%1 %2").arg(negritoTinta).arg(normalTinta)));
    // The narrow row must end within half a column (10.16 pixels) of 0.5848 times the normal edge;
    // a normal edge of 200 pixels expects about 117.
    QVERIFY2(qAbs(estreitoX - 0.5848 * normalX) < coluna / 2,
             qPrintable(QStringLiteral("%1 %2").arg(estreitoX).arg(normalX)));
}

// OpenJob, the real print dialog confirmed, CloseJob opening the preview,
// which turns a page and is closed.
void TestPreview::trabalhoPeloDialogoEPelaVisualizacao()
{
    ImpressaoTexto rd;
    rd.Configuracao.tituloSetup = QStringLiteral("Configuração");
    rd.Configuracao.tituloPreview = QStringLiteral("Visualização de impressão");
    rd.Configuracao.formularioContinuo = true;
    Cabecalho(rd);
    rd.OpenJob();
    QString tituloSetup;
    // Set up before the blocking call. The callback runs inside the modal dialog that ConfirmSetup
    // opens, sets two copies and confirms, which lets ConfirmSetup return true.
    NoDialogoModal([&](QWidget *w) {
        tituloSetup = w->windowTitle();
        Filho<QSpinBox>(w, "spin_Copias")->setValue(2);
        Clica(w, "btn_Ok");
    });
    QVERIFY(rd.ConfirmSetup());
    QCOMPARE(tituloSetup, QStringLiteral("Configuração"));
    QCOMPARE(rd.Opcoes().copias, 2);
    rd.NewPage();

    QString tituloPreview;
    int paginaVista = 0, total = 0;
    // The second callback runs in the preview that CloseJob opens modally. It reads the page
    // count, turns to page 2 and closes the preview, which lets CloseJob return.
    NoDialogoModal([&](QWidget *w) {
        tituloPreview = w->windowTitle();
        auto *preview = qobject_cast<TfrmPreviewTexto *>(w);
        // A failing QVERIFY here returns only from the callback, but QTest still records the
        // failure.
        QVERIFY(preview);
        total = preview->TotalPaginas();
        Clica(w, "btn_Proxima");
        paginaVista = preview->PaginaAtual();
        Clica(w, "btn_Fechar");
    });
    rd.CloseJob();
    QCOMPARE(tituloPreview, QStringLiteral("Visualização de impressão"));
    QCOMPARE(total, 2);
    QCOMPARE(paginaVista, 2);
    // Page 2's footer was printed before the preview showed it: twelve 17-cpi
    // letters ending at 80 start at 80 - round(7.0176 - 0.49) = 73.
    QCOMPARE(rd.Paginas()[1].Texto(65, 73, 12), QStringLiteral("Folha - 0002"));
}

// Runs after every test function. A dialog that any test left open fails here, not in a later
// test.
void TestPreview::cleanup()
{
    QVERIFY(NenhumaJanelaVisivel());
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
