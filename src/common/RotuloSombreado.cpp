/*
 * Gives a QLabel its font, a text colour through the palette's WindowText role, and a drop shadow
 * with no blur, offset equally right and down, so the shadow is a sharp copy of the text.
 */
#include "common/RotuloSombreado.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

void InstalaRotuloSombreado(QLabel *rotulo, const QFont &fonte, const QColor &cor,
                            const QColor &sombra, int deslocamento)
{
    rotulo->setFont(fonte);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(p);
    auto *efeito = new QGraphicsDropShadowEffect(rotulo);
    efeito->setOffset(deslocamento, deslocamento);
    efeito->setBlurRadius(0);
    efeito->setColor(sombra);
    rotulo->setGraphicsEffect(efeito);
}
