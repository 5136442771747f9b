#pragma once
// Drawing laid-out pages with a painter: the one drawing that the preview,
// the printer and the PDF file share.

#include "platform/report/Diagramacao.h"

class QPainter;
class QPrinter;

// How many of a text item's lines are drawn: the first always, then those
// more than half inside the item (a text that may not grow shows no more).
int LinhasVisiveis(const ItemPagina &item);

// Paints a page whose top-left corner is the painter's origin, at
// `pxPorMm` device pixels per millimetre.
void PintaPagina(QPainter &p, const PaginaRelatorio &pagina, double pxPorMm);

// Sets the printer up for the document (paper size, no margins of its own:
// the template has them) .
void PreparaImpressora(QPrinter &impressora, const DocumentoRelatorio &doc);

// Paints the pages the printer's range selects (all when none), one per
// sheet. False when the printer could not be started.
bool ImprimeDocumento(const DocumentoRelatorio &doc, QPrinter &impressora);
