#pragma once
// Laying a report out: the template's bands placed on pages from the data
// sets and variables, texts resolved, wrapped and grown, page numbers and
// the page count filled in. Pure logic: the result is a list of pages of
// positioned items (millimetres from the page's top-left corner) that every
// output (screen, printer, PDF, RTF, text) draws the same way, and that
// tests read directly.
//
// References in texts, by name in any letter case:
//   [PAGINA] [TOTALPAGINAS]   this page's number, the number of pages
//   [DATA] [HORA]             when the report was prepared (dd/mm/yyyy, hh:mm:ss)
//   [REGISTROS]               rows of the master data set
//   [name]                    a variable; else a field of the master data
//                             set's current row; else a field of the first
//                             row of another data set; else nothing.

#include "platform/report/ModeloRelatorio.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QStringList>

// A data set as text already formatted for print; field names upper case.
struct ConjuntoDados {
    QString nome;
    QList<QHash<QString, QString>> linhas;
};

struct EntradaRelatorio {
    QList<ConjuntoDados> conjuntos;
    QHash<QString, QString> variaveis;  // names upper case
    QDateTime preparadoEm;
};

struct ItemPagina {
    TipoItem tipo = TipoItem::Texto;
    TipoBanda banda = TipoBanda::Dados;
    QRectF ret;            // mm from the page's top-left corner
    QString texto;         // resolved
    QStringList linhas;    // the text as drawn, line by line (see AjustaTexto)
    // The font the text is drawn in: the template's, or a smaller size where
    // a one-line value was shrunk to fit its box. Every output draws and
    // measures with this one.
    Fonte fonte;
    double pontosModelo = 0;  // the template's size, before any shrinking
    // The text does not fit its box even at the smallest size: it is drawn
    // from the box's left gap and clipped to `ret`, never past it.
    bool recortado = false;
    AlinhaH alinhaH = AlinhaH::Esquerda;
    AlinhaV alinhaV = AlinhaV::Topo;
    bool cresce = false;
    unsigned molduras = SemLado;
    Traco traco = Traco::Solido;
    bool meiaLargura = false;
    QColor preenchimento;
};

struct PaginaRelatorio {
    QList<ItemPagina> itens;
};

struct DocumentoRelatorio {
    double larguraPagina = 210, alturaPagina = 297;
    // The template's, for outputs that keep a page's margins of their own
    // (a word processor's page set-up).
    double margemEsquerda = 10, margemDireita = 10, margemSuperior = 10, margemInferior = 10;
    QList<PaginaRelatorio> paginas;
};

// Font metrics in millimetres, from the font files the outputs embed
// (Arial is drawn with Liberation Sans, which has the same widths).
namespace metrica {
// The family actually used for a template's family.
QString FamiliaReal(const Fonte &f);
bool NegritoReal(const Fonte &f);
double Largura(const Fonte &f, const QString &texto);
// The width as the screen-based engines measured it when a template was
// drawn: each character's advance rounded to whole pixels at 96 per inch
// (9 pt is 12 px), no kerning. Whether a text fits its item is decided on
// this width, so a title that fitted its box there fits here too (a column
// title of 98 px in a 27 mm box, which leaves 98 px between its gaps, runs
// 0.2 mm over by the exact width and would wrap); the exact width still
// places it.
double LarguraEmPixels(const Fonte &f, const QString &texto);
double AlturaLinha(const Fonte &f);
double Ascendente(const Fonte &f);
// Space between a text item's edge and its text.
constexpr double kFolgaX = 2 * 25.4 / 96;  // 2 px
constexpr double kFolgaY = 1 * 25.4 / 96;  // 1 px
// Line widths: normal is one pixel at 96 per inch.
constexpr double kLinhaNormal = 25.4 / 96;
} // namespace metrica

// The text broken into lines that fit `largura` mm (between the gaps in
// whole pixels, and never past the box's edge by the exact width), at
// spaces; line breaks kept. A word wider than the item is cut where it must
// be when `cortaPalavras` (a text that grows shows it all), else it runs
// past the edge whole ("Aut." in a box a hair too narrow stays one word).
QStringList QuebraTexto(const QString &texto, const Fonte &f, double largura, bool cortaPalavras = true);

// How a text item's lines are decided (fills linhas, fonte.pontos from
// pontosModelo, and recortado):
//  - a text that grows is wrapped to its width, words cut where they must be;
//  - a fixed label (literal text of the template) never loses a word: it
//    keeps its own line breaks and is not wrapped, even when a hair wider
//    than its box ("Dt. Falecimento:" in a 24 mm box), since a box that does
//    not grow would hide the second line;
//  - a value in a box that does not grow is one line: at the template's
//    size when it fits, else at the largest half-point size down to 70 % of
//    it that fits (half points, so that a word processor's font sizes can
//    hold it too), else at that smallest size, clipped to the box.
enum class TipoTexto { Cresce, Rotulo, Valor };
void AjustaTexto(ItemPagina &item, TipoTexto tipo);
// The smallest size a value is shrunk to: 70 % of the template's, rounded
// up to a half point.
double MenorTamanho(double pontosModelo);

// Where each line of a text item starts: x of its left end, y of its top,
// in mm on the page. A clipped text starts at its box's left gap, whatever
// its alignment, so its beginning is what shows.
QList<QPointF> PosicoesLinhas(const ItemPagina &item);

// Line n as far as it shows whole: for a clipped text, the characters up
// to the last that ends inside the box (for the outputs that cannot cut a
// glyph, such as plain text); any other line as it stands.
QString LinhaVisivel(const ItemPagina &item, int n);

DocumentoRelatorio Diagrama(const ModeloRelatorio &modelo, const EntradaRelatorio &entrada);

// Text of every item of a page in reading order (top to bottom, then left
// to right), for find and the text outputs.
QList<const ItemPagina *> ItensEmOrdemDeLeitura(const PaginaRelatorio &p);
