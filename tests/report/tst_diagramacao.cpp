// Laying a banded report out, without painting: where each band lands, a
// growing text pushing what lies below it and its band, page breaks, the
// page number and count on every page, and references resolved from
// variables and data sets.
//
// The test page is 100 x 100 mm with 10 mm margins: title 10 mm (first page
// only), page header 5 mm, data bands 20 mm, summary 8 mm, footer 5 mm at
// 100 - 10 - 5 = 85. The body runs from 25 to 85 on page 1 (60 mm: three
// data bands) and from 15 to 85 on later pages (70 mm: three bands, a
// fourth would end at 95).
#include "platform/report/Diagramacao.h"

#include <QTest>

namespace {
ModeloRelatorio ModeloTeste()
{
    const Fonte f;
    ModeloRelatorio m;
    m.larguraPagina = m.alturaPagina = 100;
    m.margemEsquerda = m.margemDireita = m.margemSuperior = m.margemInferior = 10;
    m.dadosMestre = QStringLiteral("linhas");
    m.bandas = {
        {TipoBanda::Titulo, 10, {Texto(0, 0, 80, 5, QStringLiteral("TITULO [EMPRESA]"), f)}},
        {TipoBanda::Cabecalho, 5, {Texto(0, 0, 80, 5, QStringLiteral("CABECALHO [NOME]"), f)}},
        {TipoBanda::Dados, 20, {Texto(0, 0, 40, 5, QStringLiteral("[NOME]"), f)}},
        {TipoBanda::Sumario, 8, {Texto(0, 1, 40, 5, QStringLiteral("TOTAL [REGISTROS]"), f)}},
        {TipoBanda::Rodape, 5, {Texto(50, 0, 30, 5, QStringLiteral("[PAGINA]/[TOTALPAGINAS]"), f, AlinhaH::Direita)}},
    };
    return m;
}

EntradaRelatorio Entrada(int linhas)
{
    EntradaRelatorio e;
    ConjuntoDados c{QStringLiteral("linhas"), {}};
    for (int i = 1; i <= linhas; ++i)
        c.linhas << QHash<QString, QString>{{QStringLiteral("NOME"), QStringLiteral("LINHA %1").arg(i)}};
    e.conjuntos = {c, ConjuntoDados{QStringLiteral("empresa"), {{{QStringLiteral("EMPRESA"), QStringLiteral("ACME")}}}}};
    return e;
}

const ItemPagina *Achado(const PaginaRelatorio &p, const QString &texto)
{
    for (const ItemPagina &i : p.itens)
        if (i.texto == texto)
            return &i;
    return nullptr;
}
} // namespace

using Posicoes = QList<QList<double>>;

class TestDiagramacao : public QObject {
    Q_OBJECT
private slots:
    void bandasEQuebras_data();
    void bandasEQuebras();
    void textoQueCresceEmpurraBanda();
    void textoQueCresceQuebraPagina();
    void empurraoEmCascata();
    void linhasEsticamAteBase_data();
    void linhasEsticamAteBase();
    void referencias();
    void alinhamentos_data();
    void alinhamentos();
    void cabeEmPixels_data();
    void cabeEmPixels();
    void ajusteDoTexto_data();
    void ajusteDoTexto();
    void menorTamanho_data();
    void menorTamanho();
    void totalDePaginasAjustado();
};

void TestDiagramacao::bandasEQuebras_data()
{
    QTest::addColumn<int>("linhas");
    // Per page, the tops of its data bands (mm from the page's top).
    QTest::addColumn<Posicoes>("dados");
    // Page and top of the summary.
    QTest::addColumn<int>("paginaSumario");
    QTest::addColumn<double>("topoSumario");

    // No rows: the summary takes the first band's place, under the header.
    QTest::newRow("nenhuma") << 0 << Posicoes{{}} << 1 << 25.0;
    // Two bands end at 65; the summary fits (65 + 8 = 73 <= 85).
    QTest::newRow("duas") << 2 << Posicoes{{25, 45}} << 1 << 65.0;
    // Three bands fill page 1 exactly (65 + 20 = 85); the summary goes to
    // page 2, under that page's header (no title there).
    QTest::newRow("três") << 3 << Posicoes{{25, 45, 65}, {}} << 2 << 15.0;
    // The fourth band goes to page 2 at 15; summary after it at 35.
    QTest::newRow("quatro") << 4 << Posicoes{{25, 45, 65}, {15}} << 2 << 35.0;
    // Page 2 holds three bands (15, 35, 55; the next would end at 95);
    // the seventh starts page 3.
    QTest::newRow("sete") << 7 << Posicoes{{25, 45, 65}, {15, 35, 55}, {15}} << 3 << 35.0;
}

void TestDiagramacao::bandasEQuebras()
{
    QFETCH(int, linhas);
    QFETCH(Posicoes, dados);
    QFETCH(int, paginaSumario);
    QFETCH(double, topoSumario);

    const DocumentoRelatorio doc = Diagrama(ModeloTeste(), Entrada(linhas));
    QCOMPARE(doc.paginas.size(), dados.size());
    const int total = int(doc.paginas.size());
    int linha = 0;
    for (int n = 0; n < total; ++n) {
        const PaginaRelatorio &p = doc.paginas[n];
        QList<double> tops;
        for (const ItemPagina &i : p.itens) {
            switch (i.banda) {
            case TipoBanda::Titulo:
                // Title on page 1 only, at the top margin.
                QCOMPARE(n, 0);
                QCOMPARE(i.ret.top(), 10.0);
                QCOMPARE(i.texto, QStringLiteral("TITULO ACME"));
                break;
            case TipoBanda::Cabecalho:
                // Below the title on page 1, at the margin on later pages;
                // it shows the row about to be printed.
                QCOMPARE(i.ret.top(), n == 0 ? 20.0 : 10.0);
                break;
            case TipoBanda::Dados:
                tops << i.ret.top();
                QCOMPARE(i.texto, QStringLiteral("LINHA %1").arg(++linha));
                QCOMPARE(i.ret.left(), 10.0);
                break;
            case TipoBanda::Sumario:
                QCOMPARE(n + 1, paginaSumario);
                QCOMPARE(i.ret.top(), topoSumario + 1);
                QCOMPARE(i.texto, QStringLiteral("TOTAL %1").arg(linhas));
                break;
            case TipoBanda::Rodape:
                // At the bottom of every page, with its number and the count.
                QCOMPARE(i.ret.top(), 85.0);
                QCOMPARE(i.texto, QStringLiteral("%1/%2").arg(n + 1).arg(total));
                QCOMPARE(i.linhas, QStringList{i.texto});
                break;
            }
        }
        QCOMPARE(tops, dados[n]);
        int cabecalhos = 0;
        for (const ItemPagina &i : p.itens)
            cabecalhos += i.banda == TipoBanda::Cabecalho;
        QCOMPARE(cabecalhos, 1);
    }
    QCOMPARE(linha, linhas);
    // A page that starts with a row shows that row in its header.
    if (linhas == 7)
        QVERIFY(Achado(doc.paginas[2], QStringLiteral("CABECALHO LINHA 7")));
}

// Liberation Sans (Arial's metrics): ascent 1854 and descent 434 units of
// 2048, so a 9 pt line is (0.9053 + 0.2119) x 9 pt = 10.055 pt = 3.547 mm,
// plus 2 px (0.529 mm) between lines: 4.076 mm. Three lines and the gaps of
// 1 px above and below need 3 x 4.076 + 0.529 = 12.757 mm.
void TestDiagramacao::textoQueCresceEmpurraBanda()
{
    const Fonte f;
    ModeloRelatorio m;
    m.dadosMestre = QStringLiteral("d");
    m.bandas = {{TipoBanda::Dados, 20,
                 {Texto(0, 2, 40, 5, QStringLiteral("[TEXTO]"), f, AlinhaH::Esquerda, AlinhaV::Topo, true),
                  // Below the growing text and across it: pushed down.
                  Texto(10, 8, 40, 5, QStringLiteral("ABAIXO"), f),
                  // Beside it, on the line of what it pushed: moves with it.
                  Texto(60, 8, 40, 5, QStringLiteral("NA LINHA"), f),
                  // Below but beside it, on a line of its own: stays.
                  Texto(60, 8.5, 40, 4.5, QStringLiteral("AO LADO"), f),
                  // Above its bottom: stays.
                  Texto(0, 0, 40, 2, QStringLiteral("ACIMA"), f)}}};
    EntradaRelatorio e;
    e.conjuntos = {{QStringLiteral("d"),
                    {{{QStringLiteral("TEXTO"), QStringLiteral("UM\nDOIS\nTRES")}},
                     {{QStringLiteral("TEXTO"), QStringLiteral("CURTO")}}}}};
    const DocumentoRelatorio doc = Diagrama(m, e);
    QCOMPARE(doc.paginas.size(), 1);
    const PaginaRelatorio &p = doc.paginas[0];

    const ItemPagina *cresceu = Achado(p, QStringLiteral("UM\nDOIS\nTRES"));
    QVERIFY(cresceu);
    QCOMPARE(cresceu->linhas, (QStringList{"UM", "DOIS", "TRES"}));
    QVERIFY(qAbs(cresceu->ret.height() - 12.757) < 0.01);
    // Grown by 7.757: ABAIXO from 10 + 8 to 25.757.
    const ItemPagina *abaixo = Achado(p, QStringLiteral("ABAIXO"));
    QVERIFY(qAbs(abaixo->ret.top() - 25.757) < 0.01);
    QVERIFY(qAbs(Achado(p, QStringLiteral("NA LINHA"))->ret.top() - 25.757) < 0.01);
    QCOMPARE(Achado(p, QStringLiteral("AO LADO"))->ret.top(), 18.5);
    QCOMPARE(Achado(p, QStringLiteral("ACIMA"))->ret.top(), 10.0);
    // The band grew by the same 7.757 (lowest item 13 -> 20.757), so the
    // second row starts at 10 + 27.757; its short text keeps its height.
    const ItemPagina *curto = Achado(p, QStringLiteral("CURTO"));
    QVERIFY(qAbs(curto->ret.top() - (10 + 27.757 + 2)) < 0.01);
    QCOMPARE(curto->ret.height(), 5.0);
}

// A band that grows past the page's end goes to the next page whole.
void TestDiagramacao::textoQueCresceQuebraPagina()
{
    const Fonte f;
    ModeloRelatorio m;
    m.alturaPagina = 100;  // body from 10 to 90
    m.dadosMestre = QStringLiteral("d");
    m.bandas = {{TipoBanda::Dados, 20,
                 {Texto(0, 0, 40, 5, QStringLiteral("[TEXTO]"), f, AlinhaH::Esquerda, AlinhaV::Topo, true)}}};
    EntradaRelatorio e;
    // Two plain bands (10, 30); the third grows to 10 lines: 10 x 4.076 +
    // 0.529 = 41.29 mm, so its band is 20 + 36.29 = 56.29 mm, which from 50
    // would end past 90: it starts page 2 at 10, and D follows at 66.29.
    e.conjuntos = {{QStringLiteral("d"),
                    {{{QStringLiteral("TEXTO"), QStringLiteral("A")}},
                     {{QStringLiteral("TEXTO"), QStringLiteral("B")}},
                     {{QStringLiteral("TEXTO"), QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10")}},
                     {{QStringLiteral("TEXTO"), QStringLiteral("D")}}}}};
    const DocumentoRelatorio doc = Diagrama(m, e);
    QCOMPARE(doc.paginas.size(), 2);
    QCOMPARE(doc.paginas[0].itens.size(), 2);
    QCOMPARE(doc.paginas[1].itens.size(), 2);
    QCOMPARE(doc.paginas[1].itens[0].ret.top(), 10.0);
    QVERIFY(qAbs(doc.paginas[1].itens[1].ret.top() - 66.29) < 0.01);
}

// What a grown text pushed pushes in turn what lies below it and across
// it. Band at 10: the text (0..40, y 0) grows by 7.757 (three 9 pt lines);
// A (10..50, y 8) is under it and is pushed to 10 + 8 + 7.757; B (45..55,
// y 14) is under A but not under the text, and follows A to 31.757; D
// (70..80, y 14) is under neither but starts on B's line and moves with it;
// C (70..80, y 15) is under neither and stays at 25.
void TestDiagramacao::empurraoEmCascata()
{
    const Fonte f;
    ModeloRelatorio m;
    m.bandas = {{TipoBanda::Titulo, 30,
                 {Texto(0, 0, 40, 5, QStringLiteral("UM\nDOIS\nTRES"), f, AlinhaH::Esquerda, AlinhaV::Topo, true),
                  Texto(10, 8, 40, 5, QStringLiteral("A"), f), Texto(45, 14, 10, 5, QStringLiteral("B"), f),
                  Texto(70, 14, 10, 5, QStringLiteral("D"), f), Texto(70, 15, 10, 5, QStringLiteral("C"), f)}}};
    const PaginaRelatorio p = Diagrama(m, {}).paginas[0];
    QVERIFY(qAbs(Achado(p, QStringLiteral("A"))->ret.top() - 25.757) < 0.01);
    QVERIFY(qAbs(Achado(p, QStringLiteral("B"))->ret.top() - 31.757) < 0.01);
    QVERIFY(qAbs(Achado(p, QStringLiteral("D"))->ret.top() - 31.757) < 0.01);
    QCOMPARE(Achado(p, QStringLiteral("C"))->ret.top(), 25.0);
}

// A table in a band: a growing text in its first row, two horizontal lines
// under it, vertical lines stretched to the band's bottom. Band 30 mm high
// at the 10 mm margins, so the page adds 10 to every y:
//   text      x 10..50, y 5, 5 mm high, grows
//   H1, H2    x 0..60 at y 20 and 25: below the text and across it
//   V1        x 0, y 2..25, stretched (the table's left side, to H2)
//   V2        x 30, y 2..20, stretched (a column line that ends at H1)
//   V3        x 60, y 2..25, not stretched: keeps its length
//   V4        x 20, y 20..25, stretched, below the text and across it
// The band's own bottom is decided by the other items: H2 at 25. When the
// text grows by g, H1 and H2 are pushed by g, the band grows by g, and
// every stretched bottom moves by g: V1 and V2 still meet H2 and H1, V3
// stops short, V4 is pushed by g and keeps its 5 mm.
void TestDiagramacao::linhasEsticamAteBase_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("g");  // growth of the text and of the band, mm
    QTest::newRow("uma linha") << QStringLiteral("CURTO") << 0.0;
    // Two 9 pt lines: 2 x 4.076 + 0.529 = 8.681 mm, 3.681 more than 5.
    QTest::newRow("duas linhas") << QStringLiteral("UM\nDOIS") << 3.681;
    // Three: 3 x 4.076 + 0.529 = 12.757, 7.757 more.
    QTest::newRow("três linhas") << QStringLiteral("UM\nDOIS\nTRES") << 7.757;
}

void TestDiagramacao::linhasEsticamAteBase()
{
    QFETCH(QString, texto);
    QFETCH(double, g);
    const Fonte f;
    ModeloRelatorio m;
    m.dadosMestre = QStringLiteral("d");
    m.bandas = {{TipoBanda::Dados, 30,
                 {Texto(10, 5, 40, 5, QStringLiteral("[TEXTO]"), f, AlinhaH::Esquerda, AlinhaV::Topo, true),
                  LinhaH(0, 20, 60), LinhaH(0, 25, 60),
                  EsticaAteBase(LinhaV(0, 2, 23)), EsticaAteBase(LinhaV(30, 2, 18)), LinhaV(60, 2, 23),
                  EsticaAteBase(LinhaV(20, 20, 5))}}};
    EntradaRelatorio e;
    e.conjuntos = {{QStringLiteral("d"), {{{QStringLiteral("TEXTO"), texto}}, {{QStringLiteral("TEXTO"), texto}}}}};
    const DocumentoRelatorio doc = Diagrama(m, e);
    QCOMPARE(doc.paginas.size(), 1);
    const QList<ItemPagina> &itens = doc.paginas[0].itens;
    QCOMPARE(itens.size(), 14);
    auto confere = [](const ItemPagina &i, double topo, double fim, const char *nome) {
        QVERIFY2(qAbs(i.ret.top() - topo) < 0.01 && qAbs(i.ret.bottom() - fim) < 0.01,
                 qPrintable(QStringLiteral("%1: %2..%3, expected %4..%5")
                                .arg(QLatin1String(nome)).arg(i.ret.top()).arg(i.ret.bottom()).arg(topo).arg(fim)));
    };
    // First row's band, from 10.
    confere(itens[1], 30 + g, 30 + g, "H1");
    confere(itens[2], 35 + g, 35 + g, "H2");
    confere(itens[3], 12, 35 + g, "V1 meets H2");
    confere(itens[4], 12, 30 + g, "V2 meets H1");
    confere(itens[5], 12, 35, "V3 keeps its length");
    confere(itens[6], 30 + g, 35 + g, "V4 pushed");
    // The second row's band starts where the first, grown by g, ends.
    confere(itens[7], 10 + 30 + g + 5, 10 + 30 + g + 10 + g, "second row's text");
    confere(itens[10], 40 + g + 2, 40 + g + 25 + g, "second row's V1");
}

void TestDiagramacao::referencias()
{
    ModeloRelatorio m;
    m.dadosMestre = QStringLiteral("d");
    m.bandas = {{TipoBanda::Dados, 10,
                 {Texto(0, 0, 190, 5,
                        QStringLiteral("[Var]|[campo]|[OUTRO]|[nada]|[data] [hora]|[x] literal [y"), Fonte())}}};
    EntradaRelatorio e;
    e.variaveis.insert(QStringLiteral("VAR"), QStringLiteral("v"));
    // A variable wins over a field of the same name.
    e.variaveis.insert(QStringLiteral("X"), QStringLiteral("variável"));
    e.conjuntos = {{QStringLiteral("d"), {{{QStringLiteral("CAMPO"), QStringLiteral("Ção")}, {QStringLiteral("X"), QStringLiteral("campo")}}}},
                   {QStringLiteral("outro"), {{{QStringLiteral("OUTRO"), QStringLiteral("1º")}}, {{QStringLiteral("OUTRO"), QStringLiteral("2º")}}}}};
    e.preparadoEm = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    const DocumentoRelatorio doc = Diagrama(m, e);
    QCOMPARE(doc.paginas[0].itens[0].texto, QStringLiteral("v|Ção|1º||04/03/2026 05:06:07|variável literal [y"));
}

void TestDiagramacao::alinhamentos_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    // Item at 10, 20 (page), 50 x 10 mm; the 9 pt line is 4.076 mm high,
    // gaps 0.529 mm (x) and 0.265 mm (y); "W" is 0.944 em = 3.00 mm wide.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("esquerda, topo") << int(AlinhaH::Esquerda) << int(AlinhaV::Topo) << 10.529 << 20.265;
    // (50 - 3.00) / 2 = 23.50 from the left; (10 - 4.076) / 2 = 2.962 from the top.
    QTest::newRow("centro, centro") << int(AlinhaH::Centro) << int(AlinhaV::Centro) << 33.50 << 22.962;
    // 60 - 0.529 - 3.00; 30 - 0.265 - 4.076.
    QTest::newRow("direita, base") << int(AlinhaH::Direita) << int(AlinhaV::Base) << 56.47 << 25.659;
}

void TestDiagramacao::alinhamentos()
{
    QFETCH(int, h);
    QFETCH(int, v);
    QFETCH(double, x);
    QFETCH(double, y);
    ModeloRelatorio m;
    m.bandas = {{TipoBanda::Titulo, 20, {Texto(0, 10, 50, 10, QStringLiteral("W"), Fonte(), AlinhaH(h), AlinhaV(v))}}};
    const DocumentoRelatorio doc = Diagrama(m, {});
    const QList<QPointF> pos = PosicoesLinhas(doc.paginas[0].itens[0]);
    QCOMPARE(pos.size(), 1);
    QVERIFY2(qAbs(pos[0].x() - x) < 0.02, qPrintable(QString::number(pos[0].x())));
    QVERIFY2(qAbs(pos[0].y() - y) < 0.02, qPrintable(QString::number(pos[0].y())));
}

// Whether a text fits is measured as the templates were drawn: advances in
// whole pixels at 96 per inch. "Dt. Sepultamento" in bold 9 pt (12 px) is
// 9+4+3+3 + 8+7+7+7+3+4+7+11+7+7+4+7 = 98 px; its exact width is 26.10 mm.
// A 27 mm box leaves 27 - 2 x 0.529 = 25.94 mm = 98.05 px: one line,
// though the exact width runs 0.16 mm over. A 26 mm box leaves 94.3 px.
void TestDiagramacao::cabeEmPixels_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("largura");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("cabe em pixels") << "Dt. Sepultamento" << 27.0 << QStringList{"Dt. Sepultamento"};
    QTest::newRow("nao cabe") << "Dt. Sepultamento" << 26.0 << QStringList{"Dt.", "Sepultamento"};
    // 9+4+7+3+3 +7+7+3 +9+7+7+3+7+4+5+7+4+7+4+4 = 111 px in 32 mm (116.9 px).
    QTest::newRow("sumario") << "Qtd. de Registro(s):" << 32.0 << QStringList{"Qtd. de Registro(s):"};
}

void TestDiagramacao::cabeEmPixels()
{
    QFETCH(QString, texto);
    QFETCH(double, largura);
    QFETCH(QStringList, linhas);
    const Fonte negrito9{QStringLiteral("Arial"), 9, true, false};
    QCOMPARE(QuebraTexto(texto, negrito9, largura, false), linhas);
}

// How a text that does not grow is fitted, laid out from a one-item band
// at the 10 mm margins. Liberation Sans "W" is 0.9438 em: at 9 pt 2.997 mm
// (12 px: 11 px rounded), at 8.5 pt 2.830, at 8 pt 2.664 (10.67 px: 10).
// A 28 mm box takes 28 - 0.529 = 27.47 mm from its gap (and 26.94 between
// both gaps, 101.8 px): ten W are 29.97 mm at 9 pt and 28.30 at 8.5, too
// wide; at 8 pt 26.64 mm and 100 px, inside. Twenty W at the smallest size,
// 6.5 pt (9 x 0.7 = 6.3, up to a half point), are 38.5 mm: clipped.
void TestDiagramacao::ajusteDoTexto_data()
{
    QTest::addColumn<QString>("modelo");  // the template's text
    QTest::addColumn<QString>("valor");   // the value of [V]
    QTest::addColumn<bool>("negrito");
    QTest::addColumn<double>("pontosModelo");
    QTest::addColumn<double>("largura");
    QTest::addColumn<int>("alinhaH");
    QTest::addColumn<bool>("cresce");
    QTest::addColumn<double>("pontos");     // the size drawn
    QTest::addColumn<bool>("recortado");
    QTest::addColumn<QStringList>("linhas");
    const int e = int(AlinhaH::Esquerda), d = int(AlinhaH::Direita), c = int(AlinhaH::Centro);
    const QString w10(10, u'W'), w20(20, u'W');
    QTest::newRow("valor que cabe") << "[V]" << "CURTO" << false << 9.0 << 28.0 << e << false << 9.0 << false
                                    << QStringList{"CURTO"};
    QTest::newRow("valor reduzido") << "[V]" << w10 << false << 9.0 << 28.0 << e << false << 8.0 << false
                                    << QStringList{w10};
    QTest::newRow("valor reduzido, centrado") << "[V]" << w10 << false << 9.0 << 28.0 << c << false << 8.0 << false
                                              << QStringList{w10};
    // A value with blanks stays on its one line: a box that does not grow
    // would hide a second.
    QTest::newRow("valor com espaços") << "[V]" << "WWWWW WWWW" << false << 9.0 << 28.0 << e << false << 8.0
                                       << false << QStringList{"WWWWW WWWW"};
    QTest::newRow("valor recortado") << "[V]" << w20 << false << 9.0 << 28.0 << e << false << 6.5 << true
                                     << QStringList{w20};
    QTest::newRow("valor recortado, à direita") << "[V]" << w20 << false << 9.0 << 28.0 << d << false << 6.5
                                                << true << QStringList{w20};
    // Text around a reference is part of the value.
    QTest::newRow("texto e valor") << "Nº [V]" << w20 << false << 9.0 << 28.0 << e << false << 6.5 << true
                                   << QStringList{"Nº " + w20};
    // The voucher stub's label: bold 8.25 pt in 24 mm, wider in whole
    // pixels than the 86.7 px between the gaps (wrapped, its second word
    // fell below the box and was lost). It stays whole, on one line, at its
    // own size.
    QTest::newRow("rótulo largo") << "Dt. Falecimento:" << "" << true << 8.25 << 24.0 << e << false << 8.25 << false
                                  << QStringList{"Dt. Falecimento:"};
    QTest::newRow("rótulo em duas linhas") << "UM DOIS\nTRES" << "" << false << 9.0 << 10.0 << e << false << 9.0
                                           << false << QStringList{"UM DOIS", "TRES"};
    // A text that grows wraps at its size.
    QTest::newRow("cresce") << "[V]" << "WWWWW WWWW" << false << 9.0 << 28.0 << e << true << 9.0 << false
                            << QStringList{"WWWWW", "WWWW"};
}

void TestDiagramacao::ajusteDoTexto()
{
    QFETCH(QString, modelo);
    QFETCH(QString, valor);
    QFETCH(bool, negrito);
    QFETCH(double, pontosModelo);
    QFETCH(double, largura);
    QFETCH(int, alinhaH);
    QFETCH(bool, cresce);
    QFETCH(double, pontos);
    QFETCH(bool, recortado);
    QFETCH(QStringList, linhas);
    const Fonte f{QStringLiteral("Arial"), pontosModelo, negrito, false};
    ModeloRelatorio m;
    m.bandas = {{TipoBanda::Titulo, 20,
                 {Texto(0, 0, largura, 5, modelo, f, AlinhaH(alinhaH), AlinhaV::Topo, cresce)}}};
    EntradaRelatorio entrada;
    entrada.variaveis.insert(QStringLiteral("V"), valor);
    const ItemPagina i = Diagrama(m, entrada).paginas[0].itens[0];
    QCOMPARE(i.linhas, linhas);
    QCOMPARE(i.fonte.pontos, pontos);
    QCOMPARE(i.pontosModelo, pontosModelo);
    QCOMPARE(i.recortado, recortado);
    QCOMPARE(i.ret, QRectF(10, 10, largura, i.ret.height()));
    const QList<QPointF> pos = PosicoesLinhas(i);
    const double inicio = pos[0].x(), fim = inicio + metrica::Largura(i.fonte, i.linhas[0]);
    if (recortado) {
        // Drawn from the left gap, whatever the alignment, so its start
        // shows; the outputs without clipping get the characters that end
        // inside the box, and not one more.
        QVERIFY(qAbs(inicio - (10 + metrica::kFolgaX)) < 1e-9);
        const QString visivel = LinhaVisivel(i, 0);
        QVERIFY(!visivel.isEmpty() && visivel.size() < i.linhas[0].size());
        QVERIFY(i.linhas[0].startsWith(visivel));
        QVERIFY(inicio + metrica::Largura(i.fonte, visivel) <= 10 + largura);
        QVERIFY(inicio + metrica::Largura(i.fonte, i.linhas[0].left(visivel.size() + 1)) > 10 + largura);
    } else {
        QCOMPARE(LinhaVisivel(i, 0), i.linhas[0]);
        // A value, whole, inside its box (a label may run past it).
        if (modelo.contains(QLatin1Char('[')))
            QVERIFY2(inicio >= 10 && fim <= 10 + largura,
                     qPrintable(QStringLiteral("%1 .. %2").arg(inicio).arg(fim)));
    }
}

// 70 % of the template's size, up to the next half point.
void TestDiagramacao::menorTamanho_data()
{
    QTest::addColumn<double>("modelo");
    QTest::addColumn<double>("menor");
    QTest::newRow("9") << 9.0 << 6.5;        // 6.3
    QTest::newRow("8.25") << 8.25 << 6.0;    // 5.775
    QTest::newRow("9.75") << 9.75 << 7.0;    // 6.825
    QTest::newRow("12.75") << 12.75 << 9.0;  // 8.925
    QTest::newRow("10") << 10.0 << 7.0;      // exactly 7
}

void TestDiagramacao::menorTamanho()
{
    QFETCH(double, modelo);
    QFETCH(double, menor);
    QCOMPARE(MenorTamanho(modelo), menor);
}

// The page count is filled in after the layout; the footer is fitted to
// the count, not to the mark that stood for it: "1/1" in 8 mm at 9 pt.
void TestDiagramacao::totalDePaginasAjustado()
{
    ModeloRelatorio m;
    m.bandas = {{TipoBanda::Rodape, 5, {Texto(0, 0, 8, 5, QStringLiteral("[PAGINA]/[TOTALPAGINAS]"), Fonte())}}};
    const ItemPagina i = Diagrama(m, {}).paginas[0].itens[0];
    QCOMPARE(i.linhas, QStringList{QStringLiteral("1/1")});
    QCOMPARE(i.fonte.pontos, 9.0);
    QVERIFY(!i.recortado);
}

QTEST_MAIN(TestDiagramacao)
#include "tst_diagramacao.moc"
