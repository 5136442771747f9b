#pragma once
// Exact money of two decimal places, held as integer cents, so no amount
// ever passes through a binary double on its way to or from the database.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

struct Money {
    qint64 centavos = 0;

    static constexpr Money DeCentavos(qint64 c) { return Money{c}; }
    // The one reading of an amount typed or shown to the clerk, the rule of
    // the currency box: "," is the decimal separator and "." groups
    // thousands ("1.234,56", "1234,56", "150", "-0,5", ",5"), an optional
    // leading "-" (blanks after it allowed), a third decimal rounds half away
    // from zero and further ones are dropped. Empty or unreadable text, or
    // more than 15 whole digits, gives no value. "1234.56" reads as 123456,00.
    static std::optional<Money> DeTexto(const QString &texto);
    // The same reading of the form ParaTextoSql writes and the server gives
    // for a number turned into text: "." as the decimal separator, no
    // grouping ("1234.56", "-0.5"), up to the 16 whole digits of the
    // NUMERIC(18,2) columns.
    static std::optional<Money> DeTextoSql(const QString &texto);

    // "1234.56": the form the server reads back unchanged.
    QString ParaTextoSql() const;
    friend bool operator==(Money a, Money b) { return a.centavos == b.centavos; }
};
