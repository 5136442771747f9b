// A base unit that reaches for a Qt Gui type: must not build.
#include "data/Query.h"
#include <QtGui/QColor>
QColor CorDoCampo() { return QColor(Qt::red); }
