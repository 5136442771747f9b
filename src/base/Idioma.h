#pragma once
// Brazilian Portuguese for Qt's own pieces: the file, print and page-setup
// dialogs, the drop-down calendar of the date boxes, the right-click menu of
// the text fields and the standard buttons speak the clerk's language, and
// calendars and numbers follow the pt-BR locale whatever the desk's own.
// Called once the application object exists, by the program and by tests.

#include <QString>

// Returns whether Qt's translations were found (Debian's
// qt6-translations-l10n); without them the locale still changes. A second
// call changes nothing.
bool InstalaPortuguesBrasil();

// Our own Portuguese for what Qt shows but its pt_BR catalogue does not
// translate (the file dialogs' "Folder" in the Type column); installed by
// InstalaPortuguesBrasil, looked up before Qt's catalogue. Empty when the
// text is none of ours.
QString TraducaoPropria(const char *contexto, const char *texto);
