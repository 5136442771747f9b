#pragma once
// Windows-1252, the single-byte text of the database connection and of the
// settings file. Qt has no converter for it; Latin-1 differs only in
// 0x80..0x9F.

#include <QByteArray>
#include <QString>
#include <QStringView>

QString DeWin1252(const char *bytes, qsizetype n);
QString DeWin1252(const QByteArray &bytes);
// A character outside the code page becomes '?'.
QByteArray ParaWin1252(const QString &texto);
// Strict: the bytes of `texto` into `saida` and -1, or the position of the
// first character the code page cannot hold (`saida` then undefined). The
// five places the code page leaves unassigned (U+0081, U+008D, U+008F,
// U+0090, U+009D) count as not held: the database stores no such text.
qsizetype CodificaWin1252(QStringView texto, QByteArray &saida);
