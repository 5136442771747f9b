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
    QStringList linhas;    // the text wrapped to the item's width
    Fonte fonte;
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

// The text broken into lines that fit `largura` mm (between the gaps), at
// spaces; line breaks kept. A word wider than the item is cut where it must
// be when `cortaPalavras` (a text that grows shows it all), else it runs
// past the edge whole ("Aut." in a box a hair too narrow stays one word).
QStringList QuebraTexto(const QString &texto, const Fonte &f, double largura, bool cortaPalavras = true);

// Where each line of a text item starts: x of its left end, y of its top,
// in mm on the page.
QList<QPointF> PosicoesLinhas(const ItemPagina &item);

DocumentoRelatorio Diagrama(const ModeloRelatorio &modelo, const EntradaRelatorio &entrada);

// Text of every item of a page in reading order (top to bottom, then left
// to right), for find and the text outputs.
QList<const ItemPagina *> ItensEmOrdemDeLeitura(const PaginaRelatorio &p);
