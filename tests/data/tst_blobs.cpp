// Text BLOBs that a record set reads when a field asks for them: still the
// text its fetch saw after the shared transaction ended, after another desk
// changed the memo (and the old row version was collected and its room
// reused), on a lost connection (an error, never an empty text); NULL stays
// apart from an empty text.
#include "BancoTeste.h"
#include "data/Query.h"

#include <QTest>
#include <utility>

namespace {
const QString kObs = QStringLiteral("obi_obs");
const QString kObs2 = QStringLiteral("obi_obs2");

QString Memo(int codigo)
{
    return QStringLiteral("Sepultado na quadra %1; família avisada. Observação nº %1.").arg(codigo);
}
QString Memo2(int codigo)
{
    return QStringLiteral("Guia %1 quitada em espécie — ÇÃO €").arg(codigo);
}

// Inserts death records `de`..`ate` with both memos, and commits.
void InsereObitos(Database &db, int de, int ate, const QString &prefixo = QString())
{
    Query q(db);
    q.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome, obi_obs, obi_obs2) "
                            "VALUES (:c, 2024, :n, :o, :o2)"));
    for (int c = de; c <= ate; ++c) {
        q.ParamByName(QStringLiteral("c")).AsInteger(c);
        q.ParamByName(QStringLiteral("n")).AsString(QStringLiteral("JOSÉ %1").arg(c));
        q.ParamByName(QStringLiteral("o")).AsString(prefixo + Memo(c));
        q.ParamByName(QStringLiteral("o2")).AsString(prefixo + Memo2(c));
        q.ExecSQL();
    }
    db.Commit();
}

void AbreTodos(Query &q)
{
    q.SetSQL(QStringLiteral("SELECT * FROM obitos ORDER BY obi_codigo"));
    q.Open();
}

// Reads every row's memos; the failures as text, empty when all are right.
QString ConfereMemos(Query &q, int linhas)
{
    QStringList erros;
    q.First();
    for (int i = 1; i <= linhas; ++i, q.Next()) {
        const int c = q.FieldByName(QStringLiteral("obi_codigo")).AsInteger();
        for (const auto &[campo, esperado] : {std::pair{kObs, Memo(c)}, std::pair{kObs2, Memo2(c)}}) {
            try {
                const QString lido = q.FieldByName(campo).AsString();
                if (lido != esperado)
                    erros << QStringLiteral("%1 %2: '%3'").arg(c).arg(campo, lido);
            } catch (const DbError &e) {
                erros << QStringLiteral("%1 %2: %3").arg(c).arg(campo, e.Mensagem());
            }
        }
    }
    return erros.join(u'\n');
}

// Reads the whole table in fresh transactions, so that the engine collects
// the row versions nobody needs any more.
void Varre(Database &db)
{
    for (int i = 0; i < 3; ++i) {
        Query q(db);
        q.SetSQL(QStringLiteral("SELECT obi_codigo, obi_obs, obi_obs2 FROM obitos"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            q.FieldByName(kObs).AsString();
    }
}
} // namespace

class TestBlobs : public QObject {
    Q_OBJECT
private slots:
    void memosDepoisDaTransacaoDaLeitura_data() { AdicionaModosBanco(); }
    void memosDepoisDaTransacaoDaLeitura();
    void outraMesaMudaOMemo_data();
    void outraMesaMudaOMemo();
    void nuloVersusVazio_data();
    void nuloVersusVazio();
    void conexaoPerdidaEhErro_data() { AdicionaModosBanco(); }
    void conexaoPerdidaEhErro();
    void fecharLiberaOsMemos();
};

// The read ends nothing the record set needs: the shared transaction is
// over (and other reads come and go) before a memo is asked for.
void TestBlobs::memosDepoisDaTransacaoDaLeitura()
{
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    InsereObitos(db, 1, 3);
    Query q(db);
    AbreTodos(q);
    QVERIFY(!db.InTransaction());
    Query outra(db);
    outra.SetSQL(QStringLiteral("SELECT COUNT(*) FROM carta_posse"));
    outra.Open();
    outra.Close();
    QVERIFY(!db.InTransaction());
    // From the last row back, and each memo twice: the second read is the
    // kept text.
    q.Last();
    for (int c = 3; c >= 1; --c, q.Prior()) {
        QCOMPARE(q.FieldByName(kObs2).AsString(), Memo2(c));
        QCOMPARE(q.FieldByName(kObs).AsString(), Memo(c));
        QCOMPARE(q.FieldByName(kObs).AsString(), Memo(c));
    }
    QCOMPARE(q.At(1, q.FieldCount() - 1).AsString(), Memo2(2));
}

// Desk 2 changes every memo and commits after desk 1's fetch; the old row
// versions are collected and new memos are written into the room they
// left. Desk 1 still reads what its fetch saw; its next fetch sees the
// change. Desk 2's transaction may also have started before desk 1's fetch.
void TestBlobs::outraMesaMudaOMemo_data()
{
    AdicionaModosBanco([] { QTest::addColumn<bool>("mesa2AntesDaLeitura"); },
                       [](const LinhaModo &linha) {
                           linha("mesa 2 começa depois da leitura") << false;
                           linha("mesa 2 começa antes da leitura") << true;
                       });
}

void TestBlobs::outraMesaMudaOMemo()
{
    QFETCH(bool, mesa2AntesDaLeitura);
    BANCO_DO_MODO(b);
    Database mesa1, mesa2;
    b.Configura(mesa1);
    b.Configura(mesa2);
    const int n = 20;
    InsereObitos(mesa2, 1, n);

    Query muda(mesa2);
    muda.SetSQL(QStringLiteral("UPDATE obitos SET obi_obs = 'MUDOU ' || obi_codigo, "
                               "obi_obs2 = 'MUDOU TAMBÉM ' || obi_codigo"));
    if (mesa2AntesDaLeitura)
        muda.ExecSQL();
    Query q(mesa1);
    AbreTodos(q);
    QCOMPARE(q.RecordCount(), n);
    if (!mesa2AntesDaLeitura)
        muda.ExecSQL();
    QCOMPARE(muda.RowsAffected(), n);
    mesa2.Commit();
    Varre(mesa2);
    InsereObitos(mesa2, 101, 100 + 2 * n, QStringLiteral("NOVO "));
    Varre(mesa2);

    const QString erros = ConfereMemos(q, n);
    QVERIFY2(erros.isEmpty(), qPrintable(erros));
    q.Close();
    AbreTodos(q);
    QCOMPARE(q.FieldByName(kObs).AsString(), QStringLiteral("MUDOU 1"));
    QCOMPARE(q.FieldByName(kObs2).AsString(), QStringLiteral("MUDOU TAMBÉM 1"));
}

// NULL and empty read apart, whether the rows come from the record set's
// own read or from the shared transaction with a write waiting.
void TestBlobs::nuloVersusVazio_data()
{
    AdicionaModosBanco([] { QTest::addColumn<bool>("escritaPendente"); },
                       [](const LinhaModo &linha) {
                           linha("leitura própria") << false;
                           linha("com escrita pendente") << true;
                       });
}

void TestBlobs::nuloVersusVazio()
{
    QFETCH(bool, escritaPendente);
    BANCO_DO_MODO(b);
    Database db;
    b.Configura(db);
    Query w(db);
    w.SetSQL(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_obs, obi_obs2) "
                            "VALUES (:c, 2024, :o, :o2)"));
    w.ParamByName(QStringLiteral("c")).AsInteger(1);
    w.ParamByName(QStringLiteral("o")).AsString(QString());   // empty text, not NULL
    w.ExecSQL();
    if (!escritaPendente)
        db.Commit();
    QCOMPARE(db.EscritaPendente(), escritaPendente);

    Query q(db);
    AbreTodos(q);
    QCOMPARE(q.RecordCount(), 1);
    QVERIFY(!q.FieldByName(kObs).IsNull());
    QCOMPARE(q.FieldByName(kObs).AsString(), QString());
    QVERIFY(q.FieldByName(kObs2).IsNull());
    QCOMPARE(q.FieldByName(kObs2).AsString(), QString());
    QVERIFY(!q.FieldByName(kObs).IsNull());
}

// The engine drops desk 1's connection after its fetch: a memo it had not
// read yet is an error, every time it is asked for, never an empty text. A
// memo read before the loss stays readable. A new read works again.
void TestBlobs::conexaoPerdidaEhErro()
{
    BANCO_DO_MODO(b);
    Database mesa, admin;
    b.Configura(mesa);
    b.Configura(admin);
    InsereObitos(mesa, 1, 2);
    Query q(mesa);
    AbreTodos(q);
    QCOMPARE(q.FieldByName(kObs).AsString(), Memo(1));
    Query id(mesa);
    id.SetSQL(QStringLiteral("SELECT CURRENT_CONNECTION FROM rdb$database"));
    id.Open();
    Query k(admin);
    k.SetSQL(QStringLiteral("DELETE FROM mon$attachments WHERE mon$attachment_id = :id"));
    k.ParamByName(QStringLiteral("id")).AsInteger(id.Fields(0).AsLargeInt());
    k.ExecSQL();
    admin.Commit();

    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            const QString lido = q.FieldByName(kObs2).AsString();
            QFAIL(qPrintable(QStringLiteral("a memo was read on a lost connection: '%1'").arg(lido)));
        } catch (const DbError &e) {
            QVERIFY2(!e.Mensagem().isEmpty(), "an error without a message");
        }
    }
    QCOMPARE(q.FieldByName(kObs).AsString(), Memo(1));
    q.Close();
    AbreTodos(q);
    q.Next();
    QCOMPARE(q.FieldByName(kObs2).AsString(), Memo2(2));
}

// A record set keeps its read transaction only while a memo is unread; one
// that is closed or has read every memo leaves no transaction behind.
void TestBlobs::fecharLiberaOsMemos()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    InsereObitos(db, 1, 1);
    Query todos(db);
    AbreTodos(todos);
    QCOMPARE(todos.FieldByName(kObs).AsString(), Memo(1));
    QCOMPARE(todos.FieldByName(kObs2).AsString(), Memo2(1));
    Query aberta(db);
    AbreTodos(aberta);
    aberta.Close();
    QCOMPARE(aberta.FieldByName(kObs).AsString(), QString());
    Query ativos(db);
    ativos.SetSQL(QStringLiteral("SELECT COUNT(*) FROM mon$transactions "
                                 "WHERE mon$attachment_id = CURRENT_CONNECTION"));
    ativos.Open();
    // The one counted is the read that counts.
    QCOMPARE(ativos.Fields(0).AsInteger(), 1);
}

QTEST_GUILESS_MAIN(TestBlobs)
#include "tst_blobs.moc"
