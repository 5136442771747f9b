// The literal head of a LIKE pattern, and the search rewrite it allows: a
// LIKE with `AND obi_nome STARTING WITH <head>` selects exactly the rows of
// the LIKE alone, on names with accents, quotes and doubled blanks.
#include "BancoTeste.h"
#include "data/FiltroLike.h"
#include "data/Query.h"

#include <QTest>

namespace {
// Grave number and name; 13 has no name, 14 an empty one.
const QList<std::pair<int, QString>> kNomes{
    {1, QStringLiteral("MARIA DA SILVA")},    {2, QStringLiteral("MARIA")},
    {3, QStringLiteral("MARIANA SOUZA")},     {4, QStringLiteral("MÁRIO SÉRGIO")},
    {5, QStringLiteral("JOSÉ D'ÁVILA")},      {6, QStringLiteral("JOÃO DA CONCEIÇÃO")},
    {7, QStringLiteral("JOAO SILVA")},        {8, QStringLiteral("ANA MARIA SILVA")},
    {9, QStringLiteral("MARIA  DUAS")},       {10, QStringLiteral("ÉDSON")},
    {11, QStringLiteral("D'ÁVILA JOSÉ")},     {12, QStringLiteral("SILVA")},
    {13, QString()},                          {14, QStringLiteral("")},
};

// Walks the open query from its first row until Eof and collects column 0 as integers, in the
// order the query returns them. The callers' ORDER BY obi_codigo is what makes that order match
// the ascending lists in the data table. The cursor is left at Eof.
QList<int> Codigos(Query &q)
{
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsInteger();
    return r;
}
} // namespace

class TestPadrao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void prefixoSelecionaAsMesmasLinhas_data();
    void prefixoSelecionaAsMesmasLinhas();

private:
    BancoTeste banco_;
};

// Runs once before all rows of the data-driven test, so every row reads the same twelve names. One
// INSERT text is reused, and both parameters are set again on each pass.
void TestPadrao::initTestCase()
{
    banco_ = NovoBancoEmbarcado();
    Database db;
    banco_.Configura(db);
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome) VALUES (:c, 2024, :n)"));
    for (const auto &[codigo, nome] : kNomes) {
        q.ParamByName(QStringLiteral("c")).AsInteger(codigo);
        // A null QString becomes SQL NULL through Clear, while the empty literal of row 14 is
        // stored as an empty text. This is why "só %" expects 14 but not 13: NULL LIKE '%' is not
        // true.
        if (nome.isNull())
            q.ParamByName(QStringLiteral("n")).Clear();
        else
            q.ParamByName(QStringLiteral("n")).AsString(nome);
        q.ExecSQL();
    }
    // Each test row opens its own Database, so the rows must be committed before that connection
    // can see them.
    db.Commit();
}

void TestPadrao::prefixoSelecionaAsMesmasLinhas_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("cabeca");
    QTest::addColumn<QList<int>>("codigos");   // what the LIKE alone selects
    // With no wildcard, the head is the whole pattern and LIKE acts as equality: "MARIA DA SILVA"
    // and "MARIA  DUAS" are left out.
    QTest::newRow("sem curinga: só o nome igual") << "MARIA" << "MARIA" << QList<int>{2};
    QTest::newRow("% no fim") << "MARIA%" << "MARIA" << QList<int>{1, 2, 3, 9};
    QTest::newRow("branco antes do %") << "MARIA %" << "MARIA" << QList<int>{1, 9};
    QTest::newRow("% no meio") << "MA%SILVA" << "MA" << QList<int>{1};
    QTest::newRow("_ no meio") << "MAR_A%" << "MAR" << QList<int>{1, 2, 3, 9};
    // The head stops at the first `_`. For "JO_O%" it is "JO", and `_` takes one character,
    // whether Ã or A, so both 6 and 7 match.
    QTest::newRow("_ no lugar do acento") << "JO_O%" << "JO" << QList<int>{6, 7};
    QTest::newRow("acento na cabeça") << "JOÃO%" << "JOÃO" << QList<int>{6};
    QTest::newRow("acento no começo") << "ÉDSON%" << "ÉDSON" << QList<int>{10};
    // MARIO selects nothing: the comparison keeps Á apart from A, so neither the LIKE nor the head
    // reaches MÁRIO.
    QTest::newRow("acento não é a letra sem ele") << "MARIO%" << "MARIO" << QList<int>{};
    QTest::newRow("aspas, sem curinga") << "JOSÉ D'ÁVILA" << "JOSÉ D'ÁVILA" << QList<int>{5};
    QTest::newRow("aspas e %") << "D'ÁVILA%" << "D'ÁVILA" << QList<int>{11};
    // A leading % or _ leaves no head, so no STARTING WITH clause can be added and the LIKE alone
    // must do the work.
    QTest::newRow("contendo: sem cabeça") << "%MARIA%" << "" << QList<int>{1, 2, 3, 8, 9};
    QTest::newRow("terminado com: sem cabeça") << "%SILVA" << "" << QList<int>{1, 7, 8, 12};
    QTest::newRow("_ no começo: sem cabeça") << "_ARIA%" << "" << QList<int>{1, 2, 3, 9};
    QTest::newRow("só %") << "%" << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
    // The empty pattern matches only the empty name of row 14, never the NULL of row 13.
    QTest::newRow("texto vazio") << "" << "" << QList<int>{14};
}

// Checks three things in order: the head InicioLiteral computes, the codes the LIKE alone returns,
// and the codes the rewritten condition returns, which must be the same list.
void TestPadrao::prefixoSelecionaAsMesmasLinhas()
{
    QFETCH(QString, padrao);
    QFETCH(QString, cabeca);
    QFETCH(QList<int>, codigos);
    QCOMPARE(InicioLiteral(padrao), cabeca);

    Database db;
    banco_.Configura(db);
    Query q(db);
    q.Add(QStringLiteral("SELECT obi_codigo FROM obitos "));
    q.Add(QStringLiteral("WHERE obi_nome LIKE :p_nome ORDER BY obi_codigo"));
    // The pattern goes in as a parameter, so the quote in D'ÁVILA needs no escaping in the
    // statement text.
    q.ParamByName(QStringLiteral("p_nome")).AsString(padrao);
    q.Open();
    QCOMPARE(Codigos(q), codigos);

    // The rewritten search, as the windows build it: the head only when
    // there is one.
    q.Clear();
    q.Add(QStringLiteral("SELECT obi_codigo FROM obitos "));
    q.Add(QStringLiteral("WHERE ") + CondicaoLike(QStringLiteral("obi_nome"), QStringLiteral("p_nome"), padrao)
          + QStringLiteral(" ORDER BY obi_codigo"));
    // STARTING WITH must appear exactly when the head is not empty.
    QCOMPARE(q.SQL().contains(QLatin1String("STARTING WITH")), !cabeca.isEmpty());
    // The pattern is bound under the same base name p_nome that was given to CondicaoLike. The
    // result must equal the first query's codes row for row.
    VinculaLike(q, QStringLiteral("p_nome"), padrao);
    q.Open();
    QCOMPARE(Codigos(q), codigos);
}

QTEST_GUILESS_MAIN(TestPadrao)
#include "tst_padrao.moc"
