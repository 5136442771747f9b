#pragma once
// The one connection and the one shared transaction of the program, on the
// Firebird client library's own API.
//
// - The database name is "/path/file.fdb" (embedded engine, in process) or
//   "host:/path/file.fdb" (a server); "user_name" and "password" are the
//   connection parameters.
// - The shared transaction is read committed with record versions, so a
//   reader sees the latest committed rows of other desks and a writer never
//   meets an update conflict only because another desk committed meanwhile.
// - Statements open the connection and start the transaction on demand.
// - Commit() ends the transaction and closes every open record set on it;
//   a window that shows rows opens its query again after a write.
// - A read that has fetched all its rows ends the server transaction when
//   nothing is waiting to be committed, so no transaction stays open while
//   the clerk only looks at the screen; the record sets keep their rows.
//   (With nothing waiting, a record set reads in a read-only snapshot of
//   its own, kept only while it has text BLOBs not yet read: LeitorMemos.)
// - A connection found lost is dropped; the next statement reopens it. A
//   statement of Query that meets the loss while no write waits for its
//   commit runs again at once on a new connection (nothing was lost);
//   otherwise it reports the loss (ComConexaoRefeita says why).
// - Rollback() undoes what the transaction wrote; the handler guard uses it
//   so that a handler that fails after a write leaves nothing pending for a
//   later commit to save.
// - Text travels in WIN1252, the database's own character set, converted by
//   the program: the server then converts no column of any row, and text
//   BLOBs come as the stored ones, not as converted copies made per row
//   (the register of 200,000 death records, BLOBs unread: 3 s, against
//   17 s in UTF8). A character the code page cannot hold is refused before
//   it is sent.

#include "data/DbError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <vector>

class Query;
namespace Firebird {
class IAttachment;
class ITransaction;
}

// The client library's handle type (FB_API_HANDLE on 64-bit systems).
using FbHandle = unsigned int;

// A database name in its two parts: the server ("host", or "host/port") and
// the path on that server's machine. An embedded name has no server; a
// one-letter prefix ("C:\\...") is a drive letter, not a server.
struct PartesNomeBanco {
    QString servidor;
    QString caminho;
    bool NoServidor() const { return !servidor.isEmpty(); }
};
PartesNomeBanco SeparaNomeBanco(const QString &nome);

class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void SetDatabaseName(const QString &nome) { nome_ = nome; }
    QString DatabaseName() const { return nome_; }
    void SetUserName(const QString &usuario) { usuario_ = usuario; }
    void SetPassword(const QString &senha) { senha_ = senha; }
    QString UserName() const { return usuario_; }

    void Open();
    // Runs after every successful Open, the reopening after a lost
    // connection included (session settings that must survive it).
    void SetAoConectar(std::function<void(Database &)> f) { aoConectar_ = std::move(f); }
    // Ends the transaction by its default action (a commit), closes every
    // open record set and detaches. Never raises: closing a lost connection
    // only forgets it.
    void Close();
    bool Connected() const { return db_ != 0; }

    void StartTransaction();
    void Commit();
    // Ends the transaction undoing its writes, and closes every open record
    // set as Commit() does (rows read after a write may show it). On a lost
    // connection the server has dropped the work already: nothing to raise.
    void Rollback();
    bool InTransaction() const { return tr_ != 0; }
    // Writes made in the transaction and not committed yet: reads must see
    // them, so they run in the shared transaction.
    bool EscritaPendente() const { return tr_ != 0 && sujo_; }
    // Rolls back every connection of the program that has writes pending;
    // the others, and their record sets, are left as they are. Never raises:
    // a connection whose rollback fails is dropped, which loses the work
    // just as well.
    static void DesfazEscritasPendentes();
    // Whether a statement that finds this connection lost may run again on
    // a new one: only when no write waits for its commit, and not while the
    // connection is being set up (SetAoConectar), where running again would
    // reconnect inside the reconnection.
    bool PodeRefazerConexao() const { return db_ != 0 && !EscritaPendente() && !conectando_; }

    // Runs a statement that needs no parameters and returns no rows, in the
    // shared transaction, and commits it (schema scripts, SET GENERATOR...).
    void ExecuteImmediate(const QString &sql);

    // Sets the client library up now rather than at the first connection.
    // The first call that reaches the library (a failed attach included)
    // installs its own handlers for SIGINT and SIGTERM, once per process,
    // keeping any handler installed before and calling it along. Its
    // handler never ends the program: it asks the engine to shut down,
    // which is refused while a connection is open and done when none is,
    // after which every new connection fails with "connection shutdown". A
    // program that handles the two signals itself calls this first and
    // installs its own handlers after, which replace the library's.
    static void IniciaCliente();

    // Firebird 3.0.11, the engine of Debian 12, reads errno after an fstat()
    // that succeeded when it opens its shared-memory files, and loops for
    // ever while errno says EINTR (FirebirdSQL/firebird#8416, mended in
    // 3.0.13). An EINTR left over from anything the program did before (a
    // signal that woke the event loop is enough) then hangs the last detach
    // of a database. Every call that may open or close the engine's files
    // (attach, detach, create, drop, the service manager) clears it first.
    static void EsqueceErrno();

    // Creates a new database file (embedded path or host:path) with the
    // given character set, and leaves it closed.
    static void CreateDatabase(const QString &nome, const QString &usuario,
                               const QString &senha,
                               const QString &charset = QStringLiteral("WIN1252"));
    // Removes the database this object is connected to (a half-made one);
    // the work of the open transaction is dropped with it.
    void DropDatabase();

    // Raw handles for Query. Both ensure the connection (and transaction).
    FbHandle *HandleBanco();
    FbHandle *HandleTransacao();
    // The same connection through the client library's interface API
    // (what a long read fetches with). It is ended with the handle: never
    // release it.
    Firebird::IAttachment *Anexo();
    unsigned Geracao() const { return geracao_; }

    // Query bookkeeping.
    void Registra(Query *q);
    void Desregistra(Query *q);
    void MarcaEscrita() { sujo_ = true; }
    void LeituraConcluida();
    void FalhaComando();

    // Raises the DbError of a status vector; drops the connection first when
    // the vector says it was lost.
    [[noreturn]] void Falha(const intptr_t *status);
    static DbError ErroDe(const intptr_t *status);
    // Text in the connection's character set; a character it cannot hold
    // raises a DbError that names it and `origem` (a parameter, a statement).
    static QByteArray Codifica(QStringView texto, const QString &origem);

private:
    void Descarta();
    void FechaConsultas();
    void EncerraTransacaoServidor();

    QString nome_;
    QString usuario_;
    QString senha_;
    FbHandle db_ = 0;
    Firebird::IAttachment *anexo_ = nullptr;
    FbHandle tr_ = 0;
    bool sujo_ = false;
    bool conectando_ = false;
    unsigned geracao_ = 1;
    std::vector<Query *> consultas_;
    std::function<void(Database &)> aoConectar_;
};
