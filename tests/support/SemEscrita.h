#pragma once
// A file or folder this process cannot write, even as root.

#include <QString>

// Takes the write rights away; as root, which ignores them, the entry is
// made immutable as well. False when that cannot be done here.
bool TiraEscrita(const QString &caminho);
// Gives them back (and lifts the immutable flag), so the test's temporary
// folder can be removed.
void DevolveEscrita(const QString &caminho);
