#pragma once
// LIKE patterns of the searches.
//
// A LIKE whose pattern is a parameter cannot bound the engine's index scan:
// the plan is made before the value is known, so "Iniciado com" MARIA walks
// every entry of the name index. The searches therefore add
// `AND <column> STARTING WITH :p_prefixo` with the pattern's literal head
// when it has one: every value the pattern matches starts with that head,
// so the rows are exactly those of the LIKE alone, and STARTING WITH with a
// parameter does bound the scan.

#include <QString>

// The characters of a LIKE pattern (no ESCAPE clause) before its first "%"
// or "_": the whole pattern when it has neither, empty when it starts with
// one.
QString CabecaLiteral(const QString &padrao);
