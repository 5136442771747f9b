/*
 * Converts between a masked field's stored digits and its shown text, for patterns where "9" marks
 * a digit place. MascaraQt turns the same pattern into a QLineEdit mask. PadraoDoValor switches a
 * landline pattern to the mobile one when the value outgrows it.
 */
#include "base/Mascara.h"

#include "base/U_Funcoes.h"

namespace {
constexpr QChar kLugarDigito = u'9';

QChar Em(const QString &s, qsizetype i)
{
    // Past the end gives a null QChar, which is no digit and so counts as an empty place.
    return i < s.size() ? s[i] : QChar();
}
} // namespace

QString ValorMascara(const QString &padrao, const QString &exibido)
{
    QString valor;
    // For "(99) 9999-9999" showing "(11) 2345-____", the places give "112345" plus four blanks,
    // which are then trimmed to "112345".
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        if (padrao[i] != kLugarDigito)
            continue;
        const QChar c = Em(exibido, i);
        valor += EhDigito(c) ? c : QChar(u' ');
    }
    qsizetype fim = valor.size();
    while (fim > 0 && valor[fim - 1] == u' ')
        --fim;
    return valor.left(fim);
}

QString ExibeMascara(const QString &padrao, const QString &valor, QChar vazio)
{
    QString exibido;
    qsizetype proximo = 0;
    for (QChar p : padrao) {
        if (p != kLugarDigito) {
            exibido += p;
            continue;
        }
        // Value characters are used in order across the digit places; characters beyond the last
        // place are ignored.
        const QChar c = Em(valor, proximo++);
        exibido += EhDigito(c) ? c : vazio;
    }
    return exibido;
}

QString MascaraQt(const QString &padrao, QChar vazio)
{
    // "0" is Qt's optional digit; punctuation that happens to be one of Qt's
    // mask letters is escaped so that it shows as itself.
    static const QString especiais = QStringLiteral("AaNnXx90DdHhBb#><!;[]{}\\");
    QString mascara;
    for (QChar p : padrao) {
        if (p == kLugarDigito) {
            mascara += u'0';
            continue;
        }
        if (especiais.contains(p))
            mascara += u'\\';
        mascara += p;
    }
    // The ";" and the character after it set the character Qt shows in blank places.
    return mascara + u';' + vazio;
}

int LugaresMascara(const QString &padrao)
{
    return int(padrao.count(kLugarDigito));
}

QString PadraoMaior(const QString &padrao)
{
    return padrao == kMascaraFone ? kMascaraCelular : QString();
}

QString PadraoDoValor(const QString &padrao, const QString &valor)
{
    const QString maior = PadraoMaior(padrao);
    // This compares the value's length, not its digit count: an 11-character value on kMascaraFone
    // (10 places) picks kMascaraCelular.
    return !maior.isEmpty() && valor.size() > LugaresMascara(padrao) ? maior : padrao;
}
