#pragma once
// An exclusive lock on a file that several desks share through a network
// folder: while one desk holds it, the others wait before they read the file
// to change it.
//
// The lock is a file of its own beside the shared one (its name plus
// ".trava"), made with O_CREAT|O_EXCL. That create is atomic on the server
// on NFS (version 3 on) and SMB/CIFS alike and needs no lock daemon, where
// fcntl/flock locks depend on the mount (lockd and statd for NFSv3, locks
// that CIFS may keep local to the client). A lock on the shared file itself
// would not hold anyway: each save writes a new file and renames it over the
// old one, so the next desk would lock the new file while the old one is
// still locked.
//
// A lock file outlives a desk that crashed while holding it. It holds the
// machine's name, the process id and a random mark: a lock of this machine
// whose process is gone is taken over at once; any other is taken over once
// the same lock has stood unchanged for TempoAbandono() of this desk's own
// clock (clocks of desks and server need not agree).

#include "base/ResultadoArquivo.h"

#include <QByteArray>
#include <QString>

#include <utility>

class TravaArquivo {
public:
    // Takes the lock on arquivo, waiting while another desk holds it. Fails
    // (the lock file named, with the system's reason) when the lock file
    // cannot be made, or an abandoned one cannot be removed.
    static LeituraArquivo<TravaArquivo> Toma(const QString &arquivo);

    TravaArquivo(TravaArquivo &&outra) noexcept;
    TravaArquivo &operator=(TravaArquivo &&) = delete;
    TravaArquivo(const TravaArquivo &) = delete;
    ~TravaArquivo();   // removes the lock file, when it is still this one's

    static QString CaminhoTrava(const QString &arquivo) { return arquivo + QStringLiteral(".trava"); }

    // How long a lock of another machine may stand before it counts as
    // abandoned. A save holds it for well under a second.
    static int TempoAbandono();
    // Tests shorten it; zero takes over any lock found.
    static void DefineTempoAbandono(int milissegundos);

private:
    TravaArquivo(QString caminho, QByteArray conteudo)
        : caminho_(std::move(caminho)), conteudo_(std::move(conteudo))
    {
    }
    QString caminho_;
    QByteArray conteudo_;   // what this lock wrote, to know it is still this one
};
