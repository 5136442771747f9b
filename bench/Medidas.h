#pragma once
// What the benchmark programs share: clock and processor time, the peak
// memory, the engine's own time for a statement through isql-fb, and the
// large death register made once by kiro-db and kept under the build
// folder. Header only: every bench/*.cpp is a program of its own.
//
//   const QString arquivo = BancoDePesquisa(200000);   // made on first use
//   ZeraPico(); ... ; PicoMb();
//   const TempoMotor m = MedeMotor(arquivo, "SELECT * FROM obitos ORDER BY obi_nome", 5);
//
// One engine instance holds a file: close every Database on the file before
// asking isql-fb for the engine's time.

#include "data/Database.h"
#include "data/Query.h"
#include "data/StatusFb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace bench {

inline QTextStream &Saida()
{
    static QTextStream s(stdout);
    return s;
}

inline const QString kUsuario = QStringLiteral("SYSDBA");
inline const QString kSenha = QStringLiteral("masterkey");

struct Tempos {
    double melhor = 0;
    double mediana = 0;
};

inline Tempos Resume(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return Tempos{v.front(), v[v.size() / 2]};
}

inline QString Ms(double s)
{
    return QString::number(s * 1000.0, 'f', 1) + QStringLiteral(" ms");
}

// Processor seconds (user and system) of this process, or of its children
// that have ended. On a machine shared with other work they vary less than
// the clock does.
inline double Cpu(int quem = RUSAGE_SELF)
{
    rusage u{};
    getrusage(quem, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
        + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A value of /proc/self/status in kB ("VmHWM:", "VmRSS:").
inline long VmKb(const char *chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(chave))
            return linha.mid(qstrlen(chave)).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Resets the peak (VmHWM) to the present resident size, so that what came
// before (making the database, earlier cases) does not count.
inline void ZeraPico()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

inline double PicoMb()
{
    return double(VmKb("VmHWM:")) / 1024.0;
}

inline void Conecta(Database &db, const QString &arquivo)
{
    db.SetDatabaseName(arquivo);
    db.SetUserName(kUsuario);
    db.SetPassword(kSenha);
}

inline int ContaObitos(const QString &arquivo)
{
    Database db;
    Conecta(db, arquivo);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM obitos"));
    q.Open();
    return q.Fields(0).AsInteger();
}

inline void Roda(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s %s failed", qPrintable(programa), qPrintable(args.join(u' ')));
}

// The register of `obitos` death records (and `cartas` possession letters)
// that `kiro-db fill` makes, kept as build/bench/pesquisa-<obitos>.fdb
// beside the benchmark programs, so that only the first run pays for it. A
// file that does not open or holds another count is made again.
inline QString BancoDePesquisa(int obitos, int cartas = 20000)
{
    const QString dirProgramas = QCoreApplication::applicationDirPath();
    const QString pasta = dirProgramas + QStringLiteral("/bench");
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QStringLiteral("/pesquisa-%1.fdb").arg(obitos);
    if (QFileInfo::exists(arquivo)) {
        try {
            if (ContaObitos(arquivo) == obitos)
                return arquivo;
        } catch (const DbError &e) {
            Saida() << "Banco em cache inutilizável (" << e.Mensagem() << "), refazendo\n";
        }
        QFile::remove(arquivo);
    }
    // Made under another name and renamed when complete: an interrupted
    // fill leaves no file that looks finished.
    const QString parcial = arquivo + QStringLiteral(".parcial");
    QFile::remove(parcial);
    const QString kiroDb = dirProgramas + QStringLiteral("/kiro-db");
    Saida() << "Criando " << arquivo << " com kiro-db (" << obitos << " óbitos)...\n";
    Saida().flush();
    QElapsedTimer t;
    t.start();
    Roda(kiroDb, {QStringLiteral("create"), parcial});
    // A scratch file: synchronous page writes would only time the disk.
    Roda(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), parcial});
    Roda(kiroDb, {QStringLiteral("fill"), parcial, QStringLiteral("--obitos"),
                  QString::number(obitos), QStringLiteral("--cartas"), QString::number(cartas)});
    if (!QFile::rename(parcial, arquivo))
        qFatal("cannot rename %s", qPrintable(parcial));
    Saida() << "Banco criado em " << QString::number(double(t.elapsed()) / 1000.0, 'f', 1)
            << " s\n";
    return arquivo;
}

// isql-fb on a script; seconds of the whole process (clock and processor)
// and its output.
struct Isql {
    double segundos = 0;
    double cpu = 0;
    QString saida;
};

inline Isql RodaIsql(const QString &arquivo, const QString &comandos)
{
    static QTemporaryDir pasta;
    const QString script = pasta.filePath(QStringLiteral("isql.sql"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(script));
    f.write(comandos.toUtf8());
    f.close();
    QProcess p;
    const double cpu0 = Cpu(RUSAGE_CHILDREN);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("isql-fb"),
            {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
             QStringLiteral("-user"), kUsuario, QStringLiteral("-password"), kSenha,
             QStringLiteral("-i"), script, arquivo});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        qFatal("isql-fb failed: %s", p.readAllStandardError().constData());
    Isql r;
    r.segundos = double(t.nsecsElapsed()) / 1e9;
    r.cpu = Cpu(RUSAGE_CHILDREN) - cpu0;
    r.saida = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

// The engine's own time for the rows of a statement:
// `select count(*) from (<statement>)` through isql-fb, less isql-fb's start
// and attach (timed with a trivial statement), best and median of
// `repeticoes` runs, by the clock and in processor time; and the count it
// gave.
struct TempoMotor {
    Tempos tempo;
    Tempos cpu;
    qint64 linhas = -1;
};

inline Isql PartidaIsql(const QString &arquivo, int repeticoes)
{
    std::vector<double> v, c;
    for (int i = 0; i < repeticoes; ++i) {
        const Isql x = RodaIsql(arquivo, QStringLiteral("SELECT 1 FROM rdb$database;\n"));
        v.push_back(x.segundos);
        c.push_back(x.cpu);
    }
    return Isql{Resume(v).melhor, Resume(c).melhor, QString()};
}

// `bloco` is run as given (an EXECUTE BLOCK, say) instead of the count of
// a statement when not empty; it must print one number.
inline TempoMotor MedeMotor(const QString &arquivo, const QString &select, int repeticoes,
                            const QString &bloco = QString())
{
    static QHash<QString, Isql> partidas;
    if (!partidas.contains(arquivo))
        partidas.insert(arquivo, PartidaIsql(arquivo, repeticoes));
    const Isql partida = partidas.value(arquivo);
    const QString comandos = bloco.isEmpty()
        ? QStringLiteral("SET HEADING OFF;\nselect count(*) from (%1);\n").arg(select)
        : QStringLiteral("SET HEADING OFF;\nSET TERM ^ ;\n%1^\nSET TERM ; ^\n").arg(bloco);
    TempoMotor r;
    std::vector<double> v, c;
    for (int i = 0; i < repeticoes; ++i) {
        const Isql x = RodaIsql(arquivo, comandos);
        v.push_back(std::max(0.0, x.segundos - partida.segundos));
        c.push_back(std::max(0.0, x.cpu - partida.cpu));
        const auto m = QRegularExpression(QStringLiteral("(-?\\d+)")).match(x.saida);
        r.linhas = m.hasMatch() ? m.captured(1).toLongLong() : -1;
    }
    r.tempo = Resume(v);
    r.cpu = Resume(c);
    return r;
}

// The engine's own fetch of every row of `sql` (no parameters) through the
// client library's interface API, as Query fetches a long read, in a
// read-only snapshot on the given connection, with nothing kept: what no
// program that keeps the rows can go below. Against the engine's count it
// shows what the engine spends handing each row and column over; against
// the program's time, what the program spends on its own.
struct Piso {
    Tempos tempo;
    Tempos cpu;
    int linhas = 0;
};

inline Piso PisoInterface(Database &db, const QString &sql, int repeticoes)
{
    StatusFb st;
    auto confere = [&st] {
        if (st.Falhou()) {
            char texto[512];
            Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto,
                                                                                st.Ptr());
            qFatal("floor: %s", texto);
        }
    };
    Firebird::IAttachment *anexo = db.Anexo();
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_read};
    const QByteArray texto = sql.toLatin1();
    Piso r;
    std::vector<double> v, c;
    for (int i = 0; i < repeticoes; ++i) {
        const double cpu0 = Cpu();
        QElapsedTimer t;
        t.start();
        Firebird::ITransaction *tr = anexo->startTransaction(st.Ptr(), sizeof tpb, tpb);
        confere();
        Firebird::IStatement *s = anexo->prepare(st.Ptr(), tr, 0, texto.constData(), 3,
                                                 Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        confere();
        Firebird::IMessageMetadata *m = s->getOutputMetadata(st.Ptr());
        confere();
        std::vector<unsigned char> linha(m->getMessageLength(st.Ptr()));
        Firebird::IResultSet *cursor = s->openCursor(st.Ptr(), tr, nullptr, nullptr, m, 0);
        confere();
        int n = 0;
        while (cursor->fetchNext(st.Ptr(), linha.data()) == Firebird::IStatus::RESULT_OK)
            ++n;
        confere();
        cursor->close(st.Ptr());
        m->release();
        s->free(st.Ptr());
        tr->commit(st.Ptr());
        confere();
        v.push_back(double(t.nsecsElapsed()) / 1e9);
        c.push_back(Cpu() - cpu0);
        r.linhas = n;
    }
    r.tempo = Resume(v);
    r.cpu = Resume(c);
    return r;
}

// "--obitos N" and "--repeticoes R" from the command line, over the
// defaults given.
inline void LeArgumentos(const QStringList &args, int &obitos, int &repeticoes)
{
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--obitos"))
            obitos = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--repeticoes"))
            repeticoes = std::max(1, args[i + 1].toInt());
    }
}

} // namespace bench
