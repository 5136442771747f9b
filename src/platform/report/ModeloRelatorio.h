#pragma once
// A banded report as data: the page, the bands and their items, each item a
// row of a table (kind, position and size in millimetres from the band's
// top-left corner at the left margin, content, font, layout). Texts hold
// literal text and [NAME] references, resolved when the report is laid out
// (see Diagramacao.h). Nothing here knows what the report is about.

#include <QColor>
#include <QList>
#include <QString>

enum class TipoItem { Texto, LinhaH, LinhaV, Caixa };
enum class AlinhaH { Esquerda, Centro, Direita };
enum class AlinhaV { Topo, Centro, Base };
enum class Traco { Solido, Pontilhado };

// Sides of a frame, combined with |.
enum Lado : unsigned {
    SemLado = 0,
    LadoEsquerdo = 1,
    LadoSuperior = 2,
    LadoDireito = 4,
    LadoInferior = 8,
    QuatroLados = 15,
};

struct Fonte {
    QString familia = QStringLiteral("Arial");
    double pontos = 9;
    bool negrito = false;
    bool sublinhado = false;
};

// Templates store character heights in pixels at 96 per inch: 17 px is
// 12.75 pt, 13 px 9.75 pt.
constexpr double PontosDePixels(double pixels) { return pixels * 72.0 / 96.0; }

struct ItemModelo {
    TipoItem tipo = TipoItem::Texto;
    double x = 0, y = 0, largura = 0, altura = 0;   // mm; a line's length is its largura (H) or altura (V)
    QString texto;
    Fonte fonte;
    AlinhaH alinhaH = AlinhaH::Esquerda;
    AlinhaV alinhaV = AlinhaV::Topo;
    bool cresce = false;          // a text grows downward to fit, its band with it
    // Stretched to the band's bottom: when the band grows, the item's bottom
    // keeps its distance from the band's bottom (the vertical lines of a
    // table reach its last row however tall the rows grew). Such an item
    // follows the band's height and takes no part in deciding it.
    bool esticaAteBase = false;
    unsigned molduras = SemLado;  // frame sides of a box or text
    Traco traco = Traco::Solido;
    bool meiaLargura = false;     // lines and frames at half the normal width
    QColor preenchimento;         // invalid: no fill
};

enum class TipoBanda {
    Titulo,     // first page only, at the top
    Cabecalho,  // every page, below the title on the first
    Dados,      // once per row of the master data set
    Sumario,    // once, after the last row
    Rodape,     // every page, at the bottom
};

struct Banda {
    TipoBanda tipo = TipoBanda::Dados;
    double altura = 0;  // mm
    QList<ItemModelo> itens;
};

struct ModeloRelatorio {
    double larguraPagina = 210, alturaPagina = 297;  // A4 portrait
    double margemEsquerda = 10, margemDireita = 10, margemSuperior = 10, margemInferior = 10;
    QString dadosMestre;  // the data set the data band runs over
    QList<Banda> bandas;
};

// Table helpers: one call per row of a template.
inline ItemModelo Texto(double x, double y, double l, double a, const QString &texto, Fonte fonte,
                        AlinhaH h = AlinhaH::Esquerda, AlinhaV v = AlinhaV::Topo, bool cresce = false)
{
    ItemModelo i;
    i.tipo = TipoItem::Texto;
    i.x = x, i.y = y, i.largura = l, i.altura = a;
    i.texto = texto;
    i.fonte = fonte;
    i.alinhaH = h, i.alinhaV = v, i.cresce = cresce;
    return i;
}

// A line from (x, y), `comprimento` mm to the right (LinhaH) or down (LinhaV).
inline ItemModelo Linha(TipoItem tipo, double x, double y, double comprimento, Traco t, bool meia)
{
    ItemModelo i;
    i.tipo = tipo;
    i.x = x, i.y = y;
    (tipo == TipoItem::LinhaH ? i.largura : i.altura) = comprimento;
    i.traco = t, i.meiaLargura = meia;
    return i;
}

inline ItemModelo LinhaH(double x, double y, double comprimento, Traco t = Traco::Solido, bool meia = false)
{
    return Linha(TipoItem::LinhaH, x, y, comprimento, t, meia);
}

inline ItemModelo LinhaV(double x, double y, double comprimento, Traco t = Traco::Solido, bool meia = false)
{
    return Linha(TipoItem::LinhaV, x, y, comprimento, t, meia);
}

// The same item, stretched to its band's bottom.
inline ItemModelo EsticaAteBase(ItemModelo i)
{
    i.esticaAteBase = true;
    return i;
}

inline ItemModelo Caixa(double x, double y, double l, double a, unsigned lados, QColor fundo = {},
                        bool meia = false)
{
    ItemModelo i;
    i.tipo = TipoItem::Caixa;
    i.x = x, i.y = y, i.largura = l, i.altura = a;
    i.molduras = lados;
    i.preenchimento = fundo;
    i.meiaLargura = meia;
    return i;
}
