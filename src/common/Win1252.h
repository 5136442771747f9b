#pragma once
// Windows-1252, the single-byte text of the settings file and the database.
// Qt has no converter for it; Latin-1 differs only in 0x80..0x9F.

#include <QByteArray>
#include <QString>

QString DeWin1252(const QByteArray &bytes);
// A character outside the code page becomes '?'.
QByteArray ParaWin1252(const QString &texto);

// Whether the code page holds the character, so the database can store it.
// The five places the code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) hold none: the server refuses U+0081 and its like, although the
// settings file above carries them through as bytes.
bool CabeEmWin1252(QChar c);
bool CabeEmWin1252(const QString &texto);

// Upper case letter by letter, only where the code page holds the capital:
// ÿ becomes Ÿ and š Š, while µ and ƒ stay (their capitals are Greek Μ and
// Ƒ) and ß stays ß. The length never changes.
QChar MaiusculaWin1252(QChar c);
QString MaiusculasWin1252(const QString &texto);
