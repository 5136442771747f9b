#pragma once
// Reading a PDF back as the clerk's printer would show it: the words of a
// page with their boxes in millimetres from the page's top-left corner,
// through poppler's pdftotext -bbox; and the text of a whole file.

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
