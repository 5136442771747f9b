#pragma once
// The 27 two-letter codes a state field holds (26 states and the Federal
// District), in alphabetical order: the company form's list, the test data
// and the tests all take them from here.

#include <QStringList>

inline const QStringList kUFs{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                              "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                              "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
