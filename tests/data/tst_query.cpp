// The statement layer against a real database: values both ways, the
// record-set flags, commits, several connections and a lost connection.
#include "BancoTeste.h"
#include "base/Exibicao.h"
#include "data/Query.h"
#include "data/QueryModel.h"
#include "data/Win1252.h"

#include <QMap>
#include <QSignalSpy>
#include <cerrno>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>

namespace {
// Inserts company code 1 and sets only its name. The other nine parameters stay unset and so go in
// as NULL. The commit at the end is what tests use to close every query open on db.
void InsereEmpresa(Database &db, const QString &razao)
{
    Query q(db);
    q.Add(QStringLiteral("INSERT INTO empresa VALUES(:p_codigo, :p_razao, :p_endereco, :p_bairro, "));
    q.Add(QStringLiteral(":p_complemento, :p_cidade, :p_uf, :p_cep, :p_cnpj, :p_fone, :p_responsavel)"));
    q.ParamByName(QStringLiteral("p_codigo")).AsInteger(1);
    q.ParamByName(QStringLiteral("p_razao")).AsString(razao);
    q.ExecSQL();
    db.Commit();
}

// Inserts one carta_posse row, with the name defaulting to "X", and commits it. The row becomes
// visible to other connections, and open queries on db are closed.
void InsereCarta(Database &db, int codigo, const QString &nome = QStringLiteral("X"))
{
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (:c, :n)"));
    q.ParamByName(QStringLiteral("c")).AsInteger(codigo);
    q.ParamByName(QStringLiteral("n")).AsString(nome);
    q.ExecSQL();
    db.Commit();
}
} // namespace

// Each slot whose _data calls AdicionaModosBanco runs once per database mode it adds.
// BANCO_DO_MODO or MODO_DO_BANCO picks up that row's mode.
class TestQuery : public QObject {
    Q_OBJECT
private slots:
    void separaParametros_data();
    void separaParametros();
    void valoresIdaEVolta_data();
    void valoresIdaEVolta();
    void parametrosDaLeitura_data() { AdicionaModosBanco(); }
    void parametrosDaLeitura();
    void nuloVersusVazio_data();
    void nuloVersusVazio();
    void muitasLinhasLidasComoGravadas();
    void textosRepetidosNaLinhaEMuitosGuardados();
    void dinheiroExato_data();
    void dinheiroExato();
    void charSemPreenchimento_data();
    void charSemPreenchimento();
    void textoForaDoConjuntoRecusado_data();
    void textoForaDoConjuntoRecusado();
    void conjuntoComoOServidor();
    void textoLongoDemaisRecusado_data() { AdicionaModosBanco(); }
    void textoLongoDemaisRecusado();
    void larguraTexto_data();
    void larguraTexto();
    void larguraTextoSemConexao();
    void indicadores_data();
    void indicadores();
    void camposPorNomeEmQualquerCaixa();
    void clearDesfazParametros();
    void mesmoTextoDeNovo_data() { AdicionaModosBanco(); }
    void mesmoTextoDeNovo();
    void commitFechaConsultas_data();
    void commitFechaConsultas();
    void leituraNaoPrendeTransacao_data();
    void leituraNaoPrendeTransacao();
    void duasConexoesVeemCommits_data();
    void duasConexoesVeemCommits();
    void escritorSemConflitoAposCommitAlheio_data();
    void escritorSemConflitoAposCommitAlheio();
    void conexaoPerdidaReabre_data();
    void conexaoPerdidaReabre();
    void fechaComEintrDeixadoPorOutraChamada();
    void variosOuvintes();
};

// Each row gives the source text, the expected text with `?` placeholders, and the parameter names
// in the order they appear.
void TestQuery::separaParametros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("simples") << "SELECT * FROM t WHERE a = :p_codigo"
                             << "SELECT * FROM t WHERE a = ?" << QStringList{"p_codigo"};
    // A repeated name is listed once per occurrence, so "p" fills two of the three placeholders.
    QTest::newRow("repetido") << "UPDATE t SET a = :p, b = :q WHERE a = :p"
                              << "UPDATE t SET a = ?, b = ? WHERE a = ?"
                              << QStringList{"p", "q", "p"};
    // A name ends at the first character that cannot be part of it, such as the comma.
    QTest::newRow("sem espaço") << ":p1,:p2,:p3" << "?,?,?" << QStringList{"p1", "p2", "p3"};
    // A colon inside quotes, a comment or a time literal is not a parameter.
    QTest::newRow("aspas") << "SELECT ':x', \"a:b\" FROM t WHERE c = :y"
                           << "SELECT ':x', \"a:b\" FROM t WHERE c = ?" << QStringList{"y"};
    // The doubled quote inside the literal does not end it, so ":x" is still quoted text.
    QTest::newRow("aspas dobradas") << "SELECT 'it''s :x' FROM t WHERE c=:y"
                                    << "SELECT 'it''s :x' FROM t WHERE c=?" << QStringList{"y"};
    QTest::newRow("comentários") << "SELECT 1 -- :a\nFROM t /* :b */ WHERE c = :c"
                                 << "SELECT 1 -- :a\nFROM t /* :b */ WHERE c = ?"
                                 << QStringList{"c"};
    // Without any parameter the text passes through unchanged and the name list is empty.
    QTest::newRow("hora") << "SELECT TIME '10:30' FROM t" << "SELECT TIME '10:30' FROM t"
                          << QStringList{};
}

void TestQuery::separaParametros()
{
    QFETCH(QString, texto);
    QFETCH(QString, sql);
    QFETCH(QStringList, nomes);
    // The result carries the rewritten text in sql and the names, one per placeholder, in nomes.
    const auto r = SeparaParametros(texto);
    QCOMPARE(r.sql, sql);
    QCOMPARE(r.nomes, nomes);
}

// Every kind of value the system writes comes back exactly as it went.
void TestQuery::valoresIdaEVolta_data()
{
    AdicionaModosBanco();
}

void TestQuery::valoresIdaEVolta()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    // The carta with code 7 exists before the obito row below refers to it through obi_reg_cposse.
    InsereCarta(db, 7);

    const QString acentos = QStringLiteral("JOSÉ DA CONCEIÇÃO Nº 5 ãõçÁÉÍÓÚâêôà");
    // 18 characters of prefix plus 5000 of ç make 5018. obi_obs is a BLOB (larguraTexto gives it
    // -1), so this text takes the BLOB route both ways.
    const QString obs = QStringLiteral("Observação longa: ") + QString(5000, u'ç');
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_dt_falec, "
                            "obi_valor_taxa, obi_obs, obi_reg_cposse, obi_anos) "
                            "VALUES (:c, :e, :n, :d, :v, :o, :r, :a)"));
    q.ParamByName(QStringLiteral("c")).AsInteger(10);
    q.ParamByName(QStringLiteral("e")).AsInteger(2026);
    q.ParamByName(QStringLiteral("n")).AsString(acentos);
    // A date long before 1970, in a year where February has no 29th, so a conversion that shifts
    // days would show here.
    q.ParamByName(QStringLiteral("d")).AsDate(QDate(1900, 2, 28));
    q.ParamByName(QStringLiteral("v")).AsMoney(Money{123456});
    q.ParamByName(QStringLiteral("o")).AsString(obs);
    q.ParamByName(QStringLiteral("r")).AsInteger(7);
    // p "a" left unset: NULL.
    q.ExecSQL();
    QCOMPARE(q.RowsAffected(), 1);
    db.Commit();

    Query acessos(db);
    acessos.Add(QStringLiteral("INSERT INTO acessos VALUES(:p_sequencia, :p_usuario, :p_data, :p_hora, 'ENTRADA')"));
    acessos.ParamByName(QStringLiteral("p_sequencia")).AsInteger(1);
    acessos.ParamByName(QStringLiteral("p_usuario")).AsString(QStringLiteral("JOÃO"));
    acessos.ParamByName(QStringLiteral("p_data")).AsDate(QDate(2026, 12, 31));
    acessos.ParamByName(QStringLiteral("p_hora")).AsTime(QTime(23, 59, 58, 123));
    acessos.ExecSQL();
    db.Commit();

    Query r(db);
    r.SetSQL(QStringLiteral("SELECT * FROM obitos WHERE obi_codigo = :p_codigo"));
    r.ParamByName(QStringLiteral("p_codigo")).AsInteger(10);
    r.Open();
    QCOMPARE(r.RecordCount(), 1);
    // SELECT * returns every column of obitos, 66 of them; changing the table's columns changes
    // this count.
    QCOMPARE(r.FieldCount(), 66);
    QCOMPARE(r.FieldByName(QStringLiteral("obi_nome")).AsString(), acentos);
    QCOMPARE(r.FieldByName(QStringLiteral("obi_dt_falec")).AsDate(), QDate(1900, 2, 28));
    // The clerk's form of a date is day/month/year.
    QCOMPARE(TextoExibicao(r.FieldByName(QStringLiteral("obi_dt_falec")).AsVariant()), QStringLiteral("28/02/1900"));
    QCOMPARE(r.FieldByName(QStringLiteral("obi_valor_taxa")).AsMoney(), Money{123456});
    QCOMPARE(TextoExibicao(r.FieldByName(QStringLiteral("obi_valor_taxa")).AsVariant()), QStringLiteral("1234,56"));
    // The values themselves, with their own types; AsString of a number or
    // a date is the statement's form, not the clerk's.
    QCOMPARE(r.FieldByName(QStringLiteral("obi_valor_taxa")).AsVariant().value<Money>(), Money{123456});
    QCOMPARE(r.FieldByName(QStringLiteral("obi_dt_falec")).AsVariant(), QVariant(QDate(1900, 2, 28)));
    QCOMPARE(r.FieldByName(QStringLiteral("obi_valor_taxa")).AsString(), QStringLiteral("1234.56"));
    QCOMPARE(r.FieldByName(QStringLiteral("obi_dt_falec")).AsString(), QStringLiteral("1900-02-28"));
    // An integer column reads back as a qint64 variant.
    QCOMPARE(r.FieldByName(QStringLiteral("obi_reg_cposse")).AsVariant(), QVariant(qint64(7)));
    QCOMPARE(r.FieldByName(QStringLiteral("obi_obs")).AsString(), obs);
    QCOMPARE(r.FieldByName(QStringLiteral("obi_reg_cposse")).AsInteger(), 7);
    QVERIFY(r.FieldByName(QStringLiteral("obi_anos")).IsNull());
    // obi_obs2 was never written, so it reads NULL.
    QVERIFY(r.FieldByName(QStringLiteral("obi_obs2")).IsNull());
    // A NULL reads as 0 through AsInteger and as an invalid QDate through AsDate, with no
    // exception.
    QCOMPARE(r.FieldByName(QStringLiteral("obi_anos")).AsInteger(), 0);
    QVERIFY(!r.FieldByName(QStringLiteral("obi_dt_sepult")).AsDate().isValid());

    r.Close();
    r.SetSQL(QStringLiteral("SELECT * FROM acessos"));
    r.Open();
    // Fields are by position: acessos columns follow the VALUES order of the INSERT above,
    // sequence, user, date, time, kind.
    QCOMPARE(r.Fields(1).AsString(), QStringLiteral("JOÃO"));
    QCOMPARE(r.Fields(2).AsDate(), QDate(2026, 12, 31));
    // Time is kept to the 1/10000 s, so milliseconds survive.
    QCOMPARE(r.Fields(3).AsTime(), QTime(23, 59, 58, 123));
    QCOMPARE(r.Fields(4).AsString(), QStringLiteral("ENTRADA"));
}

// A read in its own transaction and one in the shared transaction (a write
// pending) bind their parameters by different routes: every kind of value
// must select the same, and exactly what was given.
void TestQuery::parametrosDaLeitura()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    const QString longo = QStringLiteral("Memorando ") + QString(3000, u'ã');
    // One case per kind of value: a name for messages, a statement with :p, the setter for p, and
    // the text TextoExibicao must show.
    struct Caso {
        const char *nome;
        const char *sql;
        std::function<void(Param &)> poe;
        QString esperado;
    };
    // Some expectations are traced here. 9007199254740993 is 2^53 + 1, which a double cannot hold,
    // so any floating route would lose the last digit. -123456 centavos cast to double and
    // multiplied by 100 gives -123456. 2.75 × 4 is 11. 28/02/2024 plus one day is 29/02/2024, a
    // leap year. 120 ms shows as .1200 because time is kept in ten-thousandths.
    const std::vector<Caso> casos{
        {"inteiro", "SELECT CAST(:p AS INTEGER) + 1 FROM rdb$database",
         [](Param &p) { p.AsInteger(41); }, QStringLiteral("42")},
        {"inteiro de 64 bits", "SELECT CAST(:p AS BIGINT) FROM rdb$database",
         [](Param &p) { p.AsInteger(Q_INT64_C(9007199254740993)); },
         QStringLiteral("9007199254740993")},
        {"dinheiro", "SELECT CAST(:p AS NUMERIC(18,2)) FROM rdb$database",
         [](Param &p) { p.AsMoney(Money{-123456}); }, QStringLiteral("-1234,56")},
        {"dinheiro num parâmetro descrito como real",
         "SELECT CAST(CAST(:p AS DOUBLE PRECISION) * 100 AS INTEGER) FROM rdb$database",
         [](Param &p) { p.AsMoney(Money{-123456}); }, QStringLiteral("-123456")},
        {"real", "SELECT CAST(CAST(:p AS DOUBLE PRECISION) * 4 AS INTEGER) FROM rdb$database",
         [](Param &p) { p.AsFloat(2.75); }, QStringLiteral("11")},
        {"data", "SELECT DATEADD(1 DAY TO CAST(:p AS DATE)) FROM rdb$database",
         [](Param &p) { p.AsDate(QDate(2024, 2, 28)); }, QStringLiteral("29/02/2024")},
        {"hora", "SELECT CAST(CAST(:p AS TIME) AS VARCHAR(20)) FROM rdb$database",
         [](Param &p) { p.AsTime(QTime(7, 8, 9, 120)); }, QStringLiteral("07:08:09.1200")},
        {"texto com acentos", "SELECT CAST(:p AS VARCHAR(40)) || '!' FROM rdb$database",
         [](Param &p) { p.AsString(QStringLiteral("CONCEIÇÃO Nº 5")); },
         QStringLiteral("CONCEIÇÃO Nº 5!")},
        {"texto para UTF8", "SELECT CAST(:p AS VARCHAR(40) CHARACTER SET UTF8) FROM rdb$database",
         [](Param &p) { p.AsString(QStringLiteral("AÇÃO é ü")); }, QStringLiteral("AÇÃO é ü")},
        {"texto num LIKE", "SELECT COUNT(*) FROM rdb$database WHERE CAST('JOSÉ' AS VARCHAR(20)) LIKE :p",
         [](Param &p) { p.AsString(QStringLiteral("JO_É%")); }, QStringLiteral("1")},
        {"nulo", "SELECT COALESCE(CAST(:p AS INTEGER), -1) FROM rdb$database",
         [](Param &p) { p.Clear(); }, QStringLiteral("-1")},
        {"texto para um BLOB", "SELECT CAST(:p AS BLOB SUB_TYPE TEXT) FROM rdb$database",
         [&](Param &p) { p.AsString(longo); }, longo},
    };
    for (const bool escritaPendente : {false, true}) {
        if (escritaPendente) {
            Query w(db);
            w.SetSQL(QStringLiteral("INSERT INTO acessos (ace_usuario, ace_data, ace_hora, ace_tipo) "
                                    "VALUES ('X', CURRENT_DATE, CURRENT_TIME, 'ENTRADA')"));
            w.ExecSQL();
        }
        QCOMPARE(db.EscritaPendente(), escritaPendente);
        for (const Caso &c : casos) {
            Query q(db);
            q.SetSQL(QString::fromUtf8(c.sql));
            c.poe(q.ParamByName(QStringLiteral("p")));
            try {
                // A DbError is turned into QFAIL naming the case, instead of escaping the test as
                // an exception.
                q.Open();
            } catch (const DbError &e) {
                QFAIL(qPrintable(QString::fromUtf8(c.nome) + QStringLiteral(": ") + e.Mensagem()));
            }
            QVERIFY2(q.RecordCount() == 1, c.nome);
            const QString lido = TextoExibicao(q.Fields(0).AsVariant());
            // The message names the case, the transaction and at most 60 read characters. The BLOB
            // case alone is 3010 characters.
            QVERIFY2(lido == c.esperado,
                     qPrintable(QStringLiteral("%1 (%2): %3")
                                    .arg(QString::fromUtf8(c.nome),
                                         escritaPendente ? QStringLiteral("transação comum")
                                                         : QStringLiteral("transação própria"),
                                         lido.left(60))));
        }
    }
    // Discards the acessos row written for the second pass.
    db.Rollback();
}

void TestQuery::nuloVersusVazio_data()
{
    AdicionaModosBanco();
}

void TestQuery::nuloVersusVazio()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome, cpo_bairro, cpo_livro, cpo_obs) "
                            "VALUES (1, :vazio, :nulo, :livro, :obs)"));
    // A null QString given through AsString is stored as an empty text, not NULL. Only Clear
    // writes NULL, as the checks below show.
    q.ParamByName(QStringLiteral("vazio")).AsString(QString());
    q.ParamByName(QStringLiteral("nulo")).Clear();
    // An invalid QDate is written as NULL.
    q.ParamByName(QStringLiteral("livro")).AsDate(QDate());   // invalid date: NULL
    q.ParamByName(QStringLiteral("obs")).AsString(QStringLiteral(""));
    q.ExecSQL();
    db.Commit();
    // The server computes IS NULL itself, so the check does not rest only on the client's IsNull.
    q.SetSQL(QStringLiteral("SELECT cpo_nome, cpo_nome IS NULL AS nome_nulo, cpo_bairro IS NULL AS bairro_nulo, "
                            "cpo_livro, cpo_obs FROM carta_posse"));
    q.Open();
    QVERIFY(!q.FieldByName(QStringLiteral("cpo_nome")).IsNull());
    QCOMPARE(q.FieldByName(QStringLiteral("cpo_nome")).AsString(), QString());
    // Booleans are shown as "False" and "True".
    QCOMPARE(TextoExibicao(q.FieldByName(QStringLiteral("nome_nulo")).AsVariant()), QStringLiteral("False"));
    QCOMPARE(TextoExibicao(q.FieldByName(QStringLiteral("bairro_nulo")).AsVariant()), QStringLiteral("True"));
    QVERIFY(q.FieldByName(QStringLiteral("cpo_livro")).IsNull());
    QVERIFY(!q.FieldByName(QStringLiteral("cpo_obs")).IsNull());
}

// A large result is kept packed: texts that repeat down a column are kept
// once, those that do not make the column give that up, long texts, empty
// texts and NULLs sit between numbers and dates. Every value reads back as
// written, row by row and in any order.
void TestQuery::muitasLinhasLidasComoGravadas()
{
    // A fresh embedded database, not one per mode, since only the packing of a large result is
    // under test.
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    const QStringList cidades{QStringLiteral("SÃO PAULO"), QStringLiteral("CAMPINAS"),
                              QStringLiteral("RIBEIRÃO PRETO"), QStringLiteral("SANTOS")};
    // 400 é plus " fim" is 404 characters. It is the same in every row with i % 5 == 1, so a long
    // text repeats down the column.
    const QString longoRepetido = QString(400, u'é') + QStringLiteral(" fim");
    struct Linha {
        QString nome, cidade, bairro, obs;
        QVariant livro;
        QDate data;
        std::optional<Money> valor;
    };
    // 3000 rows. Each column's pattern below is a function of the row number, so every row can be
    // checked on its own.
    const int n = 3000;
    std::vector<Linha> linhas;
    for (int i = 1; i <= n; ++i) {
        Linha l;
        l.nome = QStringLiteral("TITULAR Nº %1 DA CONCEIÇÃO").arg(i);
        // The city cycles through four values and repeats down the column, while the name differs
        // on every row.
        l.cidade = cidades[i % cidades.size()];
        // Every 7th row has a NULL district; the others get one of three texts, BAIRRO 0, 1 or 2.
        l.bairro = i % 7 == 0 ? QString() : QStringLiteral("BAIRRO %1").arg(i % 3);
        // For i % 5 == 0 the text is 250 + i % 500 copies of one letter. For i = 5 that is 255
        // 'f', for i = 10 260 'k'. These texts do not repeat, so the column gives up keeping texts
        // once. All other rows get an empty text, which is not NULL.
        l.obs = i % 5 == 0   ? QString(250 + i % 500, QChar(u'a' + i % 26))
                : i % 5 == 1 ? longoRepetido
                             : QStringLiteral("");
        // Every 4th row leaves the book NULL. The largest value is 3000 × 1000 = 3,000,000, which
        // fits an int.
        if (i % 4 != 0)
            l.livro = i * 1000;
        if (i % 3 != 0)
            l.data = QDate(1950, 1, 1).addDays(i);
        // Every 6th row has no amount. The others get i × 7 centavos, for example 21 centavos on
        // row 3.
        if (i % 6 != 0)
            l.valor = Money{qint64(i) * 7};
        linhas.push_back(l);
    }
    Query w(db);
    w.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome, cpo_cidade, cpo_bairro, "
                            "cpo_uf, cpo_obs, cpo_livro, cpo_data, cpo_vrpago) "
                            "VALUES (:c, :n, :ci, :b, 'SP', :o, :l, :d, :v)"));
    // Each parameter is set or cleared on every pass, so no row takes a value left by the row
    // before. All 3000 rows share one transaction, committed once.
    for (int i = 1; i <= n; ++i) {
        const Linha &l = linhas[size_t(i - 1)];
        w.ParamByName(QStringLiteral("c")).AsInteger(i);
        w.ParamByName(QStringLiteral("n")).AsString(l.nome);
        w.ParamByName(QStringLiteral("ci")).AsString(l.cidade);
        if (l.bairro.isNull())
            w.ParamByName(QStringLiteral("b")).Clear();
        else
            w.ParamByName(QStringLiteral("b")).AsString(l.bairro);
        w.ParamByName(QStringLiteral("o")).AsString(l.obs);
        if (l.livro.isValid())
            w.ParamByName(QStringLiteral("l")).AsInteger(l.livro.toInt());
        else
            w.ParamByName(QStringLiteral("l")).Clear();
        w.ParamByName(QStringLiteral("d")).AsDate(l.data);
        if (l.valor)
            w.ParamByName(QStringLiteral("v")).AsMoney(*l.valor);
        else
            w.ParamByName(QStringLiteral("v")).Clear();
        w.ExecSQL();
    }
    db.Commit();

    Query q(db);
    q.SetSQL(QStringLiteral("SELECT * FROM carta_posse ORDER BY cpo_codigo"));
    q.Open();
    QCOMPARE(q.RecordCount(), n);
    // Checks every column of one row, found by position in Colunas. Names are matched without
    // regard to case, because the server may return them in capitals.
    auto confere = [&](int linha) {
        const Linha &l = linhas[size_t(linha)];
        auto campo = [&](const char *nome) {
            return q.At(linha, int(std::find_if(q.Colunas().begin(), q.Colunas().end(),
                                                 [&](const Query::Coluna &c) {
                                                     return c.nome.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
                                                 })
                                    - q.Colunas().begin()));
        };
        const QString onde = QStringLiteral("linha %1").arg(linha + 1);
        QCOMPARE(campo("cpo_codigo").AsInteger(), linha + 1);
        QCOMPARE(campo("cpo_nome").AsString(), l.nome);
        QCOMPARE(campo("cpo_cidade").AsString(), l.cidade);
        QCOMPARE(campo("cpo_bairro").IsNull(), l.bairro.isNull());
        QCOMPARE(campo("cpo_bairro").AsString(), l.bairro);
        QCOMPARE(campo("cpo_uf").AsString(), QStringLiteral("SP"));
        QCOMPARE(campo("cpo_obs").AsString(), l.obs);
        QVERIFY2(!campo("cpo_obs").IsNull(), qPrintable(onde));
        QCOMPARE(campo("cpo_livro").IsNull(), !l.livro.isValid());
        // AsInteger of NULL is 0, the same as toInt of an invalid QVariant, so one comparison
        // holds for both kinds of row.
        QCOMPARE(campo("cpo_livro").AsInteger(), l.livro.toInt());
        QCOMPARE(campo("cpo_data").AsDate(), l.data);
        QCOMPARE(campo("cpo_vrpago").IsNull(), !l.valor.has_value());
        // A NULL amount must read as Money{}, the same value value_or gives for rows that wrote
        // none.
        QCOMPARE(campo("cpo_vrpago").AsMoney(), l.valor.value_or(Money{}));
        QVERIFY2(campo("cpo_tipo_logr").IsNull(), qPrintable(onde));
    };
    // Forward pass; it stops at the first failing row so that one fault does not repeat 3000
    // times.
    for (int i = 0; i < n && !QTest::currentTestFailed(); ++i)
        confere(i);
    // Backward in steps of 7 from row 2999, so each value is also read out of order.
    for (int i = n - 1; i >= 0 && !QTest::currentTestFailed(); i -= 7)
        confere(i);
}

// Texts repeated within a row are kept as references to the first; the
// latest text of each length is the one compared, so a text of the same
// length but different bytes, or of a length 64 longer, stands between the
// repeats. Seven columns that repeat down the result keep more texts once
// than a 16-bit number counts. Every value reads back as the server sent it.
void TestQuery::textosRepetidosNaLinhaEMuitosGuardados()
{
    // A fresh embedded database: the result comes from a recursive query and touches no table.
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    // 260 × 260 = 67,600 rows.
    const int lado = 260;
    // In each row, repete1 and repete2 equal nome. mesmo_tamanho has the same length with É
    // replaced by F, and mais64 is nome plus 64 'x'. nulo is NULL and vazio is empty but not NULL.
    QStringList colunas{QStringLiteral("a.i * 1000 + b.i AS k"),
                        QStringLiteral("'NOMÉ ' || a.i || '-' || b.i AS nome"),
                        QStringLiteral("'NOMÉ ' || a.i || '-' || b.i AS repete1"),
                        QStringLiteral("'NOMF ' || a.i || '-' || b.i AS mesmo_tamanho"),
                        QStringLiteral("'NOMÉ ' || a.i || '-' || b.i || RPAD('', 64, 'x') AS mais64"),
                        QStringLiteral("'NOMÉ ' || a.i || '-' || b.i AS repete2"),
                        QStringLiteral("CAST(NULL AS VARCHAR(10)) AS nulo"),
                        QStringLiteral("'' AS vazio")};
    // Each d column holds (i × 260 + j) / 5, which stays the same over 5 consecutive rows. It runs
    // from 261/5 = 52 to 67,860/5 = 13,572, that is 13,521 distinct texts per column. Seven
    // columns make 94,647, more than 65,535.
    for (int d = 1; d <= 7; ++d)
        colunas << QStringLiteral("'D%1-' || ((a.i * %2 + b.i) / 5) AS d%1").arg(d).arg(lado);
    Query q(db);
    // The recursive CTE yields 1..260 and is cross-joined with itself. ORDER BY a.i, b.i makes row
    // linha map to i = linha / 260 + 1 and j = linha % 260 + 1. For example, row 261 is i = 2, j =
    // 2.
    q.SetSQL(QStringList{
        QStringLiteral("WITH RECURSIVE r AS (SELECT 1 AS i FROM rdb$database"),
        QStringLiteral("  UNION ALL SELECT i + 1 FROM r WHERE i < %1)").arg(lado),
        QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")),
        QStringLiteral("FROM r a CROSS JOIN r b ORDER BY a.i, b.i")});
    q.Open();
    QCOMPARE(q.RecordCount(), lado * lado);
    auto confere = [&](int linha) {
        const int i = linha / lado + 1, j = linha % lado + 1;
        const QString nome = QStringLiteral("NOMÉ %1-%2").arg(i).arg(j);
        // k is i × 1000 + j, for example 2002 for row 261.
        QCOMPARE(q.At(linha, 0).AsInteger(), i * 1000 + j);
        QCOMPARE(q.At(linha, 1).AsString(), nome);
        QCOMPARE(q.At(linha, 2).AsString(), nome);
        QCOMPARE(q.At(linha, 3).AsString(), QStringLiteral("NOMF %1-%2").arg(i).arg(j));
        QCOMPARE(q.At(linha, 4).AsString(), nome + QString(64, u'x'));
        QCOMPARE(q.At(linha, 5).AsString(), nome);
        // NULL and empty must stay apart even inside a packed row.
        QVERIFY(q.At(linha, 6).IsNull());
        QVERIFY(!q.At(linha, 7).IsNull());
        QCOMPARE(q.At(linha, 7).AsString(), QString());
        for (int d = 1; d <= 7; ++d)
            QCOMPARE(q.At(linha, 7 + d).AsString(),
                     QStringLiteral("D%1-%2").arg(d).arg((i * lado + j) / 5));
    };
    // Forward pass over all 67,600 rows; it stops at the first failing row.
    for (int linha = 0; linha < q.RecordCount() && !QTest::currentTestFailed(); ++linha)
        confere(linha);
    // Backward in steps of 997, reading rows far apart and out of order.
    for (int linha = q.RecordCount() - 1; linha >= 0 && !QTest::currentTestFailed(); linha -= 997)
        confere(linha);
}

void TestQuery::dinheiroExato_data()
{
    // The first lambda adds the centavos column and the second adds the rows; every row is run
    // under each database mode.
    AdicionaModosBanco([] { QTest::addColumn<qint64>("centavos"); },
                       [](const LinhaModo &linha) {
                           linha("um centavo") << qint64(1);
                           linha("1234,56") << qint64(123456);
                           linha("0,10") << qint64(10);
                           linha("negativo") << qint64(-99);
                           // Past what a double carries to the cent.
                           linha("enorme") << qint64(999999999999999999LL);
                       });
}

void TestQuery::dinheiroExato()
{
    QFETCH(qint64, centavos);
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_vrpago) VALUES (1, :p3)"));
    q.ParamByName(QStringLiteral("p3")).AsMoney(Money{centavos});
    q.ExecSQL();
    db.Commit();
    q.SetSQL(QStringLiteral("SELECT cpo_vrpago, CAST(cpo_vrpago AS VARCHAR(30)) AS texto FROM carta_posse"));
    q.Open();
    // Compares whole centavos, so any rounding on the way in or out fails this check.
    QCOMPARE(q.Fields(0).AsMoney().centavos, centavos);
    // The server's own text for the value must be exactly what ParaTextoSql writes.
    QCOMPARE(q.FieldByName(QStringLiteral("texto")).AsString(), Money{centavos}.ParaTextoSql());
    // The amount the server wrote as text reads back as the same money, and
    // so does the clerk's form of it.
    QCOMPARE(q.FieldByName(QStringLiteral("texto")).AsMoney().centavos, centavos);
    // The clerk's form, with a sign, a blank, a thousands dot and a decimal comma, must parse as
    // well: -1.234,56 is -123456 centavos.
    q.SetSQL(QStringLiteral("SELECT CAST('- 1.234,56' AS VARCHAR(30)) AS texto FROM rdb$database"));
    q.Open();
    QCOMPARE(q.Fields(0).AsMoney().centavos, qint64(-123456));
}

void TestQuery::charSemPreenchimento_data()
{
    AdicionaModosBanco();
}

void TestQuery::charSemPreenchimento()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_sexo, obi_ufdecl, obi_cpfdecl, obi_tipo_logr) "
                            "VALUES (1, 2026, 'M', 'SP', :cpf, 'AV')"));
    q.ParamByName(QStringLiteral("cpf")).AsString(QStringLiteral("12345678909"));
    q.ExecSQL();
    db.Commit();
    q.SetSQL(QStringLiteral("SELECT obi_sexo, obi_ufdecl, obi_cpfdecl, obi_tipo_logr FROM obitos"));
    q.Open();
    // Each text reads back as written, with no trailing blanks from a CHAR column. obi_ufdecl is
    // CHAR(2) (see larguraTexto).
    QCOMPARE(q.Fields(0).AsString(), QStringLiteral("M"));
    QCOMPARE(q.Fields(1).AsString(), QStringLiteral("SP"));
    QCOMPARE(q.Fields(2).AsString(), QStringLiteral("12345678909"));
    QCOMPARE(q.Fields(3).AsString(), QStringLiteral("AV"));
}

// A character that WIN1252 cannot hold is refused by the program, with a
// message that names it, before anything is sent: in a text parameter, in a
// BLOB parameter and in the statement's own text alike.
void TestQuery::textoForaDoConjuntoRecusado_data()
{
    // Each row gives the statement, the value for :n (unused when the statement has no parameter)
    // and the character the message must name.
    AdicionaModosBanco(
        [] {
            QTest::addColumn<QString>("sql");
            QTest::addColumn<QString>("valor");
            QTest::addColumn<QString>("recusado");
        },
        [](const LinhaModo &linha) {
            linha("parâmetro de texto") << "INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (1, :n)"
                                        << "JOSÉ ЖУК" << "Ж";
            linha("parâmetro BLOB") << "INSERT INTO carta_posse (cpo_codigo, cpo_obs) VALUES (1, :n)"
                                    << "nota ✝" << "✝";
            // The emoji takes two UTF-16 units in a QString. The message must still contain it
            // whole.
            linha("fora do plano básico") << "INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (1, :n)"
                                          << "A 😀" << "😀";
            linha("texto do comando") << "INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (1, 'Ω')"
                                      << "" << "Ω";
        });
}

void TestQuery::textoForaDoConjuntoRecusado()
{
    QFETCH(QString, sql);
    QFETCH(QString, valor);
    QFETCH(QString, recusado);
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(sql);
    // The "texto do comando" row has no parameter, so only the statement text carries the refused
    // character.
    if (!q.ParamNames().isEmpty())
        q.ParamByName(QStringLiteral("n")).AsString(valor);
    try {
        q.ExecSQL();
        // Reaching this line means ExecSQL accepted the text instead of throwing.
        QFAIL("a character outside WIN1252 was accepted");
    } catch (const DbError &e) {
        // Both the refused character and the name WIN1252 must appear, so the clerk learns what to
        // change.
        QVERIFY2(e.Mensagem().contains(recusado) && e.Mensagem().contains(QStringLiteral("WIN1252")),
                 qPrintable(e.Mensagem()));
    }
    // Nothing pending shows the refusal came before any write reached the transaction.
    QVERIFY(!db.EscritaPendente());
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM carta_posse"));
    q.Open();
    // No row of carta_posse was written.
    QCOMPARE(q.Fields(0).AsInteger(), 0);
}

// The program converts text to and from WIN1252 itself: its table must be
// the server's. Every character of the code page (the five unassigned
// bytes aside) goes through the server's own conversion from and to UTF-8.
void TestQuery::conjuntoComoOServidor()
{
    QString todos;
    for (int b = 0x20; b <= 0xFF; ++b)
        if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
            todos += DeWin1252(QByteArray(1, char(b)));
    QCOMPARE(todos.size(), 218);
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    Query q(db);
    // From UTF-8 bytes the server converts to the connection's code page.
    q.SetSQL(QStringLiteral("SELECT CAST(x'%1' AS VARCHAR(218) CHARACTER SET UTF8) FROM rdb$database")
                 .arg(QString::fromLatin1(todos.toUtf8().toHex())));
    q.Open();
    QCOMPARE(q.Fields(0).AsString(), todos);
    // To UTF-8, read back as raw bytes.
    q.SetSQL(QStringLiteral("SELECT CAST(CAST(:t AS VARCHAR(218) CHARACTER SET UTF8) "
                            "AS VARCHAR(1000) CHARACTER SET OCTETS) FROM rdb$database"));
    q.ParamByName(QStringLiteral("t")).AsString(todos);
    q.Open();
    // ParaWin1252 turns the read text back into the bytes the server sent, which must equal Qt's
    // own UTF-8 of the same text.
    QCOMPARE(ParaWin1252(q.Fields(0).AsString()), todos.toUtf8());
}

void TestQuery::textoLongoDemaisRecusado()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    Query q(db);
    // cpo_uf holds two characters (larguraTexto gives it 2).
    q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_uf) VALUES (1, :uf)"));
    // Accented letters count as one character each: two fit, three do not.
    q.ParamByName(QStringLiteral("uf")).AsString(QStringLiteral("ÃÇ"));
    q.ExecSQL();
    db.Commit();
    q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_uf) VALUES (2, :uf)"));
    q.ParamByName(QStringLiteral("uf")).AsString(QStringLiteral("ÃÇÕ"));
    try {
        q.ExecSQL();
        QFAIL("a value longer than its column was accepted");
    } catch (const DbError &e) {
        // The server reports it while converting the text to the column's
        // character set: "arithmetic exception, numeric overflow, or string
        // truncation", then "string right truncation".
        QVERIFY(e.SqlCode() == -802 || e.SqlCode() == -303);
        // Both codes share the word "truncation" in the message, which is checked whichever code
        // came.
        QVERIFY2(e.Mensagem().contains(QStringLiteral("truncation")), qPrintable(e.Mensagem()));
    }
}

void TestQuery::larguraTexto_data()
{
    // Width -1 stands for "not a text place": an integer, a name the statement lacks, or a BLOB.
    AdicionaModosBanco(
        [] {
            QTest::addColumn<QString>("sql");
            QTest::addColumn<QString>("parametro");
            QTest::addColumn<int>("largura");
        },
        [](const LinhaModo &linha) {
            const QString insere = QStringLiteral(
                "INSERT INTO carta_posse (cpo_codigo, cpo_uf, cpo_fone, cpo_obs) VALUES (:c, :uf, :fone, :obs)");
            linha("VARCHAR(2)") << insere << "uf" << 2;
            // "FONE" is written in capitals and is still found, because parameter names are
            // matched without regard to case.
            linha("VARCHAR(11)") << insere << "FONE" << 11;
            linha("VARCHAR(1000)") << insere << "obs" << 1000;
            linha("inteiro") << insere << "c" << -1;
            linha("nome que não está") << insere << "outro" << -1;
            linha("BLOB") << QStringLiteral("UPDATE obitos SET obi_obs = :t WHERE obi_codigo = 1") << "t" << -1;
            linha("CHAR(2)") << QStringLiteral("UPDATE obitos SET obi_ufdecl = :t WHERE obi_codigo = 1") << "t" << 2;
            // One name at two places takes what fits both.
            linha("duas colunas") << QStringLiteral("UPDATE carta_posse SET cpo_nome = :t, cpo_uf = :t") << "t" << 2;
        });
}

// The width of a text parameter as the server describes its place, also
// once the statement has run (binding rewrites the description).
void TestQuery::larguraTexto()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    QFETCH(QString, sql);
    QFETCH(QString, parametro);
    QFETCH(int, largura);
    Database db;
    b.Configura(db);
    // The connection is opened first, since larguraTextoSemConexao shows no width is given without
    // one.
    db.Open();
    Query q(db);
    q.SetSQL(sql);
    QCOMPARE(q.LarguraTexto(parametro), largura);
    // Every parameter gets "1", the integer :c included, so the statement can run before the width
    // is asked again.
    for (const QString &nome : q.ParamNames())
        q.ParamByName(nome).AsString(QStringLiteral("1"));
    q.ExecSQL();
    // The width must be the same after the statement has run as before.
    QCOMPARE(q.LarguraTexto(parametro), largura);
    db.Commit();
}

// Nothing to ask without a connection: no width, and no connection opened.
void TestQuery::larguraTextoSemConexao()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_uf) VALUES (1, :uf)"));
    // The answer is -1 and the call must not connect on its own, as the check below confirms.
    QCOMPARE(q.LarguraTexto(QStringLiteral("uf")), -1);
    QVERIFY(!db.Connected());
}

// Moves on results of 0, 1 and 3 rows, from the state Open leaves (first
// row), with the flags after each move.
void TestQuery::indicadores_data()
{
    // An expected entry reads, for example, "1-E": RecNo 1, not Bof, Eof. One entry follows each
    // move, separated by blanks.
    AdicionaModosBanco(
        [] {
            QTest::addColumn<int>("linhas");
            QTest::addColumn<QString>("movimentos");   // F irst, L ast, N ext, P rior, C lose
            QTest::addColumn<QString>("esperado");     // per move: RecNo, Bof, Eof
        },
        [](const LinhaModo &linha) {
            linha("vazio aberto") << 0 << "" << "";
            linha("vazio movimentos") << 0 << "NPFL" << "0BE 0BE 0BE 0BE";
            // With one row, Next stays on row 1 and sets Eof, and so does a second Next. Prior
            // then sets Bof and clears Eof.
            linha("um: próximo no último") << 1 << "NNP" << "1-E 1-E 1B-";
            linha("um: last, first") << 1 << "LF" << "1-E 1B-";
            linha("três: para frente") << 3 << "NNN" << "2-- 3-- 3-E";
            linha("três: para trás") << 3 << "LPPP" << "3-E 2-- 1-- 1B-";
            // Close leaves RecNo 0 with both flags set, the same as an empty result.
            linha("três: fechado") << 3 << "NC" << "2-- 0BE";
        });
}

void TestQuery::indicadores()
{
    QFETCH(int, linhas);
    QFETCH(QString, movimentos);
    QFETCH(QString, esperado);
    // Makes this row's mode available as modo.
    MODO_DO_BANCO();
    // One database per mode for all the cases; each case empties it first.
    static QMap<QString, BancoTeste> bancos;
    if (!bancos.contains(modo))
        bancos.insert(modo, NovoBanco(modo));
    const BancoTeste b = bancos.value(modo);
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("DELETE FROM carta_posse"));
    q.ExecSQL();
    db.Commit();
    for (int i = 1; i <= linhas; ++i)
        InsereCarta(db, i);
    q.SetSQL(QStringLiteral("SELECT * FROM carta_posse ORDER BY cpo_codigo"));
    q.Open();
    QCOMPARE(q.RecordCount(), linhas);
    // Right after Open, Bof holds even with rows present, and Eof holds only on an empty result.
    QVERIFY(q.Bof());
    QCOMPARE(q.Eof(), linhas == 0);
    QCOMPARE(q.RecNo(), linhas ? 1 : 0);
    QStringList obtido;
    for (QChar m : movimentos) {
        switch (m.unicode()) {
        case 'F': q.First(); break;
        case 'L': q.Last(); break;
        case 'N': q.Next(); break;
        case 'P': q.Prior(); break;
        case 'C': q.Close(); break;
        }
        obtido << QString::number(q.RecNo()) + (q.Bof() ? QStringLiteral("B") : QStringLiteral("-"))
                      + (q.Eof() ? QStringLiteral("E") : QStringLiteral("-"));
        // Codes 1..n were inserted in order and read with ORDER BY, so on every positioned row
        // cpo_codigo must equal RecNo.
        if (q.RecNo() > 0)
            QCOMPARE(q.FieldByName(QStringLiteral("cpo_codigo")).AsInteger(), q.RecNo());
    }
    QCOMPARE(obtido.join(u' '), esperado);
}

void TestQuery::camposPorNomeEmQualquerCaixa()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT MAX(cpo_codigo) AS Maximo FROM carta_posse"));
    q.Open();
    // MAX over an empty table is NULL, whatever case the name is written in.
    QVERIFY(q.FieldByName(QStringLiteral("Maximo")).IsNull());
    QVERIFY(q.FieldByName(QStringLiteral("MAXIMO")).IsNull());
    QVERIFY(q.FieldByName(QStringLiteral("maximo")).IsNull());
    // An unknown field name throws DbError instead of giving a value.
    QVERIFY_THROWS_EXCEPTION(DbError, q.FieldByName(QStringLiteral("minimo")));
    // Parameter names are matched without regard to letter case too.
    q.SetSQL(QStringLiteral("SELECT COUNT(*) AS contador FROM obitos WHERE obi_codigo = :P1"));
    q.ParamByName(QStringLiteral("p1")).AsInteger(1);
    q.Open();
    QCOMPARE(q.FieldByName(QStringLiteral("CONTADOR")).AsInteger(), 0);
    // An unknown parameter name throws in the same way.
    QVERIFY_THROWS_EXCEPTION(DbError, q.ParamByName(QStringLiteral("p2")));
}

void TestQuery::clearDesfazParametros()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (1, :n)"));
    q.ParamByName(QStringLiteral("n")).AsString(QStringLiteral("A"));
    q.ExecSQL();
    db.Commit();
    // After emptying, a parameter of the same name is unset again: NULL.
    q.Clear();
    q.Add(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (2, :n)"));
    // :n is never set after Clear, so row 2 gets NULL instead of the "A" bound before.
    q.ExecSQL();
    db.Commit();
    q.SetSQL(QStringLiteral("SELECT cpo_nome FROM carta_posse WHERE cpo_codigo = 2"));
    q.Open();
    QVERIFY(q.Fields(0).IsNull());
}

// A search of the same kind set again keeps its preparation: it must still
// take the new values, unset ones included, in a read of its own and in one
// of the shared transaction with a write pending.
void TestQuery::mesmoTextoDeNovo()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    InsereCarta(db, 1, QStringLiteral("A"));
    InsereCarta(db, 2, QStringLiteral("B"));
    Query q(db);
    // Rebuilds the same text each time. With no code, :c stays unset and so NULL, and cpo_codigo =
    // NULL matches no row.
    auto busca = [&q](std::optional<int> codigo) {
        q.Clear();
        q.Add(QStringLiteral("SELECT cpo_nome FROM carta_posse"));
        q.Add(QStringLiteral("WHERE cpo_codigo = :c"));
        if (codigo)
            q.ParamByName(QStringLiteral("c")).AsInteger(*codigo);
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<nenhum>") : q.Fields(0).AsString();
    };
    QCOMPARE(busca(1), QStringLiteral("A"));
    QCOMPARE(busca(2), QStringLiteral("B"));
    // The unset parameter must not keep the 2 bound by the previous search.
    QCOMPARE(busca(std::nullopt), QStringLiteral("<nenhum>"));
    // Not yet committed: only the shared transaction sees it.
    Query escrita(db);
    escrita.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (3, 'C')"));
    escrita.ExecSQL();
    // Row 3 is not yet committed; it is found because a write is pending and the search runs in
    // the shared transaction.
    QCOMPARE(busca(3), QStringLiteral("C"));
    QCOMPARE(busca(1), QStringLiteral("A"));
    db.Commit();
    // After the commit, a read in its own transaction finds row 3 too.
    QCOMPARE(busca(3), QStringLiteral("C"));
    // Another statement is prepared anew.
    q.Clear();
    q.Add(QStringLiteral("SELECT cpo_codigo FROM carta_posse WHERE cpo_nome = 'B'"));
    q.Open();
    QCOMPARE(q.Fields(0).AsInteger(), 2);
}

void TestQuery::commitFechaConsultas_data()
{
    AdicionaModosBanco();
}

void TestQuery::commitFechaConsultas()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    InsereCarta(db, 1);
    Query a(db), c(db);
    a.SetSQL(QStringLiteral("SELECT * FROM carta_posse"));
    c.SetSQL(QStringLiteral("SELECT * FROM empresa"));
    a.Open();
    c.Open();
    QVERIFY(a.Active() && c.Active());
    // The commit inside InsereEmpresa closes both open queries on db, not only queries on the
    // table it wrote.
    InsereEmpresa(db, QStringLiteral("PREFEITURA"));
    QVERIFY(!a.Active());
    QVERIFY(!c.Active());
    // A closed query shows both flags and no rows.
    QVERIFY(a.Bof() && a.Eof());
    QCOMPARE(a.RecordCount(), 0);
    // Reopening runs the statement again and sees the committed company.
    c.Open();
    QCOMPARE(c.FieldByName(QStringLiteral("emp_razao")).AsString(), QStringLiteral("PREFEITURA"));
}

void TestQuery::leituraNaoPrendeTransacao_data()
{
    AdicionaModosBanco();
}

void TestQuery::leituraNaoPrendeTransacao()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT * FROM carta_posse"));
    q.Open();
    // The rows are kept, the server transaction is over.
    QVERIFY(q.Active());
    // The rows stay in the query while the database has no transaction left open for it.
    QVERIFY(!db.InTransaction());
}

void TestQuery::duasConexoesVeemCommits_data()
{
    AdicionaModosBanco();
}

void TestQuery::duasConexoesVeemCommits()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    // Two Database objects on the same database act as two connections, as two desks would.
    Database mesa1, mesa2;
    b.Configura(mesa1);
    b.Configura(mesa2);
    Query l2(mesa2);
    l2.SetSQL(QStringLiteral("SELECT COUNT(*) AS n FROM carta_posse"));
    l2.Open();
    QCOMPARE(l2.Fields(0).AsInteger(), 0);

    // Uncommitted rows of desk 1 are not seen; committed ones are, by the
    // next read of desk 2.
    Query w1(mesa1);
    w1.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo) VALUES (1)"));
    w1.ExecSQL();
    // Close and Open are needed to read again; the count stays 0 while desk 1 has not committed.
    l2.Close();
    l2.Open();
    QCOMPARE(l2.Fields(0).AsInteger(), 0);
    mesa1.Commit();
    l2.Close();
    l2.Open();
    // After desk 1's commit, the next read of desk 2 counts the row.
    QCOMPARE(l2.Fields(0).AsInteger(), 1);
}

void TestQuery::escritorSemConflitoAposCommitAlheio_data()
{
    AdicionaModosBanco();
}

// Desk 2 read a row, desk 1 changed and committed it, desk 2 then writes
// the same row: read committed with record versions lets it through.
void TestQuery::escritorSemConflitoAposCommitAlheio()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    Database mesa1, mesa2;
    b.Configura(mesa1);
    b.Configura(mesa2);
    InsereEmpresa(mesa1, QStringLiteral("A"));
    Query r2(mesa2);
    r2.SetSQL(QStringLiteral("SELECT * FROM empresa"));
    r2.Open();
    // Desk 2's transaction starts before desk 1's update, so the update that follows must not
    // conflict with a version committed after the transaction began.
    mesa2.StartTransaction();   // a transaction already open before desk 1's commit
    Query w1(mesa1);
    w1.SetSQL(QStringLiteral("UPDATE empresa SET emp_razao = 'B'"));
    w1.ExecSQL();
    mesa1.Commit();
    Query w2(mesa2);
    w2.SetSQL(QStringLiteral("UPDATE empresa SET emp_razao = 'C'"));
    w2.ExecSQL();
    QCOMPARE(w2.RowsAffected(), 1);
    mesa2.Commit();
    r2.Open();
    // Column 1 of empresa is the company name, the second value InsereEmpresa writes.
    QCOMPARE(r2.Fields(1).AsString(), QStringLiteral("C"));
}

// The engine drops a desk's connection (an administrator ends it). With a
// write of the transaction waiting for its commit, the statement that meets
// the loss reports it, that write is gone, and the next statement
// reconnects. With none, nothing was lost: the statement runs at once on a
// new connection.
void TestQuery::conexaoPerdidaReabre_data()
{
    AdicionaModosBanco([] { QTest::addColumn<bool>("escritaPendente"); },
                       [](const LinhaModo &linha) {
                           linha("escrita pendente") << true;
                           linha("nada pendente") << false;
                       });
}

void TestQuery::conexaoPerdidaReabre()
{
    // b is the test database for this row's mode.
    BANCO_DO_MODO(b);
    QFETCH(bool, escritaPendente);
    Database mesa, admin;
    b.Configura(mesa);
    b.Configura(admin);
    Query q(mesa);
    q.SetSQL(QStringLiteral("SELECT CURRENT_CONNECTION AS id FROM rdb$database"));
    q.Open();
    // Keeps the connection's id, both to drop it and to show later that a new connection was made.
    const qint64 id = q.Fields(0).AsLargeInt();
    mesa.StartTransaction();
    Query pendente(mesa);
    pendente.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo) VALUES (2)"));
    // Row 2 is written only in the "escrita pendente" row, inside the transaction that is about to
    // be lost.
    if (escritaPendente)
        pendente.ExecSQL();

    Query k(admin);
    // The admin connection ends desk's connection by deleting its row from mon$attachments.
    k.SetSQL(QStringLiteral("DELETE FROM mon$attachments WHERE mon$attachment_id = :id"));
    k.ParamByName(QStringLiteral("id")).AsInteger(id);
    k.ExecSQL();
    admin.Commit();

    Query w(mesa);
    w.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo) VALUES (1)"));
    // With a pending write, the first statement must fail with a lost-connection error and leave
    // desk disconnected. Only the next statement reconnects.
    if (escritaPendente) {
        try {
            w.ExecSQL();
            QFAIL("a statement on a dropped connection succeeded");
        } catch (const DbError &e) {
            QVERIFY2(e.ConexaoPerdida(), qPrintable(QStringLiteral("%1 %2").arg(e.GdsCode()).arg(e.Mensagem())));
        }
        QVERIFY(!mesa.Connected());
    }
    // In the other row this runs at once on a new connection.
    w.ExecSQL();
    mesa.Commit();
    q.Open();
    // A different id proves the query ran on a new connection.
    QVERIFY(q.Fields(0).AsLargeInt() != id);
    Query codigos(admin);
    codigos.SetSQL(QStringLiteral("SELECT cpo_codigo FROM carta_posse"));
    codigos.Open();
    // Only row 1 remains: row 2 went with the lost transaction, or in the other row was never
    // written.
    QCOMPARE(codigos.RecordCount(), 1);
    QCOMPARE(codigos.Fields(0).AsInteger(), 1);
}

// A signal that interrupted some earlier call of the program leaves errno
// at EINTR; the embedded engine of Debian 12 then spins for ever in the last
// detach of a database (on failure this test hangs until ctest ends it).
void TestQuery::fechaComEintrDeixadoPorOutraChamada()
{
    // A fresh embedded database, since the hang concerns the last detach from it.
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    InsereCarta(db, 1);
    // Sets errno as a signal interrupting an earlier call would leave it.
    errno = EINTR;
    db.Close();
    QVERIFY(!db.Connected());
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM carta_posse"));
    // Opening again reconnects and must still see the row committed before the close.
    q.Open();
    QCOMPARE(q.Fields(0).AsInteger(), 1);
}

// Several listeners follow one record set: two grids' models and the
// window's own, each told of the opening, every move and the closing a
// commit makes; one that goes stops being told without disturbing the
// others, and a model whose record set goes shows no rows.
void TestQuery::variosOuvintes()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    InsereCarta(db, 1);
    InsereCarta(db, 2);
    // The query is held through unique_ptr so it can be destroyed while model um is still alive.
    auto q = std::make_unique<Query>(db);
    q->SetSQL(QStringLiteral("SELECT cpo_codigo FROM carta_posse ORDER BY cpo_codigo"));
    QueryModel um(*q);
    // The second model is destroyed partway through, while the query keeps running.
    auto outro = std::make_unique<QueryModel>(*q);
    QSignalSpy resetUm(&um, &QAbstractItemModel::modelReset);
    QSignalSpy resetOutro(outro.get(), &QAbstractItemModel::modelReset);
    QSignalSpy cursorUm(&um, &QueryModel::cursorMovido);
    QSignalSpy cursorOutro(outro.get(), &QueryModel::cursorMovido);
    QSignalSpy aberto(q.get(), &Query::aberto);
    QSignalSpy fechado(q.get(), &Query::fechado);

    q->Open();
    QCOMPARE(aberto.count(), 1);
    QCOMPARE(resetUm.count(), 1);
    QCOMPARE(resetOutro.count(), 1);
    QCOMPARE(um.rowCount(), 2);
    QCOMPARE(outro->rowCount(), 2);
    q->Next();
    // The cursorMovido argument is a 0-based row: Next from the first row gives 1.
    QCOMPARE(cursorUm.last().first().toInt(), 1);
    QCOMPARE(cursorOutro.last().first().toInt(), 1);

    // After outro goes, moves must reach um alone, without touching the destroyed model.
    outro.reset();
    q->Prior();
    QCOMPARE(cursorUm.last().first().toInt(), 0);

    // The commit closes q: fechado fires once, um resets a second time and shows no rows.
    InsereEmpresa(db, QStringLiteral("PREFEITURA"));
    QCOMPARE(fechado.count(), 1);
    QCOMPARE(resetUm.count(), 2);
    QCOMPARE(um.rowCount(), 0);

    q->Open();
    QCOMPARE(um.rowCount(), 2);
    // Destroying the query leaves um with no rows and no columns.
    q.reset();
    QCOMPARE(um.rowCount(), 0);
    QCOMPARE(um.columnCount(), 0);
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
