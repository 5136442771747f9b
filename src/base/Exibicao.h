#pragma once
// A value as the clerk reads it in a grid, a box or a printout: dates
// dd/MM/yyyy, times HH:mm:ss, money with the decimal comma and no grouping
// ("1234,56"), real numbers with the comma, logical values True/False.
// The data layer gives typed values (Field::AsVariant); this is the one
// place that turns them into display text, so a grid, a form and a printout
// of the same column show the same text.

#include <QString>
#include <QVariant>

// A null QVariant reads as "".
QString TextoExibicao(const QVariant &valor);
