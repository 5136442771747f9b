#pragma once
// The save protocol every record service follows, written once: one
// statement, its outcome read from the server's answer, then at once the
// commit of the shared transaction (no form rolls back).

#include "records/Colunas.h"
#include "records/Resultado.h"

#include <QStringList>
#include <functional>

class Database;

namespace Gravacao {

// SQLCODEs of a key the table already holds, and of a row that others cite.
constexpr int kChaveDuplicada = -803;
constexpr int kChaveEstrangeira = -530;

using Vinculo = std::function<void(Query &)>;

// An INSERT: Gravado and committed, JaCadastrado when the key refuses it
// (nothing committed; recusa holds the server's refusal), TextoLongo when a
// text does not fit (nothing sent).
Resultado Insere(Database &db, Query &q, const QStringList &sql, const Vinculo &vincula);
// An UPDATE or DELETE: committed; NaoExisteMais when it changed no row.
Resultado Altera(Database &db, Query &q, const QStringList &sql, const Vinculo &vincula);

// The binding of a record value by its column table, for the two above.
template <class R>
Vinculo Valores(const TabelaColunas<R> &colunas, const R &r, Operacao op)
{
    return [&colunas, r, op](Query &q) { colunas.Vincula(q, r, op); };
}
// The binding of one key parameter.
Vinculo Chave(const QString &parametro, int codigo);

} // namespace Gravacao
