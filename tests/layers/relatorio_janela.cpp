// A report unit that opens a window: must not build.
#include "platform/report/Diagramacao.h"
#include <QtWidgets/QWidget>
void Mostra() { QWidget().show(); }
