/*
 * Builds the databases the tests run on by copying model databases into one temporary folder
 * shared by the whole run. Each model is built on first use and then reused: the standard schema,
 * a variant with narrower telephone columns, and one filled by isql-fb from a fixture script. A
 * copy is opened either directly as the embedded user, or through the test server named in the
 * environment, optionally as a desk user that holds only the rights granted in the model. The last
 * functions add data-driven rows so each test runs once per database mode.
 */
#include "BancoTeste.h"

#include "data/Database.h"
#include "data/Esquema.h"
#include "data/UsuarioMesa.h"
#include "data/DbError.h"
#include "data/Win1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {
// The one folder holding every model, copy and isql script of the process; it is removed with its
// contents when the static is destroyed at exit.
struct Pasta {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/kiro-testes-XXXXXX")};
    Pasta()
    {
        // The server runs as its own user and must reach the copies.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                              | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::WriteOther
                                              | QFileDevice::ExeOther);
    }
};

Pasta &PastaGlobal()
{
    // Made on the first call from any function below and shared by all of them until the program
    // ends.
    static Pasta p;
    return p;
}

const QString kUsuarioEmbarcado = QStringLiteral("SYSDBA");
const QString kSenhaEmbarcado = QStringLiteral("masterkey");
const QString kUsuarioMesa = QStringLiteral("KIRO_MESA_TESTE");
const QString kSenhaMesa = QStringLiteral("Mesa#2026");

// Every database of the run on the test server, reached as the desks'
// database user with only the program's rights.
bool ComoUsuarioMesa()
{
    return qEnvironmentVariableIsSet("KIRO_TEST_MESA") && !qEnvironmentVariable("KIRO_TEST_SERVER").isEmpty();
}

QString Modelo()
{
    // An empty string means the model is not built yet; if a step below throws, the assignment is
    // never reached and the next call tries again.
    static QString modelo;
    if (modelo.isEmpty()) {
        const QString caminho = PastaGlobal().dir.filePath(QStringLiteral("modelo.fdb"));
        CriaBancoComEsquema(caminho, kUsuarioEmbarcado, kSenhaEmbarcado);
        // The rights are granted only in the model, so every copy made afterwards already carries
        // them.
        if (ComoUsuarioMesa()) {
            // The rights live in the database: every copy has them.
            Database db;
            db.SetDatabaseName(caminho);
            db.SetUserName(kUsuarioEmbarcado);
            db.SetPassword(kSenhaEmbarcado);
            ConcedeDireitosMesa(db, kUsuarioMesa);
        }
        modelo = caminho;
    }
    return modelo;
}

QString ModeloFoneDe10()
{
    static QString modelo;
    if (modelo.isEmpty()) {
        const QString caminho = PastaGlobal().dir.filePath(QStringLiteral("modelo-fone10.fdb"));
        CriaBancoComEsquema(caminho, kUsuarioEmbarcado, kSenhaEmbarcado, ScriptFoneDe10());
        modelo = caminho;
    }
    return modelo;
}

// Runs isql-fb on a script given as WIN1252 bytes, on a NONE connection.
// The script goes in a file: read from its standard input, isql's line
// editor drops every byte above 127.
QByteArray ExecutaIsql(const QStringList &argumentos, const QString &script)
{
    QTemporaryFile arquivo(PastaGlobal().dir.filePath(QStringLiteral("isql-XXXXXX.sql")));
    // The file stays open while isql reads it, so the flush is what puts all the bytes on disk
    // first.
    if (!arquivo.open() || arquivo.write(ParaWin1252(script)) < 0 || !arquivo.flush())
        throw DbError(QStringLiteral("O script do isql-fb não pôde ser gravado"));
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"),
               QStringList{QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"),
                           QStringLiteral("NONE"), QStringLiteral("-i"), arquivo.fileName()}
                   + argumentos);
    // With nothing to read on its standard input, isql cannot wait there for further commands.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(-1))
        throw DbError(QStringLiteral("isql-fb não pôde ser executado"));
    const QByteArray erro = isql.readAllStandardError();
    // Any output on standard error counts as a failure, even when the exit code is zero.
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 || !erro.isEmpty())
        throw DbError(QStringLiteral("isql-fb falhou: %1").arg(DeWin1252(erro)));
    return isql.readAllStandardOutput();
}

QString ModeloLegado()
{
    static QString modelo;
    if (modelo.isEmpty()) {
        const QString caminho = PastaGlobal().dir.filePath(QStringLiteral("modelo-legado.fdb"));
        QFile f(QStringLiteral(KIRO_FIXTURES_DIR "/registro-legado.sql"));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("%1 não pôde ser lido").arg(f.fileName()));
        // The CREATE DATABASE goes before the fixture script, so a single isql run creates the
        // file and fills it; no database is given on the command line because none exists yet.
        ExecutaIsql({}, QStringLiteral("CREATE DATABASE '%1' USER '%2' PASSWORD '%3' PAGE_SIZE 8192 "
                                       "DEFAULT CHARACTER SET NONE;\n")
                            .arg(caminho, kUsuarioEmbarcado, kSenhaEmbarcado)
                            + QString::fromUtf8(f.readAll()));
        modelo = caminho;
    }
    return modelo;
}

// The default argument is evaluated at each call that omits it, so the first such call builds the
// standard model. The counter names copies banco-1.fdb, banco-2.fdb and so on within this process;
// QFile::copy refuses an existing destination.
QString NovaCopia(const QString &modelo = Modelo())
{
    static int contador = 0;
    const QString destino =
        PastaGlobal().dir.filePath(QStringLiteral("banco-%1.fdb").arg(++contador));
    if (!QFile::copy(modelo, destino))
        throw DbError(QStringLiteral("Não foi possível copiar o banco de teste para %1").arg(destino));
    // Group and others get write access because the server runs as its own user and must open the
    // copy.
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                       | QFileDevice::ReadOther | QFileDevice::WriteOther);
    return destino;
}
} // namespace

void BancoTeste::Configura(Database &db) const
{
    db.SetDatabaseName(nome);
    db.SetUserName(usuario);
    db.SetPassword(senha);
}

void BancoAberto::Executa(const QString &sql)
{
    db.ExecuteImmediate(sql);
    db.Commit();
}

void BancoTeste::ConfiguraDono(Database &db) const
{
    db.SetDatabaseName(nome);
    // With no separate owner, as in embedded copies and plain server copies, the owner is the
    // ordinary user.
    db.SetUserName(usuarioDono.isEmpty() ? usuario : usuarioDono);
    db.SetPassword(usuarioDono.isEmpty() ? senha : senhaDono);
}

QString PastaTemporariaTestes()
{
    return PastaGlobal().dir.path();
}

// The desks' user on the test server, made once per test program. Test
// programs run side by side and make the same user: a conflict in the
// server's user list is tried again.
void CriaUsuarioMesa(const QString &nomeBanco)
{
    // Set only after success, so a failed call leaves later calls free to try again.
    static bool feito = false;
    if (feito)
        return;
    for (int tentativa = 1;; ++tentativa) {
        try {
            Database db;
            db.SetDatabaseName(nomeBanco);
            db.SetUserName(qEnvironmentVariable("KIRO_TEST_SERVER_USER", QStringLiteral("SYSDBA")));
            db.SetPassword(qEnvironmentVariable("KIRO_TEST_SERVER_PASSWORD"));
            DefineUsuarioMesa(db, kUsuarioMesa, kSenhaMesa);
            feito = true;
            return;
        } catch (const DbError &) {
            if (tentativa == 10)
                throw;
            // The waits grow by 200 ms per try: 200, 400, up to 1800 ms, about nine seconds before
            // the tenth failure is rethrown.
            QTest::qSleep(200 * tentativa);
        }
    }
}

BancoTeste NovoBancoEmbarcado()
{
    const QString arquivo = NovaCopia();
    if (ComoUsuarioMesa()) {
        // The server form of the name, for example "localhost:" followed by the copy's path when
        // KIRO_TEST_SERVER is localhost.
        const QString nome = qEnvironmentVariable("KIRO_TEST_SERVER") + u':' + arquivo;
        CriaUsuarioMesa(nome);
        // The last two values are the server administrator, which ConfigurDono uses in place of
        // the desk user.
        return BancoTeste{nome, arquivo, kUsuarioMesa, kSenhaMesa,
                          qEnvironmentVariable("KIRO_TEST_SERVER_USER", QStringLiteral("SYSDBA")),
                          qEnvironmentVariable("KIRO_TEST_SERVER_PASSWORD")};
    }
    return BancoTeste{arquivo, arquivo, kUsuarioEmbarcado, kSenhaEmbarcado};
}

QString ScriptFoneDe10()
{
    QString script = ScriptEsquema();
    // Each telephone column, by its name, back to the width it had.
    for (const ColunaFone &c : kColunasFone) {
        // Group 1 keeps the name and spacing, so "emp_fone VARCHAR(n)" becomes "emp_fone
        // VARCHAR(10)". The \b stops a name ending in the column's name from matching, since an
        // underscore is a word character.
        const QRegularExpression coluna(QStringLiteral("(\\b%1\\s+)VARCHAR\\(%2\\)")
                                            .arg(QString::fromLatin1(c.coluna))
                                            .arg(kLarguraFone),
                                        QRegularExpression::CaseInsensitiveOption);
        // A column missing from the script throws instead of leaving a column at the wider width
        // unnoticed.
        if (!script.contains(coluna))
            throw DbError(QStringLiteral("%1 não está no script do banco").arg(QString::fromLatin1(c.coluna)));
        script.replace(coluna, QStringLiteral("\\1VARCHAR(10)"));
    }
    return script;
}

BancoTeste NovoBancoFoneDe10()
{
    const QString arquivo = NovaCopia(ModeloFoneDe10());
    return BancoTeste{arquivo, arquivo, kUsuarioEmbarcado, kSenhaEmbarcado};
}

BancoTeste NovoBancoLegado()
{
    const QString arquivo = NovaCopia(ModeloLegado());
    return BancoTeste{arquivo, arquivo, kUsuarioEmbarcado, kSenhaEmbarcado};
}

QByteArray IsqlNone(const BancoTeste &banco, const QString &script)
{
    // The options and the database name go after the script file's arguments, so isql connects to
    // this copy as its user.
    return ExecutaIsql({QStringLiteral("-user"), banco.usuario, QStringLiteral("-password"), banco.senha,
                        banco.nome},
                       script);
}

bool ServidorDisponivel()
{
    return !qEnvironmentVariable("KIRO_TEST_SERVER").isEmpty();
}

std::optional<BancoTeste> NovoBancoServidor()
{
    if (!ServidorDisponivel())
        return std::nullopt;
    const QString arquivo = NovaCopia();
    // A plain server copy connects as the server administrator and has no separate owner.
    return BancoTeste{qEnvironmentVariable("KIRO_TEST_SERVER") + u':' + arquivo, arquivo,
                      qEnvironmentVariable("KIRO_TEST_SERVER_USER", QStringLiteral("SYSDBA")),
                      qEnvironmentVariable("KIRO_TEST_SERVER_PASSWORD")};
}

BancoTeste NovoBanco(const QString &modo)
{
    if (modo == QLatin1String("servidor")) {
        auto b = NovoBancoServidor();
        if (!b)
            throw DbError(QStringLiteral("Nenhum servidor Firebird configurado (KIRO_TEST_SERVER)."));
        return *b;
    }
    return NovoBancoEmbarcado();
}

void AdicionaModosBanco()
{
    // One case with an empty name, which gives rows named just "embarcado" and "servidor".
    AdicionaModosBanco([] {}, [](const LinhaModo &linha) { linha(""); });
}

void AdicionaModosBanco(const std::function<void()> &colunas,
                        const std::function<void(const LinhaModo &linha)> &casos)
{
    // The mode column comes first, so each row supplies the mode before the values that the
    // callers' columns add.
    QTest::addColumn<QString>("modo");
    colunas();
    for (const QString &modo : {QStringLiteral("embarcado"), QStringLiteral("servidor")}) {
        casos([&](const char *nome) -> QTestData & {
            // An empty name gives the mode alone; a name "vazio" in server mode gives the row
            // "servidor: vazio".
            const QByteArray linha =
                *nome ? modo.toUtf8() + ": " + nome : modo.toUtf8();
            return QTest::newRow(linha.constData()) << modo;
        });
    }
}
