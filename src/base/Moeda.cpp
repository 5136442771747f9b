/*
 * Formats exact cents as Brazilian text. Both public functions go through Monta, which differs
 * only in thousands grouping and the space after the minus.
 */
#include "base/Moeda.h"

namespace {
QString Agrupa(const QString &inteiros)
{
    QString saida;
    const qsizetype n = inteiros.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes before each digit whose remaining count is a multiple of three: "1234567"
        // gives "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            saida += u'.';
        saida += inteiros[i];
    }
    return saida;
}

QString Monta(qint64 centavos, bool agrupa)
{
    const bool negativo = centavos < 0;
    // Magnitude in unsigned arithmetic so the most negative value survives.
    const quint64 m = negativo ? 0 - quint64(centavos) : quint64(centavos);
    const QString inteiros = QString::number(m / 100);
    // The cents are padded to two digits, so 5 gives "05".
    const QString decimais = QStringLiteral("%1").arg(m % 100, 2, 10, QChar(u'0'));
    const QString corpo = (agrupa ? Agrupa(inteiros) : inteiros) + u',' + decimais;
    if (!negativo)
        return corpo;
    return (agrupa ? QStringLiteral("- ") : QStringLiteral("-")) + corpo;
}
} // namespace

QString FormataMoeda(qint64 centavos)
{
    return Monta(centavos, true);
}

QString TextoEdicaoMoeda(qint64 centavos)
{
    return Monta(centavos, false);
}
