#pragma once
// A label with a shadow: the text drawn again in the shadow colour, moved
// right and down by a few pixels, behind it (the shadowed labels of the
// original forms).

#include <QColor>
#include <QFont>

class QLabel;

void InstalaRotuloSombreado(QLabel *rotulo, const QFont &fonte, const QColor &cor,
                            const QColor &sombra, int deslocamento);
