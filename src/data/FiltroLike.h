#pragma once
// The name and address searches: the LIKE pattern of what the clerk typed,
// and the condition that sends it. The searches build their statements
// through records/Pesquisa.h, which calls these.
//
//   q.Add("WHERE " + CondicaoLike("cpo_nome", "p_nome", padrao) + " ORDER BY cpo_nome");
//   VinculaLike(q, "p_nome", padrao);
//
// A LIKE with a parameter cannot bound the engine's walk of the column's
// index: 'MARIA%' sent as a parameter walks every entry, the same text as
// STARTING WITH walks only the matching ones (about 1 s against 0.08 s for
// the MARIAs of 200,000 names: bench_pesquisa). Every row that the pattern takes starts with the pattern's
// literal head, so adding STARTING WITH that head selects exactly the same
// rows, answered through the index.

#include <QList>
#include <QPair>
#include <QString>

class Query;

enum class Combinacao { IniciadoCom, Contendo, TerminadoCom };

// "T%", "%T%" or "%T". A "%" or "_" typed by the clerk stays a wildcard.
QString PadraoLike(const QString &texto, Combinacao combinacao);

// The characters of the pattern before its first wildcard ("%" or "_"),
// without trailing blanks; empty when the pattern starts with a wildcard.
QString InicioLiteral(const QString &padrao);

// "<coluna> LIKE :<parametro>", and " AND <coluna> STARTING WITH
// :<parametro>_inicio" when the pattern has a literal head.
QString CondicaoLike(const QString &coluna, const QString &parametro, const QString &padrao);

// The parameters CondicaoLike names for the same pattern, with their values:
// the pattern, then the literal head when it has one.
QList<QPair<QString, QString>> ParametrosLike(const QString &parametro, const QString &padrao);

// Binds what CondicaoLike named for the same pattern.
void VinculaLike(Query &q, const QString &parametro, const QString &padrao);
