/*
 * Tells whether characters fit the Windows-1252 code page, and upper-cases text letter by letter
 * while keeping any letter whose capital the page lacks.
 */
#include "base/Win1252.h"

#include <algorithm>

bool CabeEmWin1252(QChar c)
{
    QByteArray byte;
    return CodificaWin1252(QStringView(&c, 1), byte) < 0;
}

bool CabeEmWin1252(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return CabeEmWin1252(c); });
}

QChar MaiusculaWin1252(QChar c)
{
    const QChar m = c.toUpper();
    return CabeEmWin1252(m) ? m : c;
}

QString MaiusculasWin1252(const QString &texto)
{
    QString s = texto;
    for (QChar &c : s)
        c = MaiusculaWin1252(c);
    return s;
}
