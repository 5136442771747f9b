// scripts/demo, which scripts/run calls to make the demo database: run into
// a scratch folder, it leaves a database holding the rows the README
// promises; run again, it keeps what is there; a run that fails halfway
// leaves no database behind.
#include "BancoTeste.h"
#include "ProgramaTeste.h"
#include "data/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {
const QString kScript = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../scripts/demo");


// Runs the script into `pasta` with `kiroDb` as its kiro-db; the exit code.
int Executa(const QString &pasta, const QString &kiroDb = ProgramaKiroDb())
{
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("KIRO_DB"), kiroDb);
    p.setProcessEnvironment(amb);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(kScript, {pasta});
    if (!p.waitForStarted() || !p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

int Conta(Database &db, const QString &sql)
{
    Query q(db);
    q.SetSQL(sql);
    q.Open();
    return q.Fields(0).AsInteger();
}

void Abre(Database &db, const QString &arquivo)
{
    db.SetDatabaseName(arquivo);
    db.SetUserName(QStringLiteral("SYSDBA"));
    db.SetPassword(QStringLiteral("masterkey"));
}
} // namespace

class TestScript : public QObject {
    Q_OBJECT
private slots:
    void demoTemAsLinhasPrometidas();
    void falhaNoMeioNaoDeixaBanco();
};

void TestScript::demoTemAsLinhasPrometidas()
{
    const QString pasta = PastaTemporariaTestes() + QStringLiteral("/demo");
    const QString arquivo = pasta + QStringLiteral("/kiro-demo.fdb");
    QCOMPARE(Executa(pasta), 0);
    QVERIFY(QFile::exists(arquivo));
    {
        Database db;
        Abre(db, arquivo);
        QCOMPARE(Conta(db, QStringLiteral("SELECT COUNT(*) FROM obitos")), 500);
        QCOMPARE(Conta(db, QStringLiteral("SELECT COUNT(*) FROM carta_posse")), 200);
        // Records that cite a letter cite one that is there, and there are
        // many of them.
        const int citam = Conta(db, QStringLiteral("SELECT COUNT(*) FROM obitos "
                                                   "WHERE obi_reg_cposse IS NOT NULL"));
        QCOMPARE(Conta(db, QStringLiteral("SELECT COUNT(*) FROM obitos o JOIN carta_posse c "
                                          "ON c.cpo_codigo = o.obi_reg_cposse")),
                 citam);
        QVERIFY2(citam >= 250, qPrintable(QString::number(citam)));
    }
    // A second run keeps the database as it is.
    QCOMPARE(Executa(pasta), 0);
    Database db;
    Abre(db, arquivo);
    QCOMPARE(Conta(db, QStringLiteral("SELECT COUNT(*) FROM obitos")), 500);
    QVERIFY(!QFile::exists(pasta + QStringLiteral("/kiro-demo.parcial.fdb")));
}

void TestScript::falhaNoMeioNaoDeixaBanco()
{
    // A kiro-db that creates the database and then fails to fill it.
    const QString pasta = PastaTemporariaTestes() + QStringLiteral("/demo-falha");
    QVERIFY(QDir().mkpath(pasta));
    const QString falho = pasta + QStringLiteral("/kiro-db-falho");
    QFile f(falho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n"
                           "[ \"$1\" = fill ] && exit 1\n"
                           "exec '%1' \"$@\"\n")
                .arg(ProgramaKiroDb())
                .toUtf8());
    f.close();
    QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
    QVERIFY(Executa(pasta, falho) != 0);
    QVERIFY(!QFile::exists(pasta + QStringLiteral("/kiro-demo.fdb")));
    QVERIFY(!QFile::exists(pasta + QStringLiteral("/kiro-demo.parcial.fdb")));
    // The next run makes the whole database.
    QCOMPARE(Executa(pasta), 0);
    Database db;
    Abre(db, pasta + QStringLiteral("/kiro-demo.fdb"));
    QCOMPARE(Conta(db, QStringLiteral("SELECT COUNT(*) FROM obitos")), 500);
}

QTEST_GUILESS_MAIN(TestScript)
#include "tst_script.moc"
