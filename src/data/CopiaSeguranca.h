#pragma once
// A backup of the whole database through the backup service of the Firebird
// engine: the server's own for a database on a server (the file is then
// written by the server, on its machine, with its rights), the embedded
// engine's in this process for an embedded database.
//
//   CopiaSeguranca copia(nomeBanco, usuario, senha);
//   copia.Inicia(QStringLiteral("/pasta/kiro.gbk"));
//   // from a timer, until copia.Terminada():
//   linhas << copia.Acompanha();
//
// The service runs by itself; a thread of this object waits for its verbose
// lines, so that a window can follow it from a timer without ever blocking.
// The file is written under a temporary name beside the final one, which it
// replaces only once the service has succeeded: a backup that fails or is
// cancelled leaves an earlier file as it was.

#include "data/Database.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class CopiaSeguranca {
public:
    enum class Fim { EmAndamento, Concluida, Falhou, Cancelada };

    // The database name as the connection takes it ("/path" or
    // "host:/path") and the database user and password that log in to the
    // service: the server decides whether that user may back up.
    CopiaSeguranca(const QString &nomeBanco, const QString &usuario, const QString &senha);
    // A backup still running is stopped first.
    ~CopiaSeguranca();
    CopiaSeguranca(const CopiaSeguranca &) = delete;
    CopiaSeguranca &operator=(const CopiaSeguranca &) = delete;

    // Attaches to the service and starts the backup into `arquivo`, a path
    // on the machine of the database's server. Raises DbError when the
    // database or the service cannot be reached or refuses the user; what
    // the server meets later (a folder it cannot write to, a full disk)
    // comes at the end, through Erro().
    void Inicia(const QString &arquivo);

    // Never waits: the lines the service wrote since the last call. Once the
    // service has ended, the file has taken its place (Concluida) or the
    // partial file is gone (Falhou, Cancelada), and Terminada() is true.
    QStringList Acompanha();
    bool Terminada() const { return fim_ != Fim::EmAndamento; }
    Fim Estado() const { return fim_; }
    // Why the backup failed: the server's own error, or why the finished
    // file could not take the place of the earlier one.
    const DbError &Erro() const { return *erro_; }

    // Asks the server to stop the backup (its attachment to the database is
    // cut, which ends the service with an error). Acompanha() goes on until
    // the service has ended and then reports Cancelada, whatever the service
    // said. Raises DbError when the database cannot be reached to ask.
    //
    // Only this backup's attachment is cut. It is the one that names no
    // client process (as no connection of the program or of another client
    // program does) made since the backup started, and, on a server, whose
    // network address is that of this object's connection to the service:
    // another desk's backup comes from another address, so it cannot be
    // taken for this one. Embedded, no other process can reach the
    // database at all. When the address the server sees is not one of this
    // process (an address translation between desk and server), or several
    // attachments fit, nothing is cut: the backup runs to its end and is
    // then discarded.
    void Cancela();

    QString Arquivo() const { return arquivo_; }
    // The name the service writes to until it has succeeded.
    static QString NomeParcial(const QString &arquivo);

private:
    void Le(FbHandle servico);
    void Interrompe();
    qint64 AnexoDoServico(Database &db) const;
    void Conclui();

    QString nome_;
    QString usuario_;
    QString senha_;
    QString arquivo_;
    qint64 conexaoAntes_ = 0;
    // The local ends ("address/port", as the server writes a client's) of
    // the connections that attaching to the service opened; none embedded.
    QSet<QString> enderecosServico_;
    // The service's attachment to the database, once told apart; and
    // whether it has been cut.
    qint64 anexoServico_ = 0;
    bool cortado_ = false;
    // The service has written a line, so it is attached to the database: an
    // attachment not found then will not be found later either.
    bool viuLinha_ = false;
    bool desistiu_ = false;
    Fim fim_ = Fim::EmAndamento;
    std::optional<DbError> erro_;
    bool cancelada_ = false;
    QElapsedTimer ultimaInterrupcao_;

    // Shared with the reading thread.
    std::mutex mutex_;
    QStringList linhas_;
    bool servicoTerminou_ = false;
    std::optional<DbError> erroServico_;
    std::atomic<bool> abandona_{false};
    std::thread leitor_;
};
