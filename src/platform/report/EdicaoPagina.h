#pragma once
// Changing the text of an item on a prepared page, as the preview's
// "Editar" does before printing or exporting. Only the prepared pages
// change (never the data they came from), and nothing on the page moves:
// the new text is wrapped to the item's width in the item's place, and a
// text that would need more lines than the item shows is refused rather
// than drawn over what lies below it; a single line wider than the item is
// shrunk or clipped as the layout does with a long value.

#include "platform/report/Diagramacao.h"

#include <QPointF>

// Index of the text item of the page under a point (mm from the page's
// top-left corner): the smallest that holds it, so a text inside a framed
// box wins over the box's own text; -1 when no text item is there.
int TextoNoPonto(const PaginaRelatorio &pagina, QPointF mm);

// Gives a text item a new text. False, and the item untouched, when the
// text does not fit in it.
bool TrocaTexto(ItemPagina &item, const QString &texto);
