// The database as db/schema.sql makes it: the six tables' columns, every
// fixed statement the program sends, the foreign key and the two computed
// tables.
#include "BancoTeste.h"
#include "ProgramaTeste.h"
#include "base/Exibicao.h"
#include "records/Acessos.h"
#include "data/Comandos.h"
#include "data/Esquema.h"
#include "data/Query.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

namespace {
// The format of each table: column names and types in their exact order.
const QList<std::pair<QString, QStringList>> kTabelas = {
    {"EMPRESA",
     {"EMP_CODIGO INTEGER NOT NULL", "EMP_RAZAO VARCHAR(60)", "EMP_ENDER VARCHAR(60)",
      "EMP_BAIRRO VARCHAR(40)", "EMP_COMPL VARCHAR(40)", "EMP_CIDADE VARCHAR(50)",
      "EMP_UF VARCHAR(2)", "EMP_CEP VARCHAR(8)", "EMP_CNPJ VARCHAR(14)", "EMP_FONE VARCHAR(11)",
      "EMP_RESP VARCHAR(50)"}},
    {"CARTA_POSSE",
     {"CPO_CODIGO INTEGER NOT NULL", "CPO_NOME VARCHAR(60)", "CPO_TIPO_LOGR VARCHAR(3)",
      "CPO_ENDER VARCHAR(60)", "CPO_BAIRRO VARCHAR(40)", "CPO_COMPL VARCHAR(40)",
      "CPO_CIDADE VARCHAR(50)", "CPO_UF VARCHAR(2)", "CPO_CEP VARCHAR(8)", "CPO_FONE VARCHAR(11)",
      "CPO_LIVRO INTEGER", "CPO_CARTA INTEGER", "CPO_FOLHA INTEGER", "CPO_NRO_SEPULT INTEGER",
      "CPO_NRO_GUIA INTEGER", "CPO_DATA DATE", "CPO_ESCRITUR VARCHAR(50)",
      "CPO_OBS VARCHAR(1000)", "CPO_QUADRA VARCHAR(10)", "CPO_LOTE VARCHAR(10)",
      "CPO_VRPAGO NUMERIC(18,2)", "CPO_DTQUITACAO DATE"}},
    {"OBITOS",
     {"OBI_CODIGO INTEGER NOT NULL", "OBI_EXERCICIO INTEGER NOT NULL", "OBI_LIVRO VARCHAR(4)",
      "OBI_FOLHA INTEGER", "OBI_DT_FALEC DATE", "OBI_DT_SEPULT DATE", "OBI_NOME VARCHAR(60)",
      "OBI_APELIDO VARCHAR(40)", "OBI_SEXO CHAR(1)", "OBI_COR VARCHAR(30)",
      "OBI_NATURAL VARCHAR(40)", "OBI_PROFISS VARCHAR(40)", "OBI_EST_CIV CHAR(1)",
      "OBI_ANOS INTEGER", "OBI_MES INTEGER", "OBI_DIAS INTEGER", "OBI_PAI VARCHAR(60)",
      "OBI_MAE VARCHAR(60)", "OBI_CAUSA_MORTI VARCHAR(80)", "OBI_MORADIA VARCHAR(40)",
      "OBI_DECLARANTE VARCHAR(60)", "OBI_VALOR_TAXA NUMERIC(18,2)", "OBI_NRO_GUIA INTEGER",
      "OBI_DATA_RECOLHIM DATE", "OBI_REG_NRO INTEGER", "OBI_REG_LIV VARCHAR(4)",
      "OBI_REG_FOL INTEGER", "OBI_REG_DAT DATE", "OBI_REG_LOC VARCHAR(50)",
      "OBI_MEDICO VARCHAR(60)", "OBI_COD_CAUSA VARCHAR(6)", "OBI_TIPO_SEPULT VARCHAR(20)",
      "OBI_NRO_SEPULT INTEGER", "OBI_SETOR_SEPULT VARCHAR(5)", "OBI_QUADRA_SEPULT VARCHAR(4)",
      "OBI_LOTE_SEPULT VARCHAR(4)", "OBI_RUA_SEPULT VARCHAR(30)", "OBI_NRO_REQ INTEGER",
      "OBI_DATA_REQ DATE", "OBI_REG_CPOSSE INTEGER", "OBI_OBS BLOB SUB_TYPE TEXT",
      "OBI_TIPO_LOGR CHAR(3)", "OBI_ENDERECODECL VARCHAR(60)", "OBI_BAIRRODECL VARCHAR(40)",
      "OBI_COMPLDECL VARCHAR(40)", "OBI_CIDADEDECL VARCHAR(50)", "OBI_UFDECL CHAR(2)",
      "OBI_CEPDECL VARCHAR(8)", "OBI_RGDECL VARCHAR(14)", "OBI_CPFDECL CHAR(11)",
      "OBI_FONECL VARCHAR(11)", "OBI_PARENTESCODECL VARCHAR(20)",
      "OBI_DECLARANTECART VARCHAR(60)", "OBI_REQUERENTESEPULT VARCHAR(60)",
      "OBI_NOMECONTRGUIA VARCHAR(60)", "OBI_ENDERECOCONTRGUIA VARCHAR(60)",
      "OBI_COMPLCONTRGUIA VARCHAR(40)", "OBI_BAIRROCONTRGUIA VARCHAR(40)",
      "OBI_CIDADECONTRGUIA VARCHAR(50)", "OBI_CEPCONTRGUIA VARCHAR(8)", "OBI_UFCONTRGUIA CHAR(2)",
      "OBI_FONECONTRGUIA VARCHAR(11)", "OBI_RGCONTRGUIA VARCHAR(14)", "OBI_CPFCONTRGUIA CHAR(11)",
      "OBI_ORDEM VARCHAR(15)", "OBI_OBS2 BLOB SUB_TYPE TEXT"}},
    {"OBITOS_LCODIGO", {"OBL_CODIGO INTEGER", "OBL_ULTIMOCOD INTEGER"}},
    {"ACESSOS",
     {"ACE_SEQ INTEGER", "ACE_USUARIO VARCHAR(40)", "ACE_DATA DATE", "ACE_HORA TIME",
      "ACE_TIPO VARCHAR(7)"}},
    {"ATIVOS", {"ATI_USUARIO VARCHAR(40)", "ATI_HORA TIME"}},
};

// Turns a column's system-table type numbers into the text the kTabelas entries use, so catalogue
// rows and expected columns compare as strings. Precision and scale matter only for the numeric
// case, and the scale is negated before printing: type 8, subtype 2, precision 18, scale -2 gives
// "NUMERIC(18,2)", while type 8 with subtype 0 gives "INTEGER". Any type not listed comes out as
// "TYPE" plus the number, so an unexpected column fails the comparison instead of passing.
QString Tipo(int tipo, int subtipo, int caracteres, int precisao, int escala)
{
    switch (tipo) {
    // A nonzero subtype turns the integer storage into a fixed-point NUMERIC; only subtype 0 reads
    // as a plain INTEGER or BIGINT.
    case 8: return subtipo ? QStringLiteral("NUMERIC(%1,%2)").arg(precisao).arg(-escala)
                           : QStringLiteral("INTEGER");
    case 16: return subtipo ? QStringLiteral("NUMERIC(%1,%2)").arg(precisao).arg(-escala)
                            : QStringLiteral("BIGINT");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 14: return QStringLiteral("CHAR(%1)").arg(caracteres);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(caracteres);
    // Only subtype 1 is a text blob; every other subtype prints as a bare BLOB.
    case 261: return subtipo == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
    default: return QStringLiteral("TYPE%1").arg(tipo);
    }
}

// Binds every parameter of a statement with a value that fits its column:
// ints, dates, times and money by name, NULL where listed, "1" otherwise.
void Vincula(Query &q, const QStringList &inteiros, const QStringList &datas,
             const QStringList &dinheiro, const QStringList &nulos, int codigo)
{
    // The order of the branches decides which value a name gets when it is in more than one list.
    // p_codigo always takes the given code, and a name found in inteiros never reaches the date,
    // money or null lists.
    for (const QString &p : q.ParamNames()) {
        Param &par = q.ParamByName(p);
        // Tying p_codigo to the caller's number lets later select, update and delete statements
        // find the row an insert wrote, as 8 for letters and 3 for death records below.
        if (p == QLatin1String("p_codigo"))
            par.AsInteger(codigo);
        else if (inteiros.contains(p))
            par.AsInteger(5);
        else if (datas.contains(p))
            par.AsDate(QDate(2026, 12, 11));
        else if (p == QLatin1String("p_hora"))
            par.AsTime(QTime(10, 30));
        else if (dinheiro.contains(p))
            par.AsMoney(Money{15000});
        else if (nulos.contains(p))
            par.Clear();
        else
            par.AsString(QStringLiteral("1"));
    }
}

// Parameters of the death-record statements that take whole numbers. Because p_exercicio is here,
// obi_exercicio is stored as 5, which the checks further down expect.
const QStringList kIntObitos{"p_exercicio", "p_folha", "p_anos", "p_mes", "p_dias", "p_nro_guia",
                             "p_reg_nro", "p_reg_fol", "p_nro_sepult", "p_nro_req"};
const QStringList kDatasObitos{"p_dt_falec", "p_dt_sepult", "p_data_recolhim", "p_reg_dat",
                               "p_data_req"};
// Left NULL on purpose. p_reg_cposse points at a letter, and binding it as "1" would cite a letter
// that does not exist, so the foreign key would refuse the insert.
const QStringList kNulosObitos{"p_livro", "p_apelido", "p_moradia", "p_parentescodecl",
                               "p_reg_cposse"};
// Parameters of the letter statements that take whole numbers; its p_livro is an integer here but
// is null in kNulosObitos, and the two lists are never passed together.
const QStringList kIntCartas{"p_livro", "p_carta", "p_folha", "p_nro_sepult", "p_nro_guia"};

// Runs a one-row select and returns one named field as an integer. p1 is bound only when the
// statement declares it, so the same helper serves counters that take no key.
int Um(Database &db, const QStringList &sql, const QString &campo, int p1 = 1)
{
    Query q(db);
    q.SetSQL(sql);
    if (q.ParamNames().contains(QStringLiteral("p1")))
        q.ParamByName(QStringLiteral("p1")).AsInteger(p1);
    q.Open();
    return q.FieldByName(campo).AsInteger();
}

// The other desks as the given user's desk lists them.
QStringList Outros(Database &db, const QString &atual)
{
    Query q(db);
    q.SetSQL(Comandos::kAtivosOutros);
    q.ParamByName(QStringLiteral("p_atual")).AsString(atual);
    q.Open();
    QStringList nomes;
    for (; !q.Eof(); q.Next())
        nomes << q.FieldByName(QStringLiteral("ati_usuario")).AsString();
    // Sorting makes the result independent of the order in which the server returns the desks, so
    // tests can compare it with a fixed list.
    nomes.sort();
    return nomes;
}

// Runs one statement and commits at once. Later reads, including those on other connections, then
// see the change.
void Executa(Database &db, const QString &sql)
{
    Query q(db);
    q.SetSQL(sql);
    q.ExecSQL();
    // Without this commit, a second Database such as mesa2 in ultimoCodigoSegueObitos would not
    // see the rows.
    db.Commit();
}

// What a register holds, to see that preparing it moves nothing: each
// column of the three tables with telephones, as "TABLE.COLUMN position
// type", then every row of them, every value as text.
QStringList Retrato(Database &db)
{
    QStringList r;
    Query q(db);
    // Orders by table name and then by column position, so two snapshots list the same column on
    // the same line and a moved column shows up as a difference.
    q.SetSQL(QStringLiteral(
        "SELECT TRIM(rf.rdb$relation_name), TRIM(rf.rdb$field_name), rf.rdb$field_position, "
        "f.rdb$field_type, COALESCE(f.rdb$field_sub_type, 0), COALESCE(f.rdb$character_length, 0), "
        "COALESCE(f.rdb$field_precision, 0), COALESCE(f.rdb$field_scale, 0) "
        "FROM rdb$relation_fields rf JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source "
        "WHERE rf.rdb$relation_name IN ('EMPRESA', 'CARTA_POSSE', 'OBITOS') "
        "ORDER BY rf.rdb$relation_name, rf.rdb$field_position"));
    for (q.Open(); !q.Eof(); q.Next())
        r << QStringLiteral("%1.%2 %3 %4")
                 .arg(q.Fields(0).AsString(), q.Fields(1).AsString())
                 .arg(q.Fields(2).AsInteger())
                 .arg(Tipo(q.Fields(3).AsInteger(), q.Fields(4).AsInteger(), q.Fields(5).AsInteger(),
                           q.Fields(6).AsInteger(), q.Fields(7).AsInteger()));
    // The row dumps come after every column line, which lets callers compare only the leading
    // column lines with a database that has the same tables.
    for (const char *tabela : {"empresa", "carta_posse", "obitos"}) {
        q.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(tabela)));
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList linha;
            for (int i = 0; i < q.FieldCount(); ++i)
                linha << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : TextoExibicao(q.Fields(i).AsVariant()));
            r << linha.join(u'|');
        }
    }
    return r;
}

// A few rows in each table with telephones, 10 digits as such a register
// holds them.
void PoeLinhasComFone(Database &db)
{
    // Each phone here has exactly 10 digits, the most the old columns hold, so the rows fit before
    // the widening and must read back unchanged after it.
    Executa(db, QStringLiteral("INSERT INTO empresa (emp_codigo, emp_razao, emp_cep, emp_fone, emp_resp) "
                               "VALUES (1, 'PREFEITURA', '13870000', '1936331000', 'JOÃO')"));
    Executa(db, QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome, cpo_fone, cpo_livro, "
                               "cpo_vrpago) VALUES (7, 'MARIA', '1140221234', 3, 150.25)"));
    // This row cites letter 7, inserted just above. Inserting in this order satisfies the foreign
    // key on obi_reg_cposse.
    Executa(db, QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_fonecl, "
                               "obi_fonecontrguia, obi_reg_cposse, obi_obs) "
                               "VALUES (12, 2026, 'JOSÉ', '1936331000', '1145871234', 7, 'linha')"));
    // A row with no phone and no reference, so the snapshot also covers NULL columns. Row 13 later
    // receives the 11-digit number.
    Executa(db, QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome) "
                               "VALUES (13, 2026, 'ANA')"));
}

// The format number of each table with a telephone: an ALTER makes a new one.
QStringList Formatos(Database &db)
{
    Query q(db);
    // The table name and rdb$format are joined into one string per table, so a single list
    // comparison catches any table whose format number changed.
    q.SetSQL(QStringLiteral("SELECT TRIM(rdb$relation_name) || ' ' || rdb$format FROM rdb$relations "
                            "WHERE rdb$relation_name IN ('EMPRESA', 'CARTA_POSSE', 'OBITOS') "
                            "ORDER BY 1"));
    QStringList r;
    for (q.Open(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString();
    return r;
}

} // namespace

// Each slot that has a _data twin runs once for every data row that AdicionaModosBanco adds, and
// picks that row's database with BANCO_DO_MODO.
class TestEsquema : public QObject {
    Q_OBJECT
private slots:
    void comandosDoScript();
    void colunasDasTabelas_data();
    void colunasDasTabelas();
    void todosOsComandosExecutam_data();
    void todosOsComandosExecutam();
    void colunaAMaisQuebraInsert();
    void chaveEstrangeira_data();
    void chaveEstrangeira();
    void ultimoCodigoSegueObitos_data();
    void ultimoCodigoSegueObitos();
    void ativosListaMesasConectadas_data();
    void ativosListaMesasConectadas();
    void ativosSoDoMesmoUsuarioDoBanco();
    void prepararAlargaFones();
    void kiroDbPreparar();
};

void TestEsquema::comandosDoScript()
{
    // Semicolons inside a line comment, a block comment or a quoted string, including the one
    // after a doubled quote, must not end a statement. The empty statement at the end must produce
    // nothing.
    const QStringList c = ComandosDoScript(QStringLiteral(
        "-- a; comment\nCREATE TABLE a (x VARCHAR(3) DEFAULT ';');\n/* b; */ INSERT INTO a VALUES ('it''s; ok');\n\n;"));
    // The comments are gone from the output and the trailing semicolons are dropped.
    QCOMPARE(c, (QStringList{QStringLiteral("CREATE TABLE a (x VARCHAR(3) DEFAULT ';')"),
                             QStringLiteral("INSERT INTO a VALUES ('it''s; ok')")}));
}

void TestEsquema::colunasDasTabelas_data()
{
    AdicionaModosBanco();
}

void TestEsquema::colunasDasTabelas()
{
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    Query q(db);
    // The default character set is checked first because every VARCHAR length below counts
    // characters in that set.
    q.SetSQL(QStringLiteral("SELECT TRIM(rdb$character_set_name) FROM rdb$database"));
    q.Open();
    QCOMPARE(q.Fields(0).AsString(), QStringLiteral("WIN1252"));

    // NOT NULL can be set on the column itself or on its domain, and the COALESCE takes whichever
    // is set. Ordering by field position makes the comparison check column order as well as names
    // and types.
    q.SetSQL(QStringLiteral(
        "SELECT TRIM(rf.rdb$field_name) AS nome, f.rdb$field_type AS tipo, "
        "COALESCE(f.rdb$field_sub_type, 0) AS subtipo, COALESCE(f.rdb$character_length, 0) AS car, "
        "COALESCE(f.rdb$field_precision, 0) AS prec, COALESCE(f.rdb$field_scale, 0) AS escala, "
        "COALESCE(rf.rdb$null_flag, f.rdb$null_flag, 0) AS naonulo "
        "FROM rdb$relation_fields rf JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source "
        "WHERE rf.rdb$relation_name = :t ORDER BY rf.rdb$field_position"));
    // The same prepared query runs again for each table; only the :t parameter changes.
    for (const auto &[tabela, esperadas] : kTabelas) {
        q.ParamByName(QStringLiteral("t")).AsString(tabela);
        // Closing before opening makes the query run again with the new table name instead of
        // keeping the previous table's rows.
        q.Close();
        q.Open();
        QStringList obtidas;
        for (; !q.Eof(); q.Next()) {
            QString c = q.Fields(0).AsString() + u' '
                + Tipo(q.Fields(1).AsInteger(), q.Fields(2).AsInteger(), q.Fields(3).AsInteger(),
                       q.Fields(4).AsInteger(), q.Fields(5).AsInteger());
            // The flag can be any nonzero value; only 0 or NULL mean the column accepts NULL.
            if (q.Fields(6).AsInteger())
                c += QStringLiteral(" NOT NULL");
            obtidas << c;
        }
        QCOMPARE(obtidas, esperadas);
    }
}

void TestEsquema::todosOsComandosExecutam_data()
{
    AdicionaModosBanco();
}

// Each fixed statement runs with its parameters, in the order a clerk's
// work sends them, and writes what it says.
void TestEsquema::todosOsComandosExecutam()
{
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    using namespace Comandos;
    // Binds every parameter through Vincula and then either opens or executes. It returns the
    // fetched row count for selects and the affected row count for writes, so each statement's
    // expected effect is one number.
    auto executa = [&](const QStringList &sql, const QStringList &inteiros = {},
                       const QStringList &datas = {}, const QStringList &dinheiro = {},
                       const QStringList &nulos = {}, int codigo = 1) {
        Query q(db);
        q.SetSQL(sql);
        Vincula(q, inteiros, datas, dinheiro, nulos, codigo);
        // Only the first line of the statement is checked, so a select must start with "select"
        // there, in any letter case.
        if (sql.first().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) {
            q.Open();
            return q.RecordCount();
        }
        q.ExecSQL();
        db.Commit();
        return int(q.RowsAffected());
    };

    // The company statements bind no code of their own. Every parameter becomes "1", and each
    // statement still reaches exactly one row.
    QCOMPARE(executa(kEmpresaInsere), 1);
    QCOMPARE(executa(kEmpresaAltera), 1);
    QCOMPARE(executa(kEmpresaSeleciona), 1);
    QCOMPARE(executa(kEmpresaGuia), 1);
    QCOMPARE(executa(kEmpresaRelatorio), 1);

    // Before any letter exists the maximum reads back as 0, and after the insert with code 8 it
    // reads back as 8.
    QCOMPARE(Um(db, kCartaMaximo, QStringLiteral("Maximo")), 0);
    const QStringList pCarta{"p_data", "p4"};
    // The letter statements get dates for p_data and p4 and money for p3; codigo 8 becomes the
    // letter's key.
    QCOMPARE(executa(kCartaInsere, kIntCartas, pCarta, {"p3"}, {}, 8), 1);
    QCOMPARE(executa(kCartaAltera, kIntCartas, pCarta, {"p3"}, {}, 8), 1);
    QCOMPARE(executa(kCartaSeleciona, {}, {}, {}, {}, 8), 1);
    QCOMPARE(Um(db, kCartaMaximo, QStringLiteral("MAXIMO")), 8);

    // The counter for code 3 goes from 0 to 1 around the insert, which shows the insert wrote the
    // key it was given.
    QCOMPARE(Um(db, kObitoConta, QStringLiteral("contador"), 3), 0);
    QCOMPARE(executa(kObitoInsere, kIntObitos, kDatasObitos, {"p_valor_taxa"}, kNulosObitos, 3), 1);
    QCOMPARE(Um(db, kObitoConta, QStringLiteral("contador"), 3), 1);
    // The update has one more parameter than the insert, p11, and it is also left NULL.
    QCOMPARE(executa(kObitoAltera, kIntObitos, kDatasObitos, {"p_valor_taxa"},
                     kNulosObitos + QStringList{"p11"}, 3), 1);
    QCOMPARE(executa(kObitoSeleciona, {}, {}, {}, {}, 3), 1);
    QCOMPARE(executa(kCartaCitadaPor, {}, {}, {}, {}, 8), 0);
    QCOMPARE(Um(db, kUltimoCodigo, QStringLiteral("ultimo")), 3);

    {
        Query q(db);
        q.SetSQL(kObitoSeleciona);
        q.ParamByName(QStringLiteral("p_codigo")).AsInteger(3);
        q.Open();
        // The four columns no field feeds are written NULL by both statements.
        for (const char *c : {"obi_livro", "obi_apelido", "obi_moradia", "obi_parentescodecl"})
            QVERIFY2(q.FieldByName(QLatin1String(c)).IsNull(), c);
        QCOMPARE(q.FieldByName(QStringLiteral("obi_valor_taxa")).AsMoney(), Money{15000});
        // 5 is the value Vincula gives every listed integer parameter; here it landed in
        // obi_exercicio.
        QCOMPARE(q.FieldByName(QStringLiteral("obi_exercicio")).AsInteger(), 5);
    }

    // The code comment says proximo is NULL on an empty journal; the block after it checks that
    // NULL directly.
    QVERIFY(Um(db, kAcessoProximo, QStringLiteral("proximo")) == 0);   // NULL: empty journal
    {
        Query q(db);
        q.SetSQL(kAcessoProximo);
        q.Open();
        QVERIFY(q.FieldByName(QStringLiteral("PROXIMO")).IsNull());
    }
    // Both journal rows are written with sequence 5, because p_sequencia is in the integer list.
    QCOMPARE(executa(kAcessoEntrada, {"p_sequencia"}, {"p_data"}), 1);
    QCOMPARE(executa(kAcessoSaida, {"p_sequencia"}, {"p_data"}), 1);
    // With the highest sequence at 5, the next one read back is 6.
    QCOMPARE(Um(db, kAcessoProximo, QStringLiteral("proximo")), 6);

    // p_atual is bound as "1" and no desk has been marked on this connection, so the list comes
    // back empty.
    QCOMPARE(executa(kAtivosOutros), 0);

    // Deletes run in reverse order of dependency: the death record goes before the letter. The
    // repeated delete then reaches 0 rows, which shows the first one really removed it.
    QCOMPARE(executa(kObitoExclui, {}, {}, {}, {}, 3), 1);
    QCOMPARE(executa(kCartaExclui, {}, {}, {}, {}, 8), 1);
    QCOMPARE(executa(kEmpresaExclui), 1);
    QCOMPARE(executa(kObitoExclui, {}, {}, {}, {}, 3), 0);
}

// The inserts name no columns: a table with one column more refuses them.
void TestEsquema::colunaAMaisQuebraInsert()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    // The extra column goes on the table in a fresh embedded database, so no other test sees the
    // wider table.
    db.ExecuteImmediate(QStringLiteral("ALTER TABLE empresa ADD emp_extra INTEGER"));
    Query q(db);
    q.SetSQL(Comandos::kEmpresaInsere);
    // Binds exactly as a normal insert would, so the only thing that differs is the number of
    // columns.
    Vincula(q, {}, {}, {}, {}, 1);
    try {
        q.ExecSQL();
        QFAIL("an insert without a column list filled a wider table");
    } catch (const DbError &e) {
        // The message text tells this failure apart from any other database error that could also
        // be raised here.
        QVERIFY2(e.Mensagem().contains(QStringLiteral("Count of read-write columns does not equal count of values")),
                 qPrintable(e.Mensagem()));
    }
}

void TestEsquema::chaveEstrangeira_data()
{
    AdicionaModosBanco();
}

void TestEsquema::chaveEstrangeira()
{
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    // Letter 8 is inserted and committed first, so the death record that cites it passes the
    // foreign key check.
    Executa(db, QStringLiteral("INSERT INTO carta_posse (cpo_codigo) VALUES (8)"));
    Executa(db, QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_reg_cposse) VALUES (1, 2026, 'ANA', 8)"));

    Query del(db);
    del.SetSQL(Comandos::kCartaExclui);
    del.ParamByName(QStringLiteral("p_codigo")).AsInteger(8);
    try {
        del.ExecSQL();
        QFAIL("a cited letter was deleted");
    } catch (const DbError &e) {
        // SQLCODE -530 is what the test expects for a broken foreign key, whether the statement
        // removes a cited parent or adds a child citing a missing one.
        QCOMPARE(e.SqlCode(), -530);
        QVERIFY(e.Mensagem().contains(QStringLiteral("Foreign key references are present")));
    }
    // After the failed delete the same connection can still read. kCartaCitadaPor names the record
    // that holds the letter back, here the one row for ANA.
    Query cit(db);
    cit.SetSQL(Comandos::kCartaCitadaPor);
    cit.ParamByName(QStringLiteral("p_codigo")).AsInteger(8);
    cit.Open();
    QCOMPARE(cit.RecordCount(), 1);
    QCOMPARE(cit.FieldByName(QStringLiteral("obi_nome")).AsString(), QStringLiteral("ANA"));

    // Once the reference is cleared and committed, the same prepared delete succeeds without being
    // set up again.
    Executa(db, QStringLiteral("UPDATE obitos SET obi_reg_cposse = NULL"));
    del.ExecSQL();
    QCOMPARE(del.RowsAffected(), 1);
    db.Commit();

    // No letter 99 exists, so this insert must fail with the same code as the delete.
    Query ins(db);
    ins.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_reg_cposse) VALUES (2, 2026, 99)"));
    try {
        ins.ExecSQL();
        QFAIL("a death record citing a missing letter was stored");
    } catch (const DbError &e) {
        QCOMPARE(e.SqlCode(), -530);
    }
}

void TestEsquema::ultimoCodigoSegueObitos_data()
{
    AdicionaModosBanco();
}

void TestEsquema::ultimoCodigoSegueObitos()
{
    BANCO_DO_MODO(b);
    // Two separate connections stand for two desks, each with its own transaction.
    Database mesa1, mesa2;
    b.Configura(mesa1);
    b.Configura(mesa2);
    QCOMPARE(Um(mesa1, Comandos::kUltimoCodigo, QStringLiteral("ultimo")), 0);
    // Two desks saving at once both get through: nothing updates a shared row.
    Query a(mesa1), c(mesa2);
    // The codes are given out of order: the higher one is written by the first desk, so the result
    // depends on the highest code and not on which write came last.
    a.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio) VALUES (40, 2026)"));
    c.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio) VALUES (12, 2026)"));
    // Both inserts run before either commits, which is the moment two desks would conflict if they
    // wrote the same row.
    a.ExecSQL();
    c.ExecSQL();
    mesa1.Commit();
    mesa2.Commit();
    QCOMPARE(Um(mesa1, Comandos::kUltimoCodigo, QStringLiteral("ultimo")), 40);
    Executa(mesa1, QStringLiteral("DELETE FROM obitos WHERE obi_codigo = 40"));
    // mesa2 sees mesa1's committed delete, and the last code falls back to the highest remaining
    // record, 12.
    QCOMPARE(Um(mesa2, Comandos::kUltimoCodigo, QStringLiteral("ultimo")), 12);
    // A key other than 1 is not the last number.
    QCOMPARE(Um(mesa2, Comandos::kUltimoCodigo, QStringLiteral("ultimo"), 2), 0);
}

void TestEsquema::ativosListaMesasConectadas_data()
{
    AdicionaModosBanco();
}

void TestEsquema::ativosListaMesasConectadas()
{
    BANCO_DO_MODO(b);
    Database eu;
    b.Configura(eu);
    auto outros = [&] { return Outros(eu, QStringLiteral("ANA")); };
    // A desk does not list itself: with only ANA marked, ANA's view is empty.
    MarcaMesaAtiva(eu, QStringLiteral("ANA"));
    QCOMPARE(outros(), QStringList());
    {
        Database outra;
        b.Configura(outra);
        MarcaMesaAtiva(outra, QStringLiteral("JOSÉ"));
        QCOMPARE(outros(), QStringList{QStringLiteral("JOSÉ")});
        // A connection that never logged in is not a desk.
        Database semLogin;
        b.Configura(semLogin);
        semLogin.Open();
        QCOMPARE(outros(), QStringList{QStringLiteral("JOSÉ")});
    }
    // When outra and semLogin go out of scope at the closing brace, JOSÉ disappears from the list,
    // so a desk stays listed only while its connection is open.
    QCOMPARE(outros(), QStringList());
}

// Desks that reach the server as different database users, none of them an
// administrator, do not see each other in ativos; an administrator sees all.
void TestEsquema::ativosSoDoMesmoUsuarioDoBanco()
{
    // Database users and grants need a server; the embedded modes used elsewhere cannot run this
    // test.
    if (!ServidorDisponivel())
        QSKIP("no Firebird server configured for this run");
    const BancoTeste b = NovoBanco(QStringLiteral("servidor"));
    Database admin;
    b.Configura(admin);
    const QStringList usuarios{QStringLiteral("KIRO_A"), QStringLiteral("KIRO_B")};
    // The users live in the server's security database, shared by all its
    // databases: they go with the test, whether it passes or not.
    struct RemoveUsuarios {
        Database &admin;
        const QStringList &usuarios;
        // Runs when the test function returns, including the early return of a failed QCOMPARE. It
        // is declared after admin and usuarios, so both still exist here. A failed DROP is only
        // logged, so the other user is still removed.
        ~RemoveUsuarios()
        {
            for (const QString &u : usuarios) {
                try {
                    admin.ExecuteImmediate(QStringLiteral("DROP USER %1").arg(u));
                } catch (const DbError &e) {
                    qWarning("DROP USER %s: %s", qPrintable(u), qPrintable(e.Mensagem()));
                }
            }
        }
    } remove{admin, usuarios};
    // A random 64-bit number written in base 36 serves as the shared password, so a run never
    // depends on one fixed string.
    const QString senha = QString::number(QRandomGenerator::global()->generate64(), 36);
    for (const QString &u : usuarios) {
        // CREATE OR ALTER also succeeds when a user is left over from an earlier run that ended
        // badly. SELECT on ativos is the only right these users are given.
        admin.ExecuteImmediate(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'").arg(u, senha));
        admin.ExecuteImmediate(QStringLiteral("GRANT SELECT ON ativos TO %1").arg(u));
    }

    // Two desks share the first user, as desks sharing kiro.ini do.
    Database mesaA, mesaA2, mesaB;
    // The users are set on each connection before it opens, so each desk reaches the server as its
    // own database user.
    for (auto [mesa, usuario] : {std::pair{&mesaA, usuarios[0]}, std::pair{&mesaA2, usuarios[0]},
                                 std::pair{&mesaB, usuarios[1]}}) {
        b.Configura(*mesa);
        mesa->SetUserName(usuario);
        mesa->SetPassword(senha);
    }
    MarcaMesaAtiva(mesaA, QStringLiteral("ANA"));
    MarcaMesaAtiva(mesaA2, QStringLiteral("MARIA"));
    MarcaMesaAtiva(mesaB, QStringLiteral("JOSÉ"));

    // With an empty current name nothing is excluded, so mesaA sees both desks under KIRO_A,
    // itself included, and never sees JOSÉ under KIRO_B.
    QCOMPARE(Outros(mesaA, QString()), (QStringList{QStringLiteral("ANA"), QStringLiteral("MARIA")}));
    QCOMPARE(Outros(mesaA, QStringLiteral("ANA")), QStringList{QStringLiteral("MARIA")});
    QCOMPARE(Outros(mesaB, QString()), QStringList{QStringLiteral("JOSÉ")});
    // The admin connection was never marked as a desk, yet it sees the desks of both users.
    QCOMPARE(Outros(admin, QString()),
             (QStringList{QStringLiteral("ANA"), QStringLiteral("JOSÉ"), QStringLiteral("MARIA")}));
}

// A register made before telephones took 11 digits: preparing it widens
// the four telephone columns and nothing else, keeps every row and every
// column's position, and leaves it as the schema makes a new one; a second
// run changes nothing at all.
void TestEsquema::prepararAlargaFones()
{
    const BancoTeste b = NovoBancoFoneDe10();
    Database db;
    b.Configura(db);
    PoeLinhasComFone(db);
    const QStringList antes = Retrato(db);
    // Checks that the starting database really has the old 10-character phones, since the test
    // means nothing otherwise.
    QVERIFY(antes.contains(QStringLiteral("OBITOS.OBI_FONECL 50 VARCHAR(10)")));
    QStringList esperado = antes;
    // The expected snapshot is the old one with only the lines of the columns in kColunasFone
    // widened. Their positions, every other column and every data row stay as they were.
    for (const ColunaFone &c : kColunasFone) {
        const QString inicio = QStringLiteral("%1.%2 ").arg(QLatin1String(c.tabela), QLatin1String(c.coluna));
        for (QString &linha : esperado)
            if (linha.startsWith(inicio))
                linha.replace(QStringLiteral("VARCHAR(10)"), QStringLiteral("VARCHAR(11)"));
    }
    // Makes sure the rewrite changed something. Otherwise a PreparaBanco that did nothing would
    // still match.
    QVERIFY(esperado != antes);

    // The messages are compared in full and in order: one per widened column, in company, letter,
    // death-record order.
    const QStringList feito = PreparaBanco(db);
    QCOMPARE(feito, (QStringList{
                        QStringLiteral("Coluna empresa.emp_fone alargada de VARCHAR(10) para VARCHAR(11)."),
                        QStringLiteral("Coluna carta_posse.cpo_fone alargada de VARCHAR(10) para VARCHAR(11)."),
                        QStringLiteral("Coluna obitos.obi_fonecl alargada de VARCHAR(10) para VARCHAR(11)."),
                        QStringLiteral("Coluna obitos.obi_fonecontrguia alargada de VARCHAR(10) para VARCHAR(11)."),
                    }));
    QCOMPARE(Retrato(db), esperado);
    // Column for column what a new database has.
    const BancoTeste novo = NovoBancoEmbarcado();
    Database dbNovo;
    novo.Configura(dbNovo);
    QStringList colunasNovas = Retrato(dbNovo);
    // The new database has only column lines, which come first in the snapshot, so the prefix of
    // the same length is compared column by column.
    QCOMPARE(esperado.mid(0, colunasNovas.size()), colunasNovas);
    dbNovo.Close();

    // A mobile number now goes in whole.
    Executa(db, QStringLiteral("UPDATE obitos SET obi_fonecl = '19996331000' WHERE obi_codigo = 13"));
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT obi_fonecl FROM obitos WHERE obi_codigo = 13"));
    q.Open();
    QCOMPARE(q.Fields(0).AsString(), QStringLiteral("19996331000"));
    q.Close();

    // The second run must return no messages and leave both the snapshot and the format numbers
    // unchanged. An ALTER that changed nothing visible would still raise a format number.
    const QStringList depois = Retrato(db);
    const QStringList formatos = Formatos(db);
    QCOMPARE(PreparaBanco(db), QStringList());
    QCOMPARE(Retrato(db), depois);
    QCOMPARE(Formatos(db), formatos);
}

// The command itself on such a file: says what it widened, then that there
// is nothing left to do.
void TestEsquema::kiroDbPreparar()
{
    // The test uses the built kiro-db program, so it is skipped when no such program file exists.
    if (!QFileInfo::exists(ProgramaKiroDb()))
        QSKIP("kiro-db is not built");
    const BancoTeste b = NovoBancoFoneDe10();
    {
        Database db;
        b.Configura(db);
        PoeLinhasComFone(db);
        // The rows are committed and the connection closed before the separate process works on
        // the same database.
        db.Close();
    }
    // Returns -1 if the program does not finish within 60 seconds or crashes. Otherwise it returns
    // the exit code and leaves standard output in saida, decoded as UTF-8.
    const auto roda = [&b](QString *saida) {
        QProcess p;
        p.start(ProgramaKiroDb(), {QStringLiteral("preparar"), b.nome});
        // An exit code alone could be confused with a crash. Returning -1 in that case makes the
        // comparison with 0 fail.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        *saida = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    };
    QString saida;
    QCOMPARE(roda(&saida), 0);
    QCOMPARE(saida.count(QStringLiteral("alargada de VARCHAR(10) para VARCHAR(11)")), 4);
    QVERIFY2(saida.contains(QStringLiteral("Coluna obitos.obi_fonecontrguia")), qPrintable(saida));
    QVERIFY2(saida.contains(QStringLiteral("Banco preparado: ") + b.nome), qPrintable(saida));
    QCOMPARE(roda(&saida), 0);
    // The second run's output is compared whole, newline included, so it must hold no other line.
    QCOMPARE(saida, QStringLiteral("Nada a alterar: o banco já está preparado: %1\n").arg(b.nome));

    Database db;
    b.Configura(db);
    const BancoTeste novo = NovoBancoEmbarcado();
    Database dbNovo;
    novo.Configura(dbNovo);
    const QStringList colunasNovas = Retrato(dbNovo);
    // After the command, the prepared file's column lines match those of a newly made database, as
    // they did after PreparaBanco above.
    QCOMPARE(Retrato(db).mid(0, colunasNovas.size()), colunasNovas);
}

// QTEST_GUILESS_MAIN starts the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestEsquema)
#include "tst_esquema.moc"
