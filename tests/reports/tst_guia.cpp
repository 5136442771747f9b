// The burial fee voucher on a real database: its PDF read back with
// poppler (one A4 page, the key texts at their places within 0.5 mm, fonts
// embedded), the empty cases (no fee, no guide number, no company), and the
// death record form's button, which covers only the record on display.
//
// Places are the template's: the page header (upper part) starts at the
// 10 mm top margin, the stub right under it at 10 + 174.4 = 184.4, and x is
// measured from the 10 mm left margin. A text starts 2 px (0.529 mm) inside
// its item and 1 px (0.265 mm) below its top; poppler's word box starts at
// the line's top (baseline less the font's ascent).
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "JanelasTeste.h"
#include "PdfTeste.h"
#include "TeclasFoco.h"
#include "deaths/UCadObitos.h"
#include "platform/report/ExportaRelatorio.h"
#include "platform/report/UPreviewRelatorio.h"
#include "reports/GuiaRecolhimento.h"

#include <QAction>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

namespace {
constexpr double kTolerancia = 0.5;
constexpr double kFolgaX = 0.529, kFolgaY = 0.265;
constexpr double kTopoCanhoto = 10 + 174.4;

struct Banco : BancoAberto {
    void Empresa(const QString &razao)
    {
        db.ExecuteImmediate(QStringLiteral("INSERT INTO empresa (emp_codigo, emp_razao) VALUES (1, '%1')").arg(razao));
        db.Commit();
    }
    void Obito(int codigo, const QString &nome, const QString &taxa, const QString &guia = QStringLiteral("NULL"))
    {
        db.ExecuteImmediate(
            QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_dt_falec, obi_declarante, "
                           "obi_valor_taxa, obi_nro_guia, obi_nro_req, obi_data_req, obi_tipo_sepult, "
                           "obi_nro_sepult, obi_setor_sepult, obi_quadra_sepult, obi_lote_sepult, obi_rua_sepult) "
                           "VALUES (%1, 2025, '%2', '2025-11-03', 'MARIA DAS GRAÇAS', %3, %4, 77, '2025-11-04', "
                           "'GAVETA', 15, 'B', 'Q12', 'L7', 'RUA DAS ACÁCIAS')")
                .arg(codigo)
                .arg(nome, taxa, guia));
        db.Commit();
    }
};

// The voucher of the records the condition picks (all of them without
// one), with the company on file.
DocumentoRelatorio DocumentoDaGuia(Banco &b, const QString &numeroGuia, const QString &condicao = QString(),
                                   const QDateTime &quando = {})
{
    Query obitos(b.db), empresa(b.db);
    obitos.SetSQL(QStringLiteral("select * from obitos") + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao));
    obitos.Open();
    empresa.SetSQL(QStringLiteral("select * from empresa"));
    empresa.Open();
    return PreparaGuiaRecolhimento(obitos, empresa, 2026, numeroGuia, quando);
}

QString PdfDaGuia(Banco &b, int codigo, const QString &numeroGuia, const QString &pasta)
{
    const DocumentoRelatorio doc = DocumentoDaGuia(b, numeroGuia, QStringLiteral("obi_codigo = %1").arg(codigo),
                                                   QDateTime(QDate(2026, 2, 9), QTime(10, 0)));
    const QString arquivo = pasta + QStringLiteral("/guia.pdf");
    const ResultadoArquivo r = Exporta(FormatoExportacao::Pdf, doc, arquivo);
    if (!r.Ok())
        qWarning() << r.Motivo();
    return arquivo;
}
} // namespace

class TestGuia : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void paginaUnicaA4ComFontesEmbutidas();
    void textosNosSeusLugares_data();
    void textosNosSeusLugares();
    void espacosDuplosMantidos();
    void taxaVaziaDeixaValoresVazios();
    void guiaVaziaImprimeBarraEAno();
    void semEmpresaNomeVazio();
    void linhasDaTabelaAcompanhamTextoLongo_data();
    void linhasDaTabelaAcompanhamTextoLongo();
    void botaoCobreSoORegistroExibido();
    void textosFixosInteiros();
    void valoresMaisLongosNaoInvadem_data();
    void valoresMaisLongosNaoInvadem();
};

void TestGuia::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils (pdftotext) is not installed; scripts/setup installs it");
}

void TestGuia::paginaUnicaA4ComFontesEmbutidas()
{
    Banco b;
    b.Empresa(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ"));
    b.Obito(1520, QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("1234.56"), QStringLiteral("123"));
    QTemporaryDir pasta;
    const QString pdf = PdfDaGuia(b, 1520, QStringLiteral("123"), pasta.path());
    const QString info = Executa(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))),
             qPrintable(info));
    // Every font embedded (a subset), regular and bold Liberation Sans.
    const QStringList fontes = Executa(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontes.isEmpty());
    bool regular = false, negrito = false;
    for (const QString &f : fontes) {
        const QStringList c = f.simplified().split(QLatin1Char(' '));
        QVERIFY2(c.size() > 5 && c[c.size() - 5] == QLatin1String("yes"), qPrintable(f));
        regular |= f.contains(QLatin1String("LiberationSans")) && !f.contains(QLatin1String("Bold"));
        negrito |= f.contains(QLatin1String("LiberationSans-Bold"));
    }
    QVERIFY(regular && negrito);
}

void TestGuia::textosNosSeusLugares_data()
{
    QTest::addColumn<QString>("frase");
    // Where the text's box must start (left) or end (right) or be centred,
    // and its top; all on the page, in mm.
    QTest::addColumn<QString>("ancora");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    auto linha = [](const char *nome, const QString &frase, const char *ancora, double x, double y) {
        QTest::newRow(nome) << frase << QString::fromLatin1(ancora) << x << y;
    };
    // Upper part: centred in 40.1 .. 186.9 (centre 10 + 113.5), at 19.0.
    linha("guia", QStringLiteral("GUIA DE RECOLHIMENTO Nº 123/2026"), "centro", 123.5, 29.0 + kFolgaY);
    linha("empresa no alto", QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ"), "centro", 10 + 41.1 + 72.5, 12.7 + kFolgaY);
    linha("estado", QStringLiteral("ESTADO DE SÃO PAULO"), "centro", 10 + 41.1 + 72.5, 18.7 + kFolgaY);
    linha("exercício", QStringLiteral("EXERCÍCIO DE: 2026"), "centro", 123.5, 36.0 + kFolgaY);
    linha("histórico", QStringLiteral("HISTÓRICO"), "esquerda", 10 + 4.9 + kFolgaX, 0);
    linha("código", QStringLiteral("1520/2025"), "esquerda", 45.0 + kFolgaX, 52.0 + kFolgaY);
    linha("falecido", QStringLiteral("JOSÉ DA CONCEIÇÃO"), "esquerda", 45.0 + kFolgaX, 69.2 + kFolgaY);
    linha("dt falecimento", QStringLiteral("03/11/2025"), "esquerda", 45.0 + kFolgaX, 74.4 + kFolgaY);
    linha("declarante", QStringLiteral("MARIA DAS GRAÇAS"), "esquerda", 45.0 + kFolgaX, 86.4 + kFolgaY);
    linha("rua", QStringLiteral("RUA DAS ACÁCIAS"), "esquerda", 31.0 + kFolgaX, 134.7 + kFolgaY);
    // The amount centred in 148 .. 187 (centre 10 + 167.5), at 97.
    linha("taxa no alto", QStringLiteral("1.234,56"), "centro", 177.5, 107.0 + kFolgaY);
    // Words a hair wider than their boxes stay whole.
    linha("aut", QStringLiteral("Aut."), "esquerda", 10 + 68.6 + kFolgaX, 10 + 165.9 + kFolgaY);
    linha("data no canhoto", QStringLiteral("Data:"), "esquerda", 10 + 77.3 + kFolgaX, kTopoCanhoto + 40.1 + kFolgaY);
    // Stub.
    linha("corte", QStringLiteral("Corte Aqui"), "esquerda", 10 + 139.1 + kFolgaX, kTopoCanhoto + 2.9 + kFolgaY);
    linha("pagável", QStringLiteral("PAGÁVEL SOMENTE NA PREFEITURA MUNICIPAL DE SÃO JOSÉ"), "esquerda",
          10 + 28.0 + kFolgaX, kTopoCanhoto + 14.3 + kFolgaY);
    linha("secretaria", QStringLiteral("Secretaria Municipal de Finanças"), "esquerda", 10 + 3.0 + kFolgaX,
          kTopoCanhoto + 24.6 + kFolgaY);
    // Right-aligned: ends 2 px inside 101.7 + 85.
    linha("guia no canhoto", QStringLiteral("Guia de Recolhimento nº 123/2026"), "direita",
          10 + 186.7 - kFolgaX, kTopoCanhoto + 22.6 + kFolgaY);
    linha("emissão", QStringLiteral("09/02/2026"), "centro", 10 + 3.0 + 10.5, kTopoCanhoto + 32.3 + kFolgaY);
    linha("autenticação", QStringLiteral("Autenticação Mecânica"), "esquerda", 10 + 154.5 + kFolgaX,
          kTopoCanhoto + 79.0 + kFolgaY);
    // Right-aligned at the bottom of 151 + 37 x 5 at 8.25 pt: the line
    // (3.251 mm of glyphs and 0.529 below them) sits 1 px above the bottom.
    linha("valor do documento", QStringLiteral("1.234,56"), "direita", 10 + 188.0 - kFolgaX,
          kTopoCanhoto + 40.2 + 5 - kFolgaY - 3.780);
    linha("valor total", QStringLiteral("1.234,56"), "direita", 10 + 188.0 - kFolgaX,
          kTopoCanhoto + 72.3 + 5 - kFolgaY - 3.780);
}

void TestGuia::textosNosSeusLugares()
{
    QFETCH(QString, frase);
    QFETCH(QString, ancora);
    QFETCH(double, x);
    QFETCH(double, y);
    Banco b;
    b.Empresa(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ"));
    b.Obito(1520, QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("1234.56"));
    QTemporaryDir pasta;
    const QList<Palavra> palavras = Palavras(PdfDaGuia(b, 1520, QStringLiteral("123"), pasta.path()));
    const QRectF r = Frase(palavras, frase, y > 0 ? y : -1);
    QVERIFY2(!r.isNull(), qPrintable(frase));
    const double obtido = ancora == QLatin1String("esquerda") ? r.left()
                          : ancora == QLatin1String("direita") ? r.right()
                                                                : r.center().x();
    QVERIFY2(qAbs(obtido - x) <= kTolerancia, qPrintable(QStringLiteral("x %1, expected %2").arg(obtido).arg(x)));
    if (y > 0)
        QVERIFY2(qAbs(r.top() - y) <= kTolerancia, qPrintable(QStringLiteral("y %1, expected %2").arg(r.top()).arg(y)));
}

// The texts' double spaces stand in the layout, and in the PDF as gaps of
// two spaces' width (a 12 pt bold space is 0.278 em: 1.18 mm; two 2.35).
void TestGuia::espacosDuplosMantidos()
{
    Banco b;
    b.Obito(1, QStringLiteral("X"), QStringLiteral("10"));
    Query obitos(b.db), empresa(b.db);
    obitos.SetSQL(QStringLiteral("select * from obitos"));
    obitos.Open();
    const DocumentoRelatorio doc = PreparaGuiaRecolhimento(obitos, empresa, 2026, QStringLiteral("123"), {});
    QStringList textos;
    for (const ItemPagina &i : doc.paginas[0].itens)
        textos << i.texto;
    QVERIFY(textos.contains(QStringLiteral("GUIA  DE  RECOLHIMENTO  Nº 123/2026")));
    QVERIFY(textos.contains(QStringLiteral("EXERCÍCIO  DE: 2026")));
    QVERIFY(textos.contains(QStringLiteral("IMPORTÂNCIA  R$")));

    QTemporaryDir pasta;
    const QList<Palavra> p = Palavras(PdfDaGuia(b, 1, QStringLiteral("123"), pasta.path()));
    const QRectF guia = Frase(p, QStringLiteral("GUIA"));
    const QRectF de = Frase(p, QStringLiteral("DE RECOLHIMENTO"));
    const QRectF numero = Frase(p, QStringLiteral("123/2026"), guia.top());
    const QRectF n = Frase(p, QStringLiteral("Nº 123/2026"));
    QVERIFY(!guia.isNull() && !de.isNull() && !numero.isNull() && !n.isNull());
    QVERIFY2(qAbs(de.left() - guia.right() - 2.35) < 0.3, qPrintable(QString::number(de.left() - guia.right())));
    // One space only before the number.
    QVERIFY(qAbs(numero.left() - n.left() - (n.width() - numero.width())) < 0.01);
    QVERIFY(numero.left() - n.left() < Frase(p, QStringLiteral("Nº")).width() + 1.5);
}

void TestGuia::taxaVaziaDeixaValoresVazios()
{
    Banco b;
    b.Empresa(QStringLiteral("PREFEITURA"));
    b.Obito(7, QStringLiteral("SEM TAXA"), QStringLiteral("NULL"));
    QTemporaryDir pasta;
    const QList<Palavra> p = Palavras(PdfDaGuia(b, 7, QStringLiteral("5"), pasta.path()));
    QVERIFY(!Frase(p, QStringLiteral("SEM TAXA")).isNull());
    QVERIFY(!Frase(p, QStringLiteral("Valor do Documento")).isNull());
    // The three amount places hold nothing.
    QCOMPARE(Dentro(p, QRectF(10 + 148, 10 + 97, 39, 5)), QStringList());
    QCOMPARE(Dentro(p, QRectF(10 + 151, kTopoCanhoto + 40.2, 37, 5)), QStringList());
    QCOMPARE(Dentro(p, QRectF(10 + 151, kTopoCanhoto + 72.3, 37, 5)), QStringList());
}

void TestGuia::guiaVaziaImprimeBarraEAno()
{
    Banco b;
    b.Empresa(QStringLiteral("PREFEITURA"));
    b.Obito(8, QStringLiteral("SEM GUIA"), QStringLiteral("5"));
    QTemporaryDir pasta;
    const QList<Palavra> p = Palavras(PdfDaGuia(b, 8, QString(), pasta.path()));
    QVERIFY(!Frase(p, QStringLiteral("GUIA DE RECOLHIMENTO Nº /2026")).isNull());
    QVERIFY(!Frase(p, QStringLiteral("Guia de Recolhimento nº /2026")).isNull());
}

void TestGuia::semEmpresaNomeVazio()
{
    Banco b;
    b.Obito(9, QStringLiteral("SEM EMPRESA"), QStringLiteral("5"));
    QTemporaryDir pasta;
    const QList<Palavra> p = Palavras(PdfDaGuia(b, 9, QStringLiteral("1"), pasta.path()));
    // The texts around the name still print; the name's places are empty.
    QVERIFY(!Frase(p, QStringLiteral("ESTADO DE SÃO PAULO")).isNull());
    QVERIFY(!Frase(p, QStringLiteral("Local de Pagamento")).isNull());
    const QRectF pagavel = Frase(p, QStringLiteral("PAGÁVEL SOMENTE NA"));
    QVERIFY(!pagavel.isNull());
    QCOMPARE(Dentro(p, QRectF(pagavel.right() + 0.1, pagavel.top(), 100, pagavel.height())), QStringList());
    QCOMPARE(Dentro(p, QRectF(10 + 41.1, 10 + 2.7, 145, 5)), QStringList());
    QCOMPARE(Dentro(p, QRectF(10 + 3.1, kTopoCanhoto + 20.8, 75, 3.8)), QStringList());
}

void TestGuia::linhasDaTabelaAcompanhamTextoLongo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("declarante");
    // How far the table's lower part moves down: each text that wraps to a
    // second 9 pt line grows from 5 mm to 2 x 4.076 + 0.529 = 8.681 mm, by
    // 3.681, and pushes down what lies below it and across it.
    QTest::addColumn<double>("g");
    const QString longo = QStringLiteral("MARIA APARECIDA DE FÁTIMA NASCIMENTO GONÇALVES DOS SANTOS");
    const QString outroLongo = QStringLiteral("JOSÉ BENEDITO DE ALBUQUERQUE CAVALCANTI WANDERLEY MARQUES");
    QTest::newRow("curtos") << QStringLiteral("JOSÉ DA CONCEIÇÃO") << QStringLiteral("ANA") << 0.0;
    QTest::newRow("nome longo") << longo << QStringLiteral("ANA") << 3.681;
    // The name pushes the declarant down, whose own second line adds as much.
    QTest::newRow("nome e declarante longos") << longo << outroLongo << 2 * 3.681;
}

// The table's vertical lines reach its horizontal lines however far a long
// text pushed them: read from the layout, then seen on the PDF's picture.
// On the page (10 mm margins): the left and right lines at x 13.1 and 199.1
// run from 43 to 43 + 140.5 = 183.5 + g, 0.3 past the last horizontal line
// at 183.2 + g, as in the template; the middle line at x 155.1 from 43 to
// 43 + 120.8 = 163.8 + g, the first horizontal line's y; the stub starts at
// 10 + 174.4 + g.
void TestGuia::linhasDaTabelaAcompanhamTextoLongo()
{
    QFETCH(QString, nome);
    QFETCH(QString, declarante);
    QFETCH(double, g);
    Banco b;
    b.Empresa(QStringLiteral("PREFEITURA"));
    b.Obito(30, nome, QStringLiteral("5"));
    b.db.ExecuteImmediate(QStringLiteral("UPDATE obitos SET obi_declarante = '%1'").arg(declarante));
    b.db.Commit();
    const DocumentoRelatorio doc = DocumentoDaGuia(b, QStringLiteral("1"));
    QCOMPARE(doc.paginas.size(), 1);
    QList<QRectF> verticais, horizontais;
    double topoCanhoto = 0;
    for (const ItemPagina &i : doc.paginas[0].itens) {
        if (i.banda == TipoBanda::Cabecalho && i.tipo == TipoItem::LinhaV && i.ret.top() < 50)
            verticais << i.ret;
        else if (i.banda == TipoBanda::Cabecalho && i.tipo == TipoItem::LinhaH)
            horizontais << i.ret;
        else if (i.banda == TipoBanda::Dados && i.texto == QLatin1String("Corte Aqui"))
            topoCanhoto = i.ret.top() - 2.9;
        if (i.banda == TipoBanda::Cabecalho && (i.texto == nome || i.texto == declarante))
            QCOMPARE(i.linhas.size(), g > 0 && i.texto.size() > 20 ? 2 : 1);
    }
    auto perto = [](double a, double b) { return qAbs(a - b) < 0.01; };
    QCOMPARE(verticais.size(), 3);
    QCOMPARE(horizontais.size(), 3);
    QVERIFY(perto(horizontais[0].top(), 163.8 + g) && perto(horizontais[1].top(), 175.3 + g)
            && perto(horizontais[2].top(), 183.2 + g));
    const double fins[] = {183.5 + g, 163.8 + g, 183.5 + g};
    const double xs[] = {13.1, 155.1, 199.1};
    for (int k = 0; k < 3; ++k) {
        QVERIFY(perto(verticais[k].left(), xs[k]));
        QVERIFY(perto(verticais[k].top(), 43.0));
        QVERIFY2(perto(verticais[k].bottom(), fins[k]),
                 qPrintable(QStringLiteral("line at %1 ends at %2").arg(xs[k]).arg(verticais[k].bottom())));
    }
    QVERIFY(perto(topoCanhoto, 184.4 + g));
    // A label stays on the line of its value when a grown text above pushes
    // the value down: the voucher's at 30 mm to its left, the stub's at 24.4.
    for (const ItemPagina &rotulo : doc.paginas[0].itens) {
        if (rotulo.texto != QLatin1String("Dt. Falecimento:") && rotulo.texto != QLatin1String("Declarante:"))
            continue;
        const bool aoLado = std::any_of(doc.paginas[0].itens.begin(), doc.paginas[0].itens.end(), [&](const ItemPagina &v) {
            const double dx = v.ret.left() - rotulo.ret.left();
            return (perto(dx, 30.0) || perto(dx, 24.4)) && qAbs(v.ret.top() - rotulo.ret.top()) < 0.15;
        });
        QVERIFY2(aoLado, qPrintable(rotulo.texto + QStringLiteral(" at %1 mm has no value beside it").arg(rotulo.ret.top())));
    }

    // The picture: at 100 dpi every pixel row from a line's top to its end
    // has ink within 2 px of the line's x.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils (pdftoppm) is not installed; scripts/setup installs it");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("guia.pdf"));
    QVERIFY(Exporta(FormatoExportacao::Pdf, doc, pdf).Ok());
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                         QStringLiteral("-singlefile"), pdf, pasta.filePath(QStringLiteral("guia"))});
    QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
    const QImage imagem(pasta.filePath(QStringLiteral("guia.pgm")));
    QVERIFY(!imagem.isNull());
    constexpr double pxPorMm = 100 / 25.4;
    auto tinta = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            if (qGray(imagem.pixel(x + dx, y)) < 160)
                return true;
        return false;
    };
    for (int k = 0; k < 3; ++k) {
        const int x = qRound(xs[k] * pxPorMm);
        for (int y = qCeil(43.5 * pxPorMm); y <= qFloor((fins[k] - 0.5) * pxPorMm); ++y)
            QVERIFY2(tinta(x, y), qPrintable(QStringLiteral("no ink at x %1 mm, y %2 mm").arg(xs[k]).arg(y / pxPorMm)));
    }
}

// After a search the form's record set holds every row found; the voucher
// is the record on display's alone, with that record's guide number.
void TestGuia::botaoCobreSoORegistroExibido()
{
    Banco b;
    b.Empresa(QStringLiteral("PREFEITURA"));
    b.Obito(1, QStringLiteral("PRIMEIRO"), QStringLiteral("10"), QStringLiteral("101"));
    b.Obito(2, QStringLiteral("SEGUNDO"), QStringLiteral("20"), QStringLiteral("202"));
    b.Obito(3, QStringLiteral("TERCEIRO"), QStringLiteral("30"), QStringLiteral("303"));
    ValoresPrograma valores;
    valores.exercicio = 2026;
    TfrmCadObitos f(b.db, valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabPesquisa);
    f.BitBtnPesquisarClick();
    QCOMPARE(f.qObitos1.RecordCount(), 3);
    f.qObitos1.SetRecNo(2);
    f.cxGridObitosDBTableView1CellClick();
    QVERIFY(f.BtnImprimirGuia->isEnabled());

    DocumentoRelatorio visto;
    double zoom = 0;
    NoDialogoModal([&](QWidget *w) {
        auto *preview = qobject_cast<TfrmPreviewRelatorio *>(w);
        QVERIFY(preview);
        visto = preview->Documento();
        zoom = preview->Zoom();
        // The preview's tools, without editing.
        QVERIFY(preview->findChild<QAction *>(QStringLiteral("act_TodasPaginas")));
        QVERIFY(!preview->findChild<QAction *>(QStringLiteral("act_Editar")));
        preview->reject();
    });
    QTest::mouseClick(f.BtnImprimirGuia, Qt::LeftButton);
    QCOMPARE(visto.paginas.size(), 1);
    QCOMPARE(zoom, 1.0);
    const QString nome = f.qObitos1.FieldByName(QStringLiteral("obi_nome")).AsString();
    const QString guia = f.qObitos1.FieldByName(QStringLiteral("obi_nro_guia")).AsString();
    QStringList textos;
    for (const ItemPagina &i : visto.paginas[0].itens)
        textos << i.texto;
    QCOMPARE(textos.count(nome), 2);  // upper part and stub
    QVERIFY(textos.contains(QStringLiteral("GUIA  DE  RECOLHIMENTO  Nº %1/2026").arg(guia)));
    QVERIFY(textos.contains(QStringLiteral("PAGÁVEL SOMENTE NA PREFEITURA")));
    f.close();
}

// Every literal text of the template stands whole in the PDF and in the
// text export ("Dt. Falecimento:" of the stub, wider than its 24 mm box,
// once lost its second word).
void TestGuia::textosFixosInteiros()
{
    Banco b;
    b.Empresa(QStringLiteral("PREFEITURA"));
    b.Obito(1520, QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("1234.56"));
    const DocumentoRelatorio doc = DocumentoDaGuia(b, QStringLiteral("1"));
    const QStringList fixos = TextosFixos(ModeloGuiaRecolhimento());
    QVERIFY(fixos.contains(QStringLiteral("Dt. Falecimento:")));
    QTemporaryDir pasta;
    const QStringList faltam = TextosAusentes(fixos, doc, pasta.path());
    QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QLatin1Char('\n'))));
}

// The longest values the columns hold (a company name of 60, names of 60,
// a street of 30 characters, the largest fee), as real names and as the
// widest letter: each value is shrunk (down to 70 %) or clipped to its box,
// and no text paints over another, a line or a frame. On the PDF's picture
// the stub's company box (13.1 .. 88.1 mm on the page, its frame at 90)
// leaves the strip before its frame blank, however long the name.
void TestGuia::valoresMaisLongosNaoInvadem_data()
{
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("rua");
    QTest::addColumn<QString>("taxa");
    QTest::newRow("nomes reais") << QStringLiteral("PREFEITURA MUNICIPAL DA ESTÂNCIA DE SÃO JOÃO DA BOA VISTA SP")
                                 << QStringLiteral("MARIA APARECIDA DE FÁTIMA NASCIMENTO GONÇALVES DOS SANTOS LI")
                                 << QStringLiteral("AVENIDA DOUTOR OCTÁVIO DA SILV") << QStringLiteral("999999.99");
    QTest::newRow("letra mais larga") << QString(60, u'W') << QString(60, u'W') << QString(30, u'W')
                                      << QStringLiteral("9999999999999999.99");
    QTest::newRow("sem espaços") << QString(60, u'M') << QString(60, u'M') << QString(30, u'M')
                                 << QStringLiteral("0.01");
}

void TestGuia::valoresMaisLongosNaoInvadem()
{
    QFETCH(QString, razao);
    QFETCH(QString, nome);
    QFETCH(QString, rua);
    QFETCH(QString, taxa);
    Banco b;
    b.Empresa(razao);
    b.Obito(1520, nome, taxa, QStringLiteral("2147483647"));
    b.db.ExecuteImmediate(QStringLiteral("UPDATE obitos SET obi_declarante = '%1', obi_rua_sepult = '%2', "
                                         "obi_nro_req = 2147483647, obi_codigo = 2147483647")
                              .arg(nome, rua));
    b.db.Commit();
    QTemporaryDir pasta;
    const QString pdf = PdfDaGuia(b, 2147483647, QStringLiteral("2147483647"), pasta.path());
    const DocumentoRelatorio doc = DocumentoDaGuia(b, QStringLiteral("2147483647"));
    QCOMPARE(doc.paginas.size(), 1);
    const QStringList sobre = Sobreposicoes(doc.paginas[0]);
    QVERIFY2(sobre.isEmpty(), qPrintable(sobre.join(QLatin1Char('\n'))));
    for (const ItemPagina &i : doc.paginas[0].itens)
        if (i.tipo == TipoItem::Texto)
            QVERIFY2(i.fonte.pontos >= MenorTamanho(i.pontosModelo) && i.fonte.pontos <= i.pontosModelo,
                     qPrintable(i.texto));
    // Shrunk values stand whole in the PDF.
    for (const ItemPagina &i : doc.paginas[0].itens)
        if (i.tipo == TipoItem::Texto && !i.texto.isEmpty() && !i.recortado && !i.cresce)
            for (const QString &linha : i.linhas)
                QVERIFY2(!Frase(Palavras(pdf), linha).isNull(), qPrintable(linha));
    // The company's box in the stub (the stub lies lower when the names
    // above wrapped): nothing drawn between its right edge and its frame.
    const auto razaoNoCanhoto = std::find_if(doc.paginas[0].itens.cbegin(), doc.paginas[0].itens.cend(),
                                             [&razao](const ItemPagina &i) {
                                                 return i.banda == TipoBanda::Dados && i.texto == razao;
                                             });
    QVERIFY(razaoNoCanhoto != doc.paginas[0].itens.cend());
    const QRectF caixa = razaoNoCanhoto->ret;
    QVERIFY(qAbs(caixa.right() - (10 + 78.1)) < 0.01);
    QCOMPARE(TintaNaArea(pdf, 1, QRectF(caixa.right() + 0.1, caixa.top() + 0.3, 1.6, 3.5)), 255);
}

QTEST_MAIN(TestGuia)
#include "tst_guia.moc"
