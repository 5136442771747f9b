#pragma once
// Reading a PDF back as the clerk's printer would show it: the words of a
// page with their boxes in millimetres from the page's top-left corner,
// through poppler's pdftotext -bbox; and the text of a whole file.

#include "platform/report/Diagramacao.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

struct Palavra {
    QString texto;
    QRectF ret;  // mm
};

// Runs a program and returns its standard output (warns when it fails).
QString Executa(const QString &programa, const QStringList &args);

QList<Palavra> Palavras(const QString &pdf, int pagina = 1);

// The words of `frase` in a row, on one line; their joint box, or an empty
// rectangle when they are not there. With topoPerto, only a line whose top
// lies within 2 mm of it.
QRectF Frase(const QList<Palavra> &palavras, const QString &frase, double topoPerto = -1);

// Words whose box's centre lies in the area (mm).
QStringList Dentro(const QList<Palavra> &palavras, const QRectF &area);

// How many pages the file has (pdfinfo).
int PaginasPdf(const QString &pdf);

// The literal texts of a template (its text items without a [reference]),
// line by line: what must print whole whatever the data.
QStringList TextosFixos(const ModeloRelatorio &modelo);

// Which of `textos` do not stand whole (blanks compared simplified) on some
// page of the document's PDF (pdftotext), or in its plain-text export; one
// line each, "pdf: ..." or "texto: ...". The PDF is written in `pasta`.
QStringList TextosAusentes(const QStringList &textos, const DocumentoRelatorio &doc, const QString &pasta);

// Where a page's texts paint over each other or over a line or a frame's
// side: each text's ink is, per line shown, the box of its glyphs where the
// line is drawn (cut at its box when it is clipped). One line per
// collision; empty when none.
QStringList Sobreposicoes(const PaginaRelatorio &pagina);

// The gray level of the darkest pixel of an area (mm) of a PDF's page drawn
// at 300 dpi; 255 when the area is blank.
int TintaNaArea(const QString &pdf, int pagina, const QRectF &area);
