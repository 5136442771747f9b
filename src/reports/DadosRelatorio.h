#pragma once
// Record sets as report data sets: every value as it prints (dates
// dd/mm/yyyy, money 1.234,56, integers plain, NULL as nothing).

#include "data/Query.h"
#include "platform/report/Diagramacao.h"

// The value of a field as the reports print it.
QString TextoDeRelatorio(const Field &f);

// Every row of the record set, in its order.
ConjuntoDados ConjuntoDeQuery(const Query &q, const QString &nome);
// The current row alone (none when the record set is closed or empty).
ConjuntoDados ConjuntoDaLinhaAtual(const Query &q, const QString &nome);
