#include "data/Padrao.h"

// Stops at the first wildcard: "MARIA%" gives "MARIA", "%SILVA" gives empty.
QString CabecaLiteral(const QString &padrao)
{
    qsizetype i = 0;
    while (i < padrao.size() && padrao[i] != u'%' && padrao[i] != u'_')
        ++i;
    return padrao.left(i);
}
