// The desks' database user on the test server: exactly the program's rights
// on the register (what the record forms do is allowed, the journal only
// grows, nothing else), no administrator role; made again, it keeps only
// those rights and takes the new password.
#include "BancoTeste.h"
#include "ProgramaTeste.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "data/UsuarioMesa.h"

#include <QTest>

namespace {
// Tests the desk user against a live Firebird server, and skip when none is configured. Servidor
// keeps one owner connection for setup and builds desk login settings from the same server data.
// initTestCase makes the desk user and writes one journal row. The slots share that user and its
// password: direitos logs in with the first password and refeitoTiraOQueSobra replaces it, so they
// rely on Qt running slots in the order they are declared.
const QString kMesa = QStringLiteral("KIRO_TESTE_DIREITOS");

// Mesa copies the owner's settings and swaps only the user and password, so each desk login
// reaches the same database as dono.
struct Servidor {
    BancoTeste banco;
    Database dono;
    // The body runs after both members are built, so dono is set up from the already moved banco.
    explicit Servidor(BancoTeste b) : banco(std::move(b)) { banco.Configura(dono); }
    BancoTeste Mesa(const QString &senha) const
    {
        BancoTeste m = banco;
        m.usuario = kMesa;
        m.senha = senha;
        return m;
    }
};

// Runs `sql` as `b`; the server's refusal, or empty.
QString Executa(const BancoTeste &b, const QString &sql)
{
    try {
        Database db;
        b.Configura(db);
        // The prefix check is case-sensitive: a lowercase select would go through ExecuteImmediate
        // instead of Query.
        if (sql.startsWith(QLatin1String("SELECT"))) {
            Query q(db);
            q.SetSQL(sql);
            q.Open();
        } else {
            db.ExecuteImmediate(sql);
        }
        return {};
    } catch (const DbError &e) {
        // Only DbError is turned into a message; any other exception reaches the test framework.
        return e.Mensagem();
    }
}
} // namespace

class TestUsuarioMesa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void direitos_data();
    void direitos();
    void refeitoTiraOQueSobra();
    void nomes_data();
    void nomes();
    void kiroDbUsuario();

private:
    // Left empty when initTestCase skips, and filled by emplace only after a server is found.
    std::optional<Servidor> s_;
};

void TestUsuarioMesa::initTestCase()
{
    const std::optional<BancoTeste> b = NovoBancoServidor();
    if (!b)
        QSKIP("no Firebird server configured for this run");
    s_.emplace(*b);
    // The apostrophe in the password means every later login with it passes a quote through user
    // creation and connection.
    DefineUsuarioMesa(s_->dono, kMesa, QStringLiteral("Primeira'1"));
    // The owner writes journal row 1; the desk's own insert in direitos uses key 2.
    s_->dono.ExecuteImmediate(QStringLiteral(
        "INSERT INTO acessos VALUES (1, 'ANA', CURRENT_DATE, CURRENT_TIME, 'ENTRADA')"));
}

void TestUsuarioMesa::direitos_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("recusa");
    // An empty refusal means the statement must succeed as the desk user.
    const QString sem = QString();
    QTest::newRow("lê óbitos") << "SELECT * FROM obitos" << sem;
    QTest::newRow("grava óbito") << "INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome) VALUES (1, 2026, 'JOSÉ')" << sem;
    QTest::newRow("altera óbito") << "UPDATE obitos SET obi_nome = 'JOÃO'" << sem;
    QTest::newRow("exclui óbito") << "DELETE FROM obitos" << sem;
    QTest::newRow("grava carta") << "INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (1, 'ANA')" << sem;
    QTest::newRow("exclui carta") << "DELETE FROM carta_posse" << sem;
    QTest::newRow("altera empresa") << "UPDATE empresa SET emp_razao = 'X'" << sem;
    QTest::newRow("lê o último número") << "SELECT * FROM obitos_lcodigo" << sem;
    QTest::newRow("lê as mesas") << "SELECT * FROM ativos" << sem;
    QTest::newRow("registra acesso")
        << "INSERT INTO acessos VALUES (2, 'ANA', CURRENT_DATE, CURRENT_TIME, 'SAIDA')" << sem;
    QTest::newRow("altera o registro de acessos")
        << "UPDATE acessos SET ace_usuario = 'BETO'" << "no permission for UPDATE access to TABLE ACESSOS";
    QTest::newRow("apaga o registro de acessos")
        << "DELETE FROM acessos" << "no permission for DELETE access to TABLE ACESSOS";
    QTest::newRow("muda a tabela")
        << "ALTER TABLE obitos ADD x INTEGER" << "no permission for ALTER access to TABLE OBITOS";
    // Only the leading "no permission" is required, since the rest of the server's message for
    // user creation is not pinned down here.
    QTest::newRow("cria usuário") << "CREATE USER OUTRO_KIRO PASSWORD 'x'" << "no permission";
}

void TestUsuarioMesa::direitos()
{
    QFETCH(QString, sql);
    QFETCH(QString, recusa);
    // Every row logs in with the first password, which refeitoTiraOQueSobra later replaces.
    const QString erro = Executa(s_->Mesa(QStringLiteral("Primeira'1")), sql);
    if (recusa.isEmpty())
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    else
        QVERIFY2(erro.contains(recusa, Qt::CaseInsensitive), qPrintable(erro));
}

// Made again: the new password and only the program's rights, a right given
// by hand meanwhile taken back.
void TestUsuarioMesa::refeitoTiraOQueSobra()
{
    s_->dono.ExecuteImmediate(QStringLiteral("GRANT UPDATE ON acessos TO USER %1").arg(kMesa));
    const QString alteraAcesso = QStringLiteral("UPDATE acessos SET ace_tipo = ace_tipo");
    // Confirms that the hand-given right really works before the user is made again, so the
    // refusal below proves it was revoked.
    QCOMPARE(Executa(s_->Mesa(QStringLiteral("Primeira'1")), alteraAcesso), QString());
    DefineUsuarioMesa(s_->dono, kMesa, QStringLiteral("Segunda"));
    QVERIFY(Executa(s_->Mesa(QStringLiteral("Segunda")), alteraAcesso).contains(QLatin1String("no permission")));
    QCOMPARE(Executa(s_->Mesa(QStringLiteral("Segunda")), QStringLiteral("SELECT * FROM obitos")), QString());
    // After the remake, the old password fails with a message that mentions the password.
    QVERIFY(Executa(s_->Mesa(QStringLiteral("Primeira'1")), QStringLiteral("SELECT * FROM obitos"))
                .contains(QLatin1String("password"), Qt::CaseInsensitive));
}

void TestUsuarioMesa::nomes_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("simples") << "KIRO_MESA" << true;
    QTest::newRow("minúsculas") << "kiro" << true;
    // 31 letters is the longest name accepted and 32 the shortest refused.
    QTest::newRow("31 letras") << QString(31, u'A') << true;
    QTest::newRow("32 letras") << QString(32, u'A') << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("começa por algarismo") << "1KIRO" << false;
    QTest::newRow("com espaço") << "KIRO MESA" << false;
    QTest::newRow("com aspas") << "KIRO'; DROP" << false;
    QTest::newRow("acentuado") << "JOSÉ" << false;
}

void TestUsuarioMesa::nomes()
{
    QFETCH(QString, nome);
    QFETCH(bool, aceito);
    // An empty reason from RecusaNomeUsuario means the name is accepted.
    QCOMPARE(RecusaNomeUsuario(nome).isEmpty(), aceito);
}

// kiro-db makes the user with its password from the environment (never
// from the command line), and refuses without one when no terminal can ask.
void TestUsuarioMesa::kiroDbUsuario()
{
    // Only the owner's credentials go on the command line; the new user's password is never among
    // the arguments.
    const QStringList args{QStringLiteral("usuario"), s_->banco.nome, QStringLiteral("kiro_teste_cli"),
                           QStringLiteral("--user"), s_->banco.usuario, QStringLiteral("--password"),
                           s_->banco.senha};
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.remove(QStringLiteral("KIRO_USUARIO_SENHA"));
    SaidaKiroDb r = RodaKiroDb(args, amb);
    // Exit code 2 and a message naming the variable when it is missing.
    QCOMPARE(r.codigo, 2);
    QVERIFY2(r.erro.contains(QLatin1String("KIRO_USUARIO_SENHA")), qPrintable(r.erro));

    amb.insert(QStringLiteral("KIRO_USUARIO_SENHA"), QStringLiteral("Da'Linha"));
    r = RodaKiroDb(args, amb);
    QCOMPARE(r.codigo, 0);
    // The name was given in lowercase, yet the output shows it in uppercase.
    QVERIFY2(r.saida.contains(QLatin1String("KIRO_TESTE_CLI")), qPrintable(r.saida));
    BancoTeste mesa = s_->banco;
    mesa.usuario = QStringLiteral("KIRO_TESTE_CLI");
    mesa.senha = QStringLiteral("Da'Linha");
    QCOMPARE(Executa(mesa, QStringLiteral("SELECT * FROM obitos")), QString());
    // The user made by the tool gets the same rights: reading the register works, deleting the
    // journal is refused.
    QVERIFY(Executa(mesa, QStringLiteral("DELETE FROM acessos")).contains(QLatin1String("no permission")));
}

QTEST_GUILESS_MAIN(TestUsuarioMesa)
#include "tst_usuariomesa.moc"
