#pragma once
// A statement prepared on the connection, its parameters bound, and run:
// over the client library's two APIs (the descriptor areas of the classic
// one for writes and for reads in the shared transaction, the interface
// API's cursor for reads in a record set's own snapshot, where a row comes
// as one message read in place), and the rerun of a statement that finds
// its connection lost. Query drives it; nothing above the data layer sees
// a handle.

#include "data/Database.h"
#include "data/LinhasGuardadas.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class LeitorMemos;
class Parametros;

// A connection can be lost while the desk is idle (the server restarted,
// an administrator ended it) and is only found lost by the next statement.
// When the transaction had no write waiting for its commit, nothing went
// with the connection: the statement runs once more on a new one, and the
// clerk's next action simply works. With a write waiting, that write is
// gone (the server undoes it), so the loss is reported and the handler
// stops; the statement after it reconnects. A write sent on the lost
// connection was never committed, so running it again stores it once.
void ComConexaoRefeita(Database &db, const std::function<void()> &comando);

class ComandoPreparado {
public:
    explicit ComandoPreparado(Database &db);
    ~ComandoPreparado();
    ComandoPreparado(const ComandoPreparado &) = delete;
    ComandoPreparado &operator=(const ComandoPreparado &) = delete;

    // Prepares `textoSql` ('?' for each parameter) in `transacao`, one of
    // the connection of this generation, unless it is prepared on this
    // connection already; true when it was prepared now (its columns are
    // then described anew).
    bool Prepara(const QString &textoSql, FbHandle *transacao);
    // Frees the preparation (a new text, or the query goes).
    void Libera();
    const std::vector<ColunaResultado> &Colunas() const { return colunas_; }
    // The most characters a text parameter takes at '?' position i, as the
    // server describes the place; -1 when it has no fixed width.
    int LarguraEntrada(qsizetype i) const;
    // The server's access plan ("PLAN ..."), empty when nothing is prepared.
    QString Plano();

    // Binds the parameters' values (a text bound to a BLOB is written as a
    // new BLOB in `transacao` first).
    void Vincula(const Parametros &parametros, FbHandle *transacao);

    // Runs a write (or a select whose rows are not wanted) in the shared
    // transaction; the rows it changed.
    qint64 Executa(FbHandle *transacao);
    // Runs the select in the shared transaction and keeps its rows, reading
    // their BLOBs at once into `memos` (keys row * columns + column).
    void LeLinhas(FbHandle *transacao, LinhasGuardadas &linhas, LeitorMemos &memos);
    // Runs the select in a record set's own snapshot and keeps its rows;
    // their BLOBs are left to be read when asked.
    void LeLinhasOo(Firebird::ITransaction *t, LinhasGuardadas &linhas);
    // Closes the statement's cursor after a failed read in the shared
    // transaction.
    void FechaCursor();

private:
    struct Preparado;
    Database &db_;
    std::unique_ptr<Preparado> prep_;
    std::vector<ColunaResultado> colunas_;
};
