// kiro-db examinar and preparar on registers the program did not make: the
// one an office kept with its earlier program (tests/fixtures), a database
// of kiro-db, and schemas each missing or changing one thing. The command
// runs as the IT person runs it; its lines and exit status are compared.
#include "BancoTeste.h"
#include "data/Esquema.h"
#include "data/Query.h"
#include "data/Win1252.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {
// Path of the kiro-db executable, one folder above the test's own folder; initTestCase skips every
// test when no file is there.
QString KiroDb()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../kiro-db");
}

// status stays at -1 when the run times out or crashes, so a comparison with 0 or 1 fails instead
// of passing on a default.
struct Execucao {
    int status = -1;
    QString saida;
};

Execucao Roda(const QStringList &argumentos)
{
    QProcess p;
    p.start(KiroDb(), argumentos);
    Execucao e;
    // Waits at most 120,000 ms (two minutes); on a timeout or a crash the result keeps status -1
    // and an empty output.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return e;
    e.status = p.exitCode();
    // Standard output and standard error are joined, output first, so the expected lines may come
    // from either stream. The combined text must still begin with the "Banco: " line.
    e.saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return e;
}

// A database from the schema script with one change made to the script.
BancoTeste BancoDoScript(const QString &de, const QString &para)
{
    // The counter gives each database built in one run its own file: exame-1.fdb, exame-2.fdb, and
    // so on. This keeps rows from writing over one another's file.
    static int n = 0;
    QString script = ScriptEsquema();
    // de is a regular expression. If it matches nothing, the function throws, so the row fails
    // rather than quietly testing the unchanged schema.
    const QRegularExpression padrao(de);
    if (!script.contains(padrao))
        throw DbError(QStringLiteral("%1 não está no script do banco").arg(de));
    // Every match is replaced, and para may use \1 to keep captured text. For example,
    // "(obi_nome\s+)VARCHAR\(60\)" with "\1VARCHAR(40)" keeps the name and its spacing and changes
    // only the width.
    script.replace(padrao, para);
    const QString arquivo = PastaTemporariaTestes() + QStringLiteral("/exame-%1.fdb").arg(++n);
    CriaBancoComEsquema(arquivo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), script);
    return BancoTeste{arquivo, arquivo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};
}

// Shared by the legacy register row and the dropped-index row, since both must report this same
// note.
const QString kSemIndiceNome = QStringLiteral(
    "NOTA: sem índice em obitos.obi_nome: a pesquisa de óbitos por nome lê a tabela inteira "
    "(kiro-db preparar o cria)");
} // namespace

class TestExame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void examinar_data();
    void examinar();
    void prepararORegistroLegado();
};

void TestExame::initTestCase()
{
    if (!QFileInfo::exists(KiroDb()))
        QSKIP("kiro-db is not built");
}

// One database per row: what it is made from, the lines the report must
// hold, and the exit status (1 only for what makes the program fail).
void TestExame::examinar_data()
{
    QTest::addColumn<QString>("de");     // empty: the fixture register; "-": the schema as it is
    // The replacement for each match of de; \1 refers to its first group. An empty string deletes
    // what de matched.
    QTest::addColumn<QString>("para");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<int>("status");
    QTest::newRow("banco do kiro-db") << "-" << "" << QStringList{QStringLiteral(
        "Nada a relatar: o banco tem o que o programa precisa.")} << 0;
    QTest::newRow("registro legado") << "" << ""
        << QStringList{kSemIndiceNome,
                       QStringLiteral("NOTA: sem índice descendente em obitos.obi_codigo: o último número de "
                                      "sepultura lê a tabela inteira cada vez que o cadastro de óbitos abre ou grava "
                                      "(kiro-db preparar o cria)"),
                       QStringLiteral("NOTA: obitos_lcodigo é uma tabela, não a visão do KIRO: o programa mostra "
                                      "como último número de sepultura o maior entre o que ela guarda e o maior "
                                      "número gravado em obitos"),
                       QStringLiteral("NOTA: ativos é uma tabela, não a visão do KIRO"),
                       QStringLiteral("NOTA: o banco foi criado com DEFAULT CHARACTER SET NONE (o do KIRO é WIN1252)"),
                       QStringLiteral("coluna(s) de texto em NONE (sem conjunto de caracteres): o programa lê e "
                                      "grava nelas bytes WIN1252"),
                       QStringLiteral("NOTA: empresa.emp_fone é VARCHAR(10): guarda um telefone fixo (10 dígitos) "
                                      "e não um celular (11)"),
                       QStringLiteral("NOTA: acessos.ace_seq não aceita valores repetidos"),
                       QStringLiteral("0 erro(s), ")}
        << 0;
    // Deleting the obi_ordem line moves every later column back one place. So besides the missing
    // column, obi_obs2 is reported at 65 instead of 66.
    QTest::newRow("coluna ausente") << "\\n\\s*obi_ordem\\s+VARCHAR\\(15\\)," << ""
        << QStringList{QStringLiteral("ERRO: falta a coluna obitos.obi_ordem"),
                       QStringLiteral("ERRO: obitos.obi_obs2 é a coluna 65 da tabela; o programa grava as colunas "
                                      "pela ordem e a espera na posição 66")}
        << 1;
    QTest::newRow("coluna curta") << "(obi_nome\\s+)VARCHAR\\(60\\)" << "\\1VARCHAR(40)"
        << QStringList{QStringLiteral("ERRO: obitos.obi_nome é VARCHAR(40): o programa grava até 60 caracteres, e "
                                      "um texto com mais de 40 seria recusado")}
        << 1;
    // A NOTA alone leaves the exit status at 0; only ERRO lines make it 1.
    QTest::newRow("telefone de 10") << "(emp_fone\\s+)VARCHAR\\(11\\)" << "\\1VARCHAR(10)"
        << QStringList{QStringLiteral("NOTA: empresa.emp_fone é VARCHAR(10): guarda um telefone fixo (10 dígitos) e "
                                      "não um celular (11); o programa recusa o celular nessa caixa (kiro-db "
                                      "preparar alarga a coluna)")}
        << 0;
    QTest::newRow("tipo diferente") << "(obi_anos\\s+)INTEGER" << "\\1VARCHAR(3)"
        << QStringList{QStringLiteral("ERRO: obitos.obi_anos é VARCHAR(3); o programa grava nela INTEGER")}
        << 1;
    QTest::newRow("exige valor") << "(obi_causa_morti\\s+VARCHAR\\(80\\))" << "\\1 NOT NULL"
        << QStringList{QStringLiteral("ERRO: obitos.obi_causa_morti exige valor (NOT NULL)")}
        << 1;
    QTest::newRow("coluna a mais") << "(emp_resp\\s+VARCHAR\\(50\\),)" << "\\1 emp_email VARCHAR(60),"
        << QStringList{QStringLiteral("ERRO: empresa.emp_email é uma coluna a mais: o programa grava empresa pela "
                                      "ordem das colunas, sem nomeá-las, e toda inclusão falharia")}
        << 1;
    // With only the name index gone, the summary must count exactly 0 errors and 1 note.
    QTest::newRow("índice ausente") << "CREATE INDEX ix_obitos_nome ON obitos \\(obi_nome\\);" << ""
        << QStringList{kSemIndiceNome, QStringLiteral("0 erro(s), 1 nota(s).")} << 0;
    // Removes the comma, the comment line after it, the line that follows, and the CONSTRAINT
    // clause through its REFERENCES. Taking the comma keeps the CREATE TABLE valid once the
    // constraint is gone.
    QTest::newRow("chave estrangeira ausente")
        << ",\\s*--[^\\n]*\\n[^\\n]*\\n\\s*CONSTRAINT fk_obitos_carta_posse[^)]*\\)\\s*REFERENCES carta_posse \\(cpo_codigo\\)"
        << ""
        << QStringList{QStringLiteral("NOTA: sem chave estrangeira de obitos.obi_reg_cposse para carta_posse: uma "
                                      "carta de posse citada por óbitos é excluída sem aviso")}
        << 0;
    // The alternation also removes the descending index on acessos, because creating an index on a
    // table that no longer exists would stop the script.
    QTest::newRow("tabela ausente")
        << "CREATE TABLE acessos \\([^;]*\\);|CREATE DESCENDING INDEX ix_acessos_seq_desc[^;]*;" << ""
        << QStringList{QStringLiteral("ERRO: falta a tabela acessos")} << 1;
}

void TestExame::examinar()
{
    QFETCH(QString, de);
    QFETCH(QString, para);
    QFETCH(QStringList, linhas);
    QFETCH(int, status);
    // An empty de gives the fixture register and "-" gives the unchanged schema. Anything else
    // builds a database from the edited script.
    const BancoTeste b = de.isEmpty() ? NovoBancoLegado()
                         : de == QLatin1String("-") ? NovoBancoEmbarcado()
                                                    : BancoDoScript(de, para);
    const Execucao e = Roda({QStringLiteral("examinar"), b.nome});
    // Each expected line need only be contained in the output. Their order and any other lines are
    // not checked.
    for (const QString &l : linhas)
        QVERIFY2(e.saida.contains(l), qPrintable(QStringLiteral("falta \"%1\" em:\n%2").arg(l, e.saida)));
    // Every report, passing or failing, must open with "Banco: " followed by the database name
    // given on the command line.
    QVERIFY2(e.saida.startsWith(QStringLiteral("Banco: ") + b.nome), qPrintable(e.saida));
    QCOMPARE(e.status, status);
}

// preparar on the register of the earlier program: the telephones widened
// and the indexes the searches need made, no row touched (the bytes the
// old program wrote are the same), examinar then left with the notes that
// preparar cannot answer, and a second run with nothing to do.
void TestExame::prepararORegistroLegado()
{
    const BancoTeste b = NovoBancoLegado();
    // The rows as isql shows them, but for the blanks and underlines that
    // the widths of the columns (the telephones grow) make.
    const auto linhas = [&b] {
        return IsqlNone(b, QStringLiteral(
                               "SELECT obi_codigo, obi_nome, CAST(obi_obs2 AS VARCHAR(100)) FROM obitos ORDER BY 1;\n"
                               "SELECT cpo_codigo, cpo_nome, cpo_fone, CAST(cpo_obs AS VARCHAR(100)) FROM carta_posse "
                               "ORDER BY 1;\nSELECT * FROM empresa;\n"))
            .replace('=', "")
            .simplified();
    };
    const QByteArray antes = linhas();
    QVERIFY(antes.contains(ParaWin1252(QStringLiteral("JOSÉ DA CONCEIÇÃO"))));

    Execucao e = Roda({QStringLiteral("preparar"), b.nome});
    QCOMPARE(e.status, 0);
    QCOMPARE(e.saida.count(QStringLiteral("alargada de VARCHAR(10) para VARCHAR(11)")), 4);
    for (const char *indice : {"ix_obitos_nome criado em obitos.obi_nome", "ix_obitos_declarante",
                               "ix_carta_posse_nome", "descendente ix_obitos_codigo_desc criado em obitos.obi_codigo",
                               "descendente ix_acessos_seq_desc"})
        QVERIFY2(e.saida.contains(QString::fromUtf8(indice)), qPrintable(e.saida));
    QCOMPARE(e.saida.count(QStringLiteral("Índice")), 10);
    QCOMPARE(linhas(), antes);

    e = Roda({QStringLiteral("examinar"), b.nome});
    QCOMPARE(e.status, 0);
    QVERIFY2(!e.saida.contains(QStringLiteral("sem índice")), qPrintable(e.saida));
    QVERIFY2(!e.saida.contains(QStringLiteral("celular")), qPrintable(e.saida));
    QVERIFY2(e.saida.contains(QStringLiteral("obitos_lcodigo é uma tabela")), qPrintable(e.saida));

    e = Roda({QStringLiteral("preparar"), b.nome});
    QCOMPARE(e.status, 0);
    QCOMPARE(e.saida, QStringLiteral("Nada a alterar: o banco já está preparado: %1\n").arg(b.nome));
}

QTEST_GUILESS_MAIN(TestExame)
#include "tst_exame.moc"
