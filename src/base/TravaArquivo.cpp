#include "base/TravaArquivo.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
std::atomic<int> g_abandono{20000};

QString TextoErro(int erro)
{
    return qt_error_string(erro);
}

QByteArray Marca()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

// Machine, process and a mark no other lock shares.
QByteArray ConteudoNovo()
{
    return QSysInfo::machineHostName().toUtf8() + '\n' + QByteArray::number(qint64(::getpid())) + '\n'
        + Marca() + '\n';
}

// Who holds a lock, for the message when it cannot be taken over.
QString Dono(const QByteArray &conteudo)
{
    const QList<QByteArray> linhas = conteudo.split('\n');
    if (linhas.size() < 2 || linhas[0].isEmpty())
        return QStringLiteral("outra mesa");
    return QStringLiteral("%1 (processo %2)").arg(QString::fromUtf8(linhas[0]), QString::fromUtf8(linhas[1]));
}

// A lock written by a process of this machine that no longer runs.
bool DonoDestaMaquinaAcabou(const QByteArray &conteudo)
{
    const QList<QByteArray> linhas = conteudo.split('\n');
    if (linhas.size() < 3 || linhas[0] != QSysInfo::machineHostName().toUtf8())
        return false;
    bool ok = false;
    const qint64 pid = linhas[1].toLongLong(&ok);
    return ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// A lock's content; none when it cannot be opened, with the system's
// reason in `erro` (ENOENT: released meanwhile).
std::optional<QByteArray> Le(const QString &caminho, int *erro = nullptr)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (erro)
            *erro = errno;
        return std::nullopt;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (erro)
            *erro = EIO;
        return std::nullopt;
    }
    return f.readAll();
}

// Moves the abandoned lock aside under a name of its own, so that of two
// desks taking the same lock over only one removes it. When what was moved
// is not the lock judged abandoned (another desk took it over just before
// and made its own), that lock is put back.
ResultadoArquivo RemoveAbandonada(const QString &arquivo, const QString &trava, const QByteArray &visto)
{
    const QString aparte = trava + QStringLiteral(".abandonada-") + QString::fromLatin1(Marca());
    if (::rename(QFile::encodeName(trava).constData(), QFile::encodeName(aparte).constData()) != 0) {
        if (errno == ENOENT)
            return ResultadoArquivo::Feito();
        return ResultadoArquivo::Falha(
            arquivo, QStringLiteral("a trava \"%1\", deixada por %2, não pôde ser removida (%3); "
                                    "se nenhuma mesa estiver alterando usuários, apague-a")
                         .arg(trava, Dono(visto), TextoErro(errno)));
    }
    if (Le(aparte).value_or(QByteArray()) != visto)
        (void)::link(QFile::encodeName(aparte).constData(), QFile::encodeName(trava).constData());
    ::unlink(QFile::encodeName(aparte).constData());
    return ResultadoArquivo::Feito();
}
} // namespace

int TravaArquivo::TempoAbandono()
{
    return g_abandono.load();
}

void TravaArquivo::DefineTempoAbandono(int milissegundos)
{
    g_abandono = milissegundos;
}

LeituraArquivo<TravaArquivo> TravaArquivo::Toma(const QString &arquivo)
{
    const QString trava = CaminhoTrava(arquivo);
    const QByteArray nome = QFile::encodeName(trava);
    const QByteArray meu = ConteudoNovo();
    QByteArray visto;        // the other desk's lock as last read
    QElapsedTimer parado;    // since when it has stood unchanged
    for (;;) {
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
        if (fd >= 0) {
            const bool escrito = ::write(fd, meu.constData(), size_t(meu.size())) == meu.size();
            const int erro = errno;
            if (::close(fd) != 0 || !escrito) {
                ::unlink(nome.constData());
                return ResultadoArquivo::Falha(arquivo, TextoErro(escrito ? errno : erro));
            }
            return TravaArquivo(trava, meu);
        }
        if (errno != EEXIST)
            return ResultadoArquivo::Falha(arquivo, TextoErro(errno));
        int erroLeitura = 0;
        const std::optional<QByteArray> dele = Le(trava, &erroLeitura);
        if (!dele) {
            // Released between the two calls: try again. Asking whether it
            // exists afterwards would take a lock made just after the
            // release for one this desk may not read.
            if (erroLeitura == ENOENT)
                continue;
            return ResultadoArquivo::Falha(
                arquivo, QStringLiteral("a trava \"%1\" não pode ser lida").arg(trava));
        }
        if (!parado.isValid() || *dele != visto) {
            visto = *dele;
            parado.start();
        }
        if (DonoDestaMaquinaAcabou(visto) || parado.elapsed() >= TempoAbandono()) {
            if (ResultadoArquivo r = RemoveAbandonada(arquivo, trava, visto); r.Falhou())
                return r;
            parado.invalidate();
            continue;
        }
        QThread::msleep(20);
    }
}

TravaArquivo::TravaArquivo(TravaArquivo &&outra) noexcept
    : caminho_(std::move(outra.caminho_)), conteudo_(std::move(outra.conteudo_))
{
    outra.caminho_.clear();
}

TravaArquivo::~TravaArquivo()
{
    // Another desk may have taken a lock held too long over: its lock stays.
    if (!caminho_.isEmpty() && Le(caminho_) == conteudo_)
        ::unlink(QFile::encodeName(caminho_).constData());
}
