// A base unit that shows a widget: must not build.
#include "data/Query.h"
#include <QtWidgets/QMessageBox>
void Avisa() { QMessageBox::information(nullptr, QString(), QString()); }
