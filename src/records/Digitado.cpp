#include "records/Digitado.h"

std::optional<int> InteiroDigitado(const QString &texto)
{
    bool ok = false;
    const int v = texto.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    // toInt takes blanks around the digits; a box that holds them holds
    // something else than the number.
    for (const QChar ch : texto)
        if (!ch.isDigit() && ch != u'-')
            return std::nullopt;
    return v;
}

QString TextoNumeroInvalido(const QString &rotulo)
{
    return QStringLiteral("O valor do campo %1 não é um número válido.").arg(rotulo);
}

QString TextoDataInvalida(const QString &rotulo)
{
    return QStringLiteral("O valor do campo %1 não é uma data válida.").arg(rotulo);
}
