// One copy per desktop: a second start finds the first, calls it to the
// front and ends without a window.
#include "ProgramaTeste.h"
#include "platform/access/InstanciaUnica.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Checks single-copy detection two ways: two InstanciaUnica objects with one title inside this
// process, and two starts of the built program.
class TestInstancia : public QObject {
    Q_OBJECT
private slots:
    void segundaChamaAPrimeira();
    void socketAbandonadoNaoImpede();
    void segundoProcessoEncerra();
};

void TestInstancia::segundaChamaAPrimeira()
{
    // The process id in the title keeps the socket name apart from other test runs on the same
    // machine.
    const QString titulo = QStringLiteral("KIRO teste %1").arg(QCoreApplication::applicationPid());
    InstanciaUnica primeira(titulo);
    QVERIFY(!primeira.OutraEmExecucao());
    int chamadas = 0;
    primeira.AoSerChamada([&] { ++chamadas; });
    InstanciaUnica segunda(titulo);
    QVERIFY(segunda.OutraEmExecucao());
    // The call reaches the first copy through the event loop, so QTRY_COMPARE keeps processing
    // events until it arrives or times out.
    QTRY_COMPARE(chamadas, 1);
}

void TestInstancia::socketAbandonadoNaoImpede()
{
    // A copy that crashed leaves its socket file behind: the next start
    // cannot reach anyone there and takes the name over.
    const QString titulo = QStringLiteral("KIRO abandonado %1").arg(QCoreApplication::applicationPid());
    // A plain empty file is left where a crashed copy's socket would sit.
    const QString resto = QDir::tempPath() + u'/' + InstanciaUnica::NomeSocket(titulo);
    QFile f(resto);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    InstanciaUnica unica(titulo);
    QVERIFY(!unica.OutraEmExecucao());
    int chamadas = 0;
    unica.AoSerChamada([&] { ++chamadas; });
    InstanciaUnica outra(titulo);
    // The second copy finding the first proves the leftover file was replaced by a listening
    // server.
    QVERIFY(outra.OutraEmExecucao());
    QTRY_COMPARE(chamadas, 1);
}

void TestInstancia::segundoProcessoEncerra()
{
    QTemporaryDir pasta;
    const QString kiro = CopiaDoPrograma(pasta);
    QVERIFY2(!kiro.isEmpty(), "the program is not built");
    QProcess primeira;
    primeira.setProgram(kiro);
    primeira.setArguments({QStringLiteral("-platform"), QStringLiteral("offscreen")});
    primeira.start();
    QVERIFY(primeira.waitForStarted());
    const QString nome = InstanciaUnica::NomeSocket(QStringLiteral("KIRO - Sistema Necrovia"));
    // Waits up to ten seconds for the first process to accept connections; otherwise the second
    // start could come first and keep running.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QLocalSocket s;
            s.connectToServer(nome);
            return s.waitForConnected(200);
        }(),
        10000);

    QProcess segunda;
    segunda.start(kiro, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(segunda.waitForFinished(10000));
    QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
    QCOMPARE(segunda.exitCode(), 0);
    // The first copy is still running after the second ends, so it is killed here.
    QCOMPARE(primeira.state(), QProcess::Running);
    primeira.kill();
    primeira.waitForFinished();
}

QTEST_GUILESS_MAIN(TestInstancia)
#include "tst_instancia.moc"
