// The backup of a big register through the local server, streamed to this
// program and written by it (EfetuaCopia), with and without the
// verification, against gbak doing the same work in the same run: the
// backup streamed to its standard output, and that backup restored into a
// scratch database (what the verification does, less the counts). With the
// program's peak memory before and after each: streaming keeps it flat
// whatever the size of the register.
//
//   bench_copia [--obitos N] [--repeticoes R]
//
// The server is KIRO_TEST_SERVER (127.0.0.1 by default), SYSDBA with the
// password in KIRO_TEST_SERVER_PASSWORD or ISC_PASSWORD (scripts/firebird-server
// prints it). The register is build/bench/pesquisa-N.fdb, copied once into
// build/bench/servidor/, a folder the server may write to.
#include "Medidas.h"

#include "data/CopiaSeguranca.h"

#include <QDateTime>

using namespace bench;

namespace {
struct Servidor {
    QString host = qEnvironmentVariable("KIRO_TEST_SERVER", QStringLiteral("127.0.0.1"));
    QString senha = qEnvironmentVariable("KIRO_TEST_SERVER_PASSWORD", qEnvironmentVariable("ISC_PASSWORD"));
};

// The peak resident size of this process so far (never reset: ZeraPico
// would reset it too).
long MaxRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The register as the server sees it: a copy of the embedded one in a
// folder the server's system user may write to (its scratch databases go
// beside it), kept while it holds the same count.
QString BancoNoServidor(const Servidor &s, int obitos)
{
    const QString origem = BancoDePesquisa(obitos);
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/bench/servidor");
    QDir().mkpath(pasta);
    const QFileDevice::Permissions todos = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile::setPermissions(pasta, todos);
    const QString arquivo = pasta + QStringLiteral("/pesquisa-%1.fdb").arg(obitos);
    const QString nome = s.host + u':' + arquivo;
    if (QFileInfo::exists(arquivo)) {
        try {
            Database db;
            db.SetDatabaseName(nome);
            db.SetUserName(kUsuario);
            db.SetPassword(s.senha);
            Query q(db);
            q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM obitos"));
            q.Open();
            if (q.Fields(0).AsInteger() == obitos)
                return nome;
        } catch (const DbError &e) {
            Saida() << "Cópia no servidor inutilizável (" << e.Mensagem() << "), refazendo\n";
        }
        QFile::remove(arquivo);
    }
    if (!QFile::copy(origem, arquivo))
        qFatal("cannot copy %s", qPrintable(origem));
    QFile::setPermissions(arquivo, todos & ~(QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    return nome;
}

struct Medida {
    QString caso;
    Tempos relogio;
    double cpuPrograma = 0;  // this process, best run
    double cpuGbak = 0;      // the gbak processes, best run
    qint64 bytes = 0;
    long maxRssAntes = 0;    // ru_maxrss (kB) before the first run and after the last
    long maxRssDepois = 0;
};

template<typename F>
Medida Mede(const QString &caso, int repeticoes, F &&roda)
{
    Medida m;
    m.caso = caso;
    m.maxRssAntes = MaxRssKb();
    std::vector<double> relogio, cpu, filhos;
    for (int i = 0; i < repeticoes; ++i) {
        const double cpu0 = Cpu();
        const double filhos0 = Cpu(RUSAGE_CHILDREN);
        QElapsedTimer t;
        t.start();
        m.bytes = roda();
        relogio.push_back(double(t.nsecsElapsed()) / 1e9);
        cpu.push_back(Cpu() - cpu0);
        filhos.push_back(Cpu(RUSAGE_CHILDREN) - filhos0);
    }
    m.relogio = Resume(relogio);
    m.cpuPrograma = Resume(cpu).melhor;
    m.cpuGbak = Resume(filhos).melhor;
    m.maxRssDepois = MaxRssKb();
    return m;
}

void Gbak(const QStringList &args, const QString &entrada, const QString &saida)
{
    QProcess p;
    if (!entrada.isEmpty())
        p.setStandardInputFile(entrada);
    if (!saida.isEmpty())
        p.setStandardOutputFile(saida);
    p.setProcessChannelMode(saida.isEmpty() ? QProcess::ForwardedChannels : QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("gbak"), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("gbak %s failed", qPrintable(args.join(u' ')));
}

void Apaga(const AcessoBanco &b)
{
    Database db;
    db.SetDatabaseName(b.nome);
    db.SetUserName(b.usuario);
    db.SetPassword(b.senha);
    db.DropDatabase();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int obitos = 200000;
    int repeticoes = 1;
    LeArgumentos(app.arguments(), obitos, repeticoes);
    const Servidor servidor;
    if (servidor.senha.isEmpty())
        qFatal("set KIRO_TEST_SERVER_PASSWORD (scripts/firebird-server prints it)");
    const AcessoBanco banco{BancoNoServidor(servidor, obitos), kUsuario, servidor.senha};
    const QString caminho = SeparaNomeBanco(banco.nome).caminho;
    const QString pastaServidor = QFileInfo(caminho).absolutePath();
    QTemporaryDir saida;
    const QString servico = servidor.host + QStringLiteral(":service_mgr");
    const QStringList login{QStringLiteral("-user"), kUsuario, QStringLiteral("-password"), servidor.senha};
    const ContagemTabelas contagens = ContaTabelas(banco);

    std::vector<Medida> medidas;
    const QString nossa = saida.filePath(QStringLiteral("kiro.gbk"));
    medidas.push_back(Mede(QStringLiteral("EfetuaCopia"), repeticoes, [&] {
        Acompanhamento acomp;
        return EfetuaCopia(banco, nossa, false, acomp).bytes;
    }));
    medidas.push_back(Mede(QStringLiteral("EfetuaCopia verificada"), repeticoes, [&] {
        Acompanhamento acomp;
        const ResultadoCopia r = EfetuaCopia(banco, nossa, true, acomp);
        if (!r.verificada || *r.verificada != contagens)
            qFatal("the verified counts differ");
        return r.bytes;
    }));
    const QString deGbak = saida.filePath(QStringLiteral("gbak.gbk"));
    medidas.push_back(Mede(QStringLiteral("gbak -b -se ... stdout"), repeticoes, [&] {
        Gbak(QStringList{QStringLiteral("-b"), QStringLiteral("-se"), servico} + login
                 + QStringList{caminho, QStringLiteral("stdout")},
             QString(), deGbak);
        return QFileInfo(deGbak).size();
    }));
    const AcessoBanco rascunho{servidor.host + u':' + pastaServidor + QStringLiteral("/bench-rascunho.fdb"), kUsuario,
                               servidor.senha};
    medidas.push_back(Mede(QStringLiteral("gbak -b, então gbak -c"), repeticoes, [&] {
        Gbak(QStringList{QStringLiteral("-b"), QStringLiteral("-se"), servico} + login
                 + QStringList{caminho, QStringLiteral("stdout")},
             QString(), deGbak);
        Gbak(QStringList{QStringLiteral("-c"), QStringLiteral("-se"), servico} + login
                 + QStringList{QStringLiteral("stdin"), SeparaNomeBanco(rascunho.nome).caminho},
             deGbak, QString());
        Apaga(rascunho);
        return QFileInfo(deGbak).size();
    }));

    Saida() << "\n" << obitos << " óbitos no servidor " << servidor.host << ", " << repeticoes
            << (repeticoes == 1 ? " vez" : " vezes; melhor e mediana") << "\n"
            << contagens.Texto().replace(u'\n', QStringLiteral(", ")) << "\n\n";
    Saida() << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(QStringLiteral("caso"), -26)
                   .arg(QStringLiteral("relógio"), 16)
                   .arg(QStringLiteral("cpu programa"), 13)
                   .arg(QStringLiteral("cpu gbak"), 9)
                   .arg(QStringLiteral("arquivo MB"), 11)
                   .arg(QStringLiteral("ru_maxrss MB antes/depois"), 26);
    const auto mb = [](double kb) { return QString::number(kb / 1024.0, 'f', 1); };
    for (const Medida &m : medidas) {
        const QString relogio = repeticoes == 1
            ? QStringLiteral("%1 s").arg(m.relogio.melhor, 0, 'f', 1)
            : QStringLiteral("%1/%2 s").arg(m.relogio.melhor, 0, 'f', 1).arg(m.relogio.mediana, 0, 'f', 1);
        Saida() << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                       .arg(m.caso, -26)
                       .arg(relogio, 16)
                       .arg(QStringLiteral("%1 s").arg(m.cpuPrograma, 0, 'f', 1), 13)
                       .arg(QStringLiteral("%1 s").arg(m.cpuGbak, 0, 'f', 1), 9)
                       .arg(QString::number(double(m.bytes) / 1048576.0, 'f', 1), 11)
                       .arg(mb(double(m.maxRssAntes)) + u'/' + mb(double(m.maxRssDepois)), 26);
    }
    Saida() << "\nO servidor faz o trabalho do motor nos quatro casos; cpu programa e cpu gbak são\n"
               "o que o cliente gasta para receber e gravar (e, verificando, enviar) o arquivo.\n"
               "ru_maxrss: o pico de memória residente deste programa antes e depois de cada caso.\n";
    return 0;
}
