// What WIN1252 holds, as the input fields judge it, against what the real
// server stores: every character the code page holds goes in and comes back,
// capitals included; what it does not hold is refused by both.
#include "BancoTeste.h"
#include "base/Win1252.h"
#include "data/Query.h"

#include <QTest>

namespace {
// The server converts the value from the connection's UTF-8 into WIN1252,
// as it does for every text column, and hands it back.
QString PeloServidor(Database &db, const QString &texto)
{
    Query q(db);
    q.SetSQL(QStringLiteral(
        "SELECT CAST(:p AS VARCHAR(300) CHARACTER SET WIN1252) FROM RDB$DATABASE"));
    q.ParamByName(QStringLiteral("p")).AsString(texto);
    q.Open();
    return q.Fields(0).AsString();
}

// Every character the code page assigns, in byte order.
QString TodaACodificacao()
{
    QString todos;
    for (int b = 1; b < 256; ++b) {
        const QString c = DeWin1252(QByteArray(1, char(b)));
        if (CabeEmWin1252(c))
            todos += c;
    }
    return todos;
}
} // namespace

class TestWin1252 : public QObject {
    Q_OBJECT
private slots:
    void codificacaoInteiraPassaPeloServidor();
    void foraDaCodificacaoRecusado_data();
    void foraDaCodificacaoRecusado();
    void maiusculas_data();
    void maiusculas();
};

// 250 characters: 255 bytes less the five places left unassigned. Their
// capitals fit as well, so an upper-case field never makes a refused text.
void TestWin1252::codificacaoInteiraPassaPeloServidor()
{
    const QString todos = TodaACodificacao();
    QCOMPARE(todos.size(), 250);
    const QString capitais = MaiusculasWin1252(todos);
    QVERIFY(CabeEmWin1252(capitais));
    Database db;
    NovoBancoEmbarcado().Configura(db);
    QCOMPARE(PeloServidor(db, todos), todos);
    QCOMPARE(PeloServidor(db, capitais), capitais);
}

void TestWin1252::foraDaCodificacaoRecusado_data()
{
    QTest::addColumn<QString>("texto");
    for (char16_t vazio : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QTest::addRow("U+%04X, lugar vago", unsigned(vazio)) << QString(QChar(vazio));
    QTest::newRow("Μ grego, a capital de µ") << QStringLiteral("Μ");
    QTest::newRow("Ƒ, a capital de ƒ") << QStringLiteral("Ƒ");
    QTest::newRow("cirílico") << QStringLiteral("Ж");
    QTest::newRow("aspas baixas invertidas") << QStringLiteral("‟");
    QTest::newRow("emoji") << QStringLiteral("😀");
    QTest::newRow("um só no meio") << QStringLiteral("JOSÉ Ж SILVA");
}

void TestWin1252::foraDaCodificacaoRecusado()
{
    QFETCH(QString, texto);
    QVERIFY(!CabeEmWin1252(texto));
    Database db;
    NovoBancoEmbarcado().Configura(db);
    QVERIFY_THROWS_EXCEPTION(DbError, PeloServidor(db, texto));
}

void TestWin1252::maiusculas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("acentos") << "joão conceição àéîõü" << "JOÃO CONCEIÇÃO ÀÉÎÕÜ";
    QTest::newRow("ÿ š œ ž") << "ÿ š œ ž" << "Ÿ Š Œ Ž";
    // No capital in the code page: the letter stays as it is.
    QTest::newRow("µ ƒ") << "µ ƒ" << "µ ƒ";
    // One letter each way, so nothing after it moves.
    QTest::newRow("ß") << "straße" << "STRAßE";
    QTest::newRow("ordinais e símbolos") << "1ª 2º € “x”" << "1ª 2º € “X”";
}

void TestWin1252::maiusculas()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(MaiusculasWin1252(texto), esperado);
}

QTEST_MAIN(TestWin1252)
#include "tst_win1252.moc"
