/*
 * Turns text into integer cents through one reader, Le, which DeTexto and DeTextoSql call with
 * their own decimal mark, grouping character and whole-digit limit. ParaTextoSql writes cents back
 * as text with a point.
 */
#include "data/Money.h"

#include <algorithm>

namespace {
// The currency box takes 15 whole digits; a NUMERIC(18,2) column holds 16.
constexpr int kMaxDigitosCaixa = 15;
constexpr int kMaxDigitosColuna = 16;

bool SoDigitos(const QString &t)
{
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// agrupa: the character that groups thousands, removed wherever it stands;
// a null QChar when the notation has none.
std::optional<Money> Le(const QString &texto, QChar decimal, QChar agrupa, int maxInteiros)
{
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(u'-')) {
        negativo = true;
        t = t.mid(1).trimmed();
    }
    if (!agrupa.isNull())
        t.remove(agrupa);
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype sep = t.indexOf(decimal);
    const QString inteiros = sep < 0 ? t : t.left(sep);
    const QString decimais = sep < 0 ? QString() : t.mid(sep + 1);
    // Either side of the separator may be empty, but not both: ",5" gives 50 cents, "5," gives 500
    // and "," gives nothing.
    if (inteiros.size() > maxInteiros || (inteiros.isEmpty() && decimais.isEmpty())
        || !SoDigitos(inteiros) || !SoDigitos(decimais))
        return std::nullopt;
    qint64 valor = 0;
    for (QChar c : inteiros)
        valor = valor * 10 + (c.unicode() - u'0');
    for (int i = 0; i < 2; ++i)
        valor = valor * 10 + (i < decimais.size() ? decimais[i].unicode() - u'0' : 0);
    // The sign is applied only after this rounding, so it works on the magnitude and rounds half
    // away from zero: "-0,125" reads as 13 cents, then -13.
    if (decimais.size() > 2 && decimais[2] >= u'5')
        ++valor;
    return Money{negativo ? -valor : valor};
}
} // namespace

std::optional<Money> Money::DeTexto(const QString &texto)
{
    return Le(texto, u',', u'.', kMaxDigitosCaixa);
}

std::optional<Money> Money::DeTextoSql(const QString &texto)
{
    return Le(texto, u'.', QChar(), kMaxDigitosColuna);
}

QString Money::ParaTextoSql() const
{
    const qint64 abs = centavos < 0 ? -centavos : centavos;
    // The sign is written apart and the cents are padded to two digits, so -5 cents gives "-0.05".
    return QStringLiteral("%1%2.%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(abs / 100)
        .arg(abs % 100, 2, 10, QLatin1Char('0'));
}
