#pragma once
// Backups and restores of the whole database through the engine's service
// manager (the server's for "host:/path", the embedded engine's for a plain
// path), streamed between the service and a file of this machine: the
// backup comes to the program through the service's standard output and the
// program writes it, the restore goes from the program's file to the
// service's standard input. The file is then where the clerk chose it, on
// the desk, written with the desk user's rights, whatever machine the
// server is.
//
// Every operation here is synchronous and follows an Acompanhamento, which
// another thread (a window's timer, TarefaServico) reads and through which
// it asks for a cancel. Failures raise DbError; a cancel raises
// OperacaoCancelada.

#include "data/DbError.h"

class Database;

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The database, and who logs in to its service: the server decides whether
// that user may back up or restore (owner or administrator).
struct AcessoBanco {
    QString nome;
    QString usuario;
    QString senha;
    // Points a connection at this database, as this user.
    void Configura(Database &db) const;
};

// Shared between the thread that works and the one that shows it.
class Acompanhamento {
public:
    // The worker: a line of the service's own output or of a step.
    void Linha(const QString &linha);
    // The window: the lines written since the last call.
    QStringList TomaLinhas();

    // Bytes of the backup written to its file so far, and bytes read from
    // a file to restore it (a verification, an examination, a restore).
    std::atomic<qint64> bytes{0};
    std::atomic<qint64> lidos{0};
    // Asked by the window; the worker stops at its next read.
    std::atomic<bool> cancelar{false};
    // Cleared by the worker for a step that must run to its end (putting a
    // database back); the window then stops offering a cancel.
    std::atomic<bool> cancelavel{true};
    bool Cancelado() const { return cancelar && cancelavel; }

private:
    std::mutex mutex_;
    QStringList linhas_;
};

// Raised when an operation stopped because a cancel was asked.
struct OperacaoCancelada {};

// Rows per stored table, in the schema's order. The two views of the schema
// (obitos_lcodigo, ativos) hold nothing of their own and are not counted;
// ativos lists the desks now connected, which a backup cannot hold.
struct ContagemTabelas {
    QList<QPair<QString, qint64>> linhas;
    bool operator==(const ContagemTabelas &o) const { return linhas == o.linhas; }
    bool operator!=(const ContagemTabelas &o) const { return !(*this == o); }
    // "Óbitos: 500", "Cartas de posse: 100", ... one table per line, as a
    // clerk names them.
    QString Texto() const;
};

// The stored tables, in the order they are counted.
const QStringList &TabelasContadas();

// Counts the stored tables of a database, in one snapshot.
ContagemTabelas ContaTabelas(const AcessoBanco &banco);

// --- The streams ---------------------------------------------------------

// Streams a backup of `banco` into `arquivo`. The bytes go to a temporary
// file beside it ("<arquivo>.XXXXXX.parcial"), flushed to the disk, and take
// the name `arquivo` (replacing an earlier file in one step) only once the
// service has reported success, the file is complete and, with `verificar`,
// a trial restore of it gave the same counts as the live database. Any
// failure or cancel removes the temporary file and leaves an earlier
// `arquivo` as it was. Returns the counts of the backup when verified.
struct ResultadoCopia {
    QString arquivo;
    qint64 bytes = 0;
    // Present when verified: the counts the trial restore found.
    std::optional<ContagemTabelas> verificada;
};
ResultadoCopia EfetuaCopia(const AcessoBanco &banco, const QString &arquivo, bool verificar,
                           Acompanhamento &acomp);

// Restores the backup file `arquivo` (of this machine) into the database
// named `destino` (on the server of `banco`, or embedded), creating it, or
// replacing it with `substitui`.
void RestauraArquivo(const AcessoBanco &banco, const QString &arquivo, const QString &destino,
                     bool substitui, Acompanhamento &acomp);

// What a backup file holds: a trial restore into a scratch database (in the
// live database's folder on its server; in the temporary folder for an
// embedded one), counted and dropped. Raises DbError when the file cannot
// be restored (truncated, corrupt, not a backup).
struct ConteudoCopia {
    // The time the backup was written, as its header says (the server's
    // clock); invalid when the header does not say.
    QDateTime gravadaEm;
    ContagemTabelas contagens;
};
ConteudoCopia ExaminaCopia(const AcessoBanco &banco, const QString &arquivo, Acompanhamento &acomp);

// The time written in a backup file's header, or an invalid one.
QDateTime DataDaCopia(const QString &arquivo);

// --- Keeping other desks out ---------------------------------------------

// Shuts the database down to a single attachment of its owner or an
// administrator (the service's), cutting any other at once.
void DesligaBanco(const AcessoBanco &banco);
// Brings it back online; a database already online is left as it is.
void ReligaBanco(const AcessoBanco &banco);

// --- The restore, whole --------------------------------------------------

// Puts the backup `arquivo` back as the database of `banco`, so that the
// office is never left without a database:
// 1. the file is examined (unless `esperado` says what it holds already);
// 2. a verified backup of the current database is made in `pastaSeguranca`
//    (kiro-antes-da-restauracao-AAAAMMDD-HHMM.gbk); if it fails, nothing
//    has changed and DbError is raised;
// 3. the database is shut down, the file restored over it, and it is
//    brought back online, also on failure;
// 4. when the restore fails or its counts differ from the file's, the
//    safety backup is restored and DbError says so.
// The caller closes its own connections first and has checked that no
// other desk is connected.
struct ResultadoRestauracao {
    ContagemTabelas contagens;
    QString copiaAnterior;
};
ResultadoRestauracao RestauraCopia(const AcessoBanco &banco, const QString &arquivo,
                                   const QString &pastaSeguranca,
                                   const std::optional<ConteudoCopia> &esperado,
                                   Acompanhamento &acomp, const QDateTime &agora = QDateTime::currentDateTime());

// --- Names and folders ----------------------------------------------------

// "kiro-AAAAMMDD-HHMM.gbk" (prefix "kiro"), the name of a backup kept with
// earlier ones.
QString NomeDatado(const QString &prefixo, const QDateTime &quando);
// Removes all but the `manter` newest "<prefixo>-AAAAMMDD-HHMM.gbk" of
// `pasta` (by the date in the name); other files are never touched.
// Returns the names removed.
QStringList MantemRecentes(const QString &pasta, const QString &prefixo, int manter);

// --- Progress in the clerk's words -----------------------------------------

// Turns the lines of an Acompanhamento into what a clerk reads: the steps
// of this program as they are; of the service's own output ("gbak:
// restoring data for table OBITOS", in English) only the tables and their
// counts, in Portuguese, with the verb of the step under way ("Conferindo a
// tabela OBITOS…" while a backup is verified, "Restaurando a tabela
// OBITOS…" in a restore); the rest of the service's output says nothing to
// a clerk and gives no line. The raw lines stay for the details.
class ProgressoLegivel {
public:
    QStringList Traduz(const QString &linha);

private:
    QString verbo_ = QStringLiteral("Restaurando");
};

// --- Following from a window ----------------------------------------------

// Runs one of the operations above on a thread of its own, so that a
// window follows it from a timer without ever blocking.
class TarefaServico {
public:
    explicit TarefaServico(std::function<void(Acompanhamento &)> trabalho);
    // A task still running is asked to cancel and waited for.
    ~TarefaServico();
    TarefaServico(const TarefaServico &) = delete;
    TarefaServico &operator=(const TarefaServico &) = delete;

    Acompanhamento &Progresso() { return acomp_; }
    void Cancela() { acomp_.cancelar = true; }
    bool Terminada() const { return terminada_; }
    // Once ended: why it failed (none when it succeeded or was cancelled).
    const std::optional<DbError> &Erro() const { return erro_; }
    bool Cancelada() const { return cancelada_; }

private:
    Acompanhamento acomp_;
    std::optional<DbError> erro_;
    bool cancelada_ = false;
    std::atomic<bool> terminada_{false};
    std::thread thread_;
};
