// The name and address searches' LIKE with its STARTING WITH on the literal
// head: for every kind of pattern it selects exactly the rows of the plain
// LIKE, on a real database.
#include "data/FiltroLike.h"
#include "data/Query.h"
#include "support/BancoTeste.h"

#include <QTest>

namespace {
// Inserted in this order, so the name at index i gets code i+1. The pairs sit on either side of
// the patterns: a trailing blank, "_" against a letter, a literal "%" against a digit, a quote, an
// accent and lowercase.
const char *const kNomes[] = {
    "ANA", "ANA ", "ANA SILVA", "ANAPOLIS", "SILVA", "SILVIO", "JOSÉ SIL", "MARIA SOUZA", "MARIAZA",
    "BRUNO_X", "BRUNOAX", "D'ÁVILA", "sil minúsculo", "100% CERTO", "1000 CERTO",
};

// Opens the query and collects column 0 of every record in the order the query's ORDER BY gives.
QList<int> Linhas(Query &q)
{
    q.Open();
    QList<int> codigos;
    for (int l = 0; l < q.RecordCount(); ++l)
        codigos << q.At(l, 0).AsInteger();
    return codigos;
}
} // namespace

class TestFiltroLike : public QObject {
    Q_OBJECT
private slots:
    void padroes_data();
    void padroes();
    void mesmasLinhas_data();
    void mesmasLinhas();
};

void TestFiltroLike::padroes_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("combinacao");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("iniciado") << "SILVA" << int(Combinacao::IniciadoCom) << "SILVA%" << "SILVA";
    QTest::newRow("contendo") << "SILVA" << int(Combinacao::Contendo) << "%SILVA%" << "";
    QTest::newRow("terminado") << "SILVA" << int(Combinacao::TerminadoCom) << "%SILVA" << "";
    // The literal head stops at the first wildcard, so "MA%ZA%" gives "MA".
    QTest::newRow("curinga no meio") << "MA%ZA" << int(Combinacao::IniciadoCom) << "MA%ZA%" << "MA";
    QTest::newRow("sublinhado no meio") << "BRUNO_X" << int(Combinacao::IniciadoCom) << "BRUNO_X%" << "BRUNO";
    // The blank right before the "%" is not part of the head: "ANA %" gives "ANA".
    QTest::newRow("branco antes do curinga") << "ANA " << int(Combinacao::IniciadoCom) << "ANA %" << "ANA";
    // An empty text gives just "%", which has no literal head, so no STARTING WITH is added.
    QTest::newRow("texto vazio") << "" << int(Combinacao::IniciadoCom) << "%" << "";
}

void TestFiltroLike::padroes()
{
    QFETCH(QString, texto);
    QFETCH(int, combinacao);
    QFETCH(QString, padrao);
    QFETCH(QString, inicio);
    QCOMPARE(PadraoLike(texto, Combinacao(combinacao)), padrao);
    QCOMPARE(InicioLiteral(padrao), inicio);
    // The STARTING WITH appears only when the head is non-empty. It takes a second parameter named
    // after the first plus "_inicio".
    QCOMPARE(CondicaoLike(QStringLiteral("c"), QStringLiteral("p"), padrao),
             inicio.isEmpty() ? QStringLiteral("c LIKE :p") : QStringLiteral("c LIKE :p AND c STARTING WITH :p_inicio"));
}

void TestFiltroLike::mesmasLinhas_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::newRow("sem curinga") << "SILVA";
    QTest::newRow("% no fim") << "SIL%";
    QTest::newRow("% no meio") << "MARIA%ZA%";
    QTest::newRow("_ no meio") << "BRUNO_X%";
    QTest::newRow("aspas") << "D'ÁVILA%";
    QTest::newRow("acento") << "JOSÉ%";
    QTest::newRow("minúsculas") << "sil%";
    QTest::newRow("branco antes do %") << "ANA %";
    QTest::newRow("só o %") << "%";
    QTest::newRow("% no começo") << "%SIL%";
    QTest::newRow("vazio") << "";
    QTest::newRow("% do escriturário") << "100%";
}

void TestFiltroLike::mesmasLinhas()
{
    QFETCH(QString, padrao);
    // Each row gets a fresh database, so the codes start at 1 every time.
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    int codigo = 0;
    for (const char *nome : kNomes)
        db.ExecuteImmediate(QStringLiteral("INSERT INTO carta_posse (cpo_codigo, cpo_nome) VALUES (%1, '%2')")
                                .arg(++codigo)
                                .arg(QString::fromUtf8(nome).replace(QLatin1Char('\''), QStringLiteral("''"))));
    Query simples(db);
    simples.SetSQL(QStringLiteral("SELECT cpo_codigo FROM carta_posse WHERE cpo_nome LIKE :p_nome ORDER BY cpo_codigo"));
    simples.ParamByName(QStringLiteral("p_nome")).AsString(padrao);
    Query comInicio(db);
    comInicio.SetSQL(QStringLiteral("SELECT cpo_codigo FROM carta_posse WHERE ")
                     + CondicaoLike(QStringLiteral("cpo_nome"), QStringLiteral("p_nome"), padrao)
                     + QStringLiteral(" ORDER BY cpo_codigo"));
    // Bound by VinculaLike instead of ParamByName, because the condition may also name the
    // p_nome_inicio parameter.
    VinculaLike(comInicio, QStringLiteral("p_nome"), padrao);
    const QList<int> esperado = Linhas(simples);
    // Both results are ordered lists of codes, so the added STARTING WITH must neither drop a row
    // nor add one.
    QCOMPARE(Linhas(comInicio), esperado);
}

QTEST_MAIN(TestFiltroLike)
#include "tst_filtrolike.moc"
