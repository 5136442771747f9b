/*
 * Runs the save protocol for one statement: Prepara resets the shared query and loads the lines,
 * the Vinculo binds the parameters, the statement runs, and the transaction is committed. A
 * TextoLongo thrown while binding becomes a result before anything is executed. In an insert, a
 * duplicate-key SQLCODE becomes JaCadastrado with no commit. In an update or delete, a zero row
 * count becomes NaoExisteMais after the commit.
 */
#include "records/Gravacao.h"

#include "data/Database.h"
#include "data/Query.h"

namespace Gravacao {
namespace {
Resultado Longo(const TextoLongo &e)
{
    Resultado r;
    r.desfecho = DesfechoGravacao::TextoLongo;
    r.coluna = e.coluna;
    r.tamanho = e.tamanho;
    r.largura = e.largura;
    return r;
}

void Prepara(Query &q, const QStringList &sql)
{
    // Closing first drops any result set still open on the shared query before its text is
    // replaced.
    q.Close();
    q.SetSQL(sql);
}
} // namespace

Resultado Insere(Database &db, Query &q, const QStringList &sql, const Vinculo &vincula)
{
    Prepara(q, sql);
    try {
        vincula(q);
    } catch (const TextoLongo &e) {
        return Longo(e);
    }
    try {
        q.ExecSQL();
    } catch (const DbError &e) {
        // Another desk stored the key after any check: the key refuses it.
        if (e.SqlCode() != kChaveDuplicada)
            throw;
        q.Close();
        Resultado r;
        r.desfecho = DesfechoGravacao::JaCadastrado;
        // The error is copied into the result so a caller can rethrow it later, as the letter
        // service does on its last attempt.
        r.recusa = std::make_shared<const DbError>(e);
        return r;
    }
    db.Commit();
    return {};
}

Resultado Altera(Database &db, Query &q, const QStringList &sql, const Vinculo &vincula)
{
    Prepara(q, sql);
    try {
        vincula(q);
    } catch (const TextoLongo &e) {
        return Longo(e);
    }
    q.ExecSQL();
    // Another desk may have deleted the record since it was shown.
    const bool mudou = q.RowsAffected() > 0;
    // The commit runs even when no row changed, so the transaction is never left open.
    db.Commit();
    Resultado r;
    if (!mudou)
        r.desfecho = DesfechoGravacao::NaoExisteMais;
    return r;
}

Vinculo Chave(const QString &parametro, int codigo)
{
    return [parametro, codigo](Query &q) { q.ParamByName(parametro).AsInteger(codigo); };
}

} // namespace Gravacao

QString TextoCitacao(const Citacao &c)
{
    return QStringLiteral("Este registro está vinculado ao registro de óbito: \n\n%1 - %2\n\n"
                          "Não é possível excluir.")
        .arg(QString::number(c.codigo), c.nome);
}
