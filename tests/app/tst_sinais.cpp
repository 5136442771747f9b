// kill, Ctrl+C and a session that logs out end a running program as a close
// does, exit status 0. The program runs connected to its embedded database,
// which puts the engine's own handlers for both signals in place, and shows
// the login dialog when the signal arrives. In this process, the program's
// start sequence shows that the signals reach the event loop and leave the
// engine running, so the close can still write.
#include "BancoTeste.h"
#include "IniTeste.h"
#include "ProgramaTeste.h"
#include "base/Sinais.h"
#include "data/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// Whether process `pid` holds `arquivo` open: the embedded engine keeps the
// database file open while connected.
bool TemAberto(qint64 pid, const QString &arquivo)
{
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == alvo)
            return true;
    return false;
}

// The two signals as the data column "sinal".
void LinhasDeSinais()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}
} // namespace

class TestSinais : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void chegaAoLacoEPoupaOMotor_data();
    void chegaAoLacoEPoupaOMotor();
    void encerraEmOrdem_data();
    void encerraEmOrdem();

private:
    QList<int> recebidos_;
};

void TestSinais::initTestCase()
{
    // As the program starts, before anything else reaches the client library.
    Database::IniciaCliente();
    TrataSinaisDeEncerramento([this](int sinal) { recebidos_ << sinal; });
}

void TestSinais::chegaAoLacoEPoupaOMotor_data()
{
    LinhasDeSinais();
}

// The engine's own handler would shut the engine down when no connection
// is open (it refuses while one is), and the connection that the orderly end
// opens again for the exit row would be refused.
void TestSinais::chegaAoLacoEPoupaOMotor()
{
    QFETCH(int, sinal);
    const BancoTeste b = NovoBancoEmbarcado();
    recebidos_.clear();
    QCOMPARE(::raise(sinal), 0);
    QCOMPARE(recebidos_.size(), 0);   // not inside the signal handler
    QTRY_COMPARE(recebidos_, QList<int>{sinal});
    Database db;
    b.Configura(db);
    try {
        Query w(db);
        w.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo) VALUES (1)"));
        w.ExecSQL();
        db.Commit();
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.Mensagem()));
    }
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM carta_posse"));
    q.Open();
    QCOMPARE(q.Fields(0).AsInteger(), 1);
    db.Close();
}

void TestSinais::encerraEmOrdem_data()
{
    LinhasDeSinais();
}

void TestSinais::encerraEmOrdem()
{
    QFETCH(int, sinal);
    // The program in a folder of its own, with its kiro.ini.
    QTemporaryDir pasta;
    const QString kiro = CopiaDoPrograma(pasta);
    QVERIFY2(!kiro.isEmpty(), "the program is not built");
    const BancoTeste b = NovoBancoEmbarcado();
    QVERIFY(QFile::copy(EscreveIniTeste(b), pasta.filePath(QStringLiteral("kiro.ini"))));

    QProcess programa;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    // A desktop of its own: the one-copy check must not find another test's
    // program.
    amb.insert(QStringLiteral("DISPLAY"), QStringLiteral(":sinais-%1-%2")
                                              .arg(QCoreApplication::applicationPid())
                                              .arg(sinal));
    programa.setProcessEnvironment(amb);
    programa.setProcessChannelMode(QProcess::ForwardedChannels);
    programa.start(kiro, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(programa.waitForStarted());
    const auto mata = qScopeGuard([&] {
        if (programa.state() != QProcess::NotRunning) {
            programa.kill();
            programa.waitForFinished();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(TemAberto(programa.processId(), b.arquivo), 30000);

    QCOMPARE(::kill(pid_t(programa.processId()), sinal), 0);
    QVERIFY2(programa.waitForFinished(60000), "the program did not end on the signal");
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 0);

    // The database was let go and nothing was written: nobody logged in.
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM acessos"));
    q.Open();
    QCOMPARE(q.Fields(0).AsInteger(), 0);
}

QTEST_GUILESS_MAIN(TestSinais)
#include "tst_sinais.moc"
