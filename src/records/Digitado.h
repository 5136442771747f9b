#pragma once
// What a box holds, read as a value: the rules the field table and the
// searches share, so a number or a date is refused the same way, with the
// same words, wherever the clerk typed it.

#include <QDate>
#include <QString>
#include <optional>

// Strict decimal, what a 32-bit integer parameter takes: digits (a minus
// sign allowed), nothing around them. Empty when the text is no such
// number (past 32 bits, a letter or a blank pasted in).
std::optional<int> InteiroDigitado(const QString &texto);

// A date box as the window reads it: blank, a date, or something typed
// that is no date (31/02/2026, 00/00/0000, a date typed only in part).
struct DataDigitada {
    bool emBranco = true;
    QDate data;   // invalid when blank or no date

    static DataDigitada Em(const QDate &d) { return {false, d}; }
    bool Existe() const { return !emBranco && data.isValid(); }
    bool Invalida() const { return !emBranco && !data.isValid(); }
};

// The refusals of a box by its label ("O valor do campo <rótulo> não é um
// número válido.").
QString TextoNumeroInvalido(const QString &rotulo);
QString TextoDataInvalida(const QString &rotulo);
