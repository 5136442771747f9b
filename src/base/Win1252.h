#pragma once
// The code page lives with the data layer, which talks to the database in
// it; windows use it from here, with what the input fields need besides.

#include "data/Win1252.h"

// Whether the code page holds the character, so the database can store it
// (as CodificaWin1252 decides: the five unassigned places hold none).
bool CabeEmWin1252(QChar c);
bool CabeEmWin1252(const QString &texto);

// Upper case letter by letter, only where the code page holds the capital:
// ÿ becomes Ÿ and š Š, while µ and ƒ stay (their capitals are Greek Μ and
// Ƒ) and ß stays ß. The length never changes.
QChar MaiusculaWin1252(QChar c);
QString MaiusculasWin1252(const QString &texto);
