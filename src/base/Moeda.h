#pragma once
// Money amounts as exact cents, in Brazilian notation (1.234,56). The forms
// show them with the display format ",0.00;- ,0.00": thousands grouped, two
// decimals, a negative amount after "- ".

#include <QString>

// 123456 -> "1.234,56"; 0 -> "0,00"; -5 -> "- 0,05".
QString FormataMoeda(qint64 centavos);

// The text the currency box shows while it is being edited: no grouping.
// 123456 -> "1234,56".
QString TextoEdicaoMoeda(qint64 centavos);

// Amounts typed by the clerk are read by Money::DeTexto (data/Money.h).
