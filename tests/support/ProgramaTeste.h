#pragma once
// The built program for tests that run it as a process of its own.

#include <QString>

class QTemporaryDir;

// Copies the program into `pasta`, so that the settings file and the user
// store it writes beside itself land there and not in the build tree; the
// copy's path, or an empty text when the program is not built or the copy
// fails.
QString CopiaDoPrograma(const QTemporaryDir &pasta);
