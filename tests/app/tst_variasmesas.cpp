// Several desks on one server: four processes of this program, each with its
// own connection, its death record and possession-letter forms and the
// access journal, save at once on the local Firebird server. Each desk logs
// in, saves 250 death records under grave numbers of its own, a possession
// letter with Código empty after every fifth record, logs out and in again
// after every fiftieth; every 25 records the four desks meet and all save the
// same grave number at the same moment. Afterwards every record is stored
// exactly once, the letters have distinct codes (the ones each form showed),
// each contested number went to exactly one desk while the other three were
// told it is taken, and no desk saw a box other than the question and the
// outcome of its own save.
//
// The journal's sequence number is MAX + 1 taken without a lock (see the
// acessos table in db/schema.sql): desks that log in or out at the same
// moment may share a number, so the test demands every row, not distinct
// numbers, and prints how many numbers were shared.
//
// The desks are this test program started again with "--mesa"; they meet
// at each contested number through their standard input and output.
#include "BancoTeste.h"
#include "RespostasMensagem.h"
#include "records/Acessos.h"
#include "base/ValoresPrograma.h"
#include "data/Query.h"
#include "deaths/UCadObitos.h"
#include "letters/UCadCartasPosse.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int kMesas = 4;
constexpr int kObitosPorMesa = 250;
constexpr int kCartaACada = 5;        // records between two letters
constexpr int kSessaoACada = 50;      // records between logging out and in
constexpr int kDisputaACada = 25;     // records between two contested numbers
constexpr int kCartasPorMesa = kObitosPorMesa / kCartaACada;
constexpr int kDisputas = kObitosPorMesa / kDisputaACada;
constexpr int kSessoesPorMesa = kObitosPorMesa / kSessaoACada;

int NumeroObito(int mesa, int i)
{
    // Interleaved, so the desks insert neighbouring keys at the same time.
    return 10000 + i * kMesas + mesa;
}
int NumeroDisputado(int rodada)
{
    return 20000 + rodada;
}
QString NomeObito(int mesa, int i)
{
    return QStringLiteral("MESA %1 OBITO %2").arg(mesa).arg(i);
}
QString NomeDisputa(int mesa, int rodada)
{
    return QStringLiteral("MESA %1 DISPUTA %2").arg(mesa).arg(rodada);
}
QString NomeCarta(int mesa, int j)
{
    return QStringLiteral("MESA %1 CARTA %2").arg(mesa).arg(j);
}
QString Usuario(int mesa)
{
    return QStringLiteral("MESA%1").arg(mesa);
}

const QString kPergunta = QStringLiteral("Confirma a inclusão do registro?");
const QString kIncluido = QStringLiteral("Registro incluído com sucesso!");
const QString kJaCadastrado = QStringLiteral("Número de Sepultura JÁ CADASTRADO. Informe outro número.");

// --- one desk ---------------------------------------------------------------

void Diz(const QString &linha)
{
    std::fputs(qPrintable(linha + u'\n'), stdout);
    std::fflush(stdout);
}

// A new record as the clerk saves it: Cancelar (the form in state I, empty),
// the boxes filled, Gravar; the texts of the boxes it showed.
QStringList Grava(RespostasMensagem &r, QAbstractButton *cancelar, QAbstractButton *gravar,
                  const std::function<void()> &preenche)
{
    cancelar->click();
    preenche();
    r.Limpa();
    gravar->click();
    QStringList textos;
    for (const MensagemMostrada &m : r.Mostradas())
        textos << m.texto;
    return textos;
}

QString Descreve(const QStringList &caixas)
{
    return caixas.join(QStringLiteral(" | ")).replace(u'\n', u' ');
}

int Mesa(int mesa, const QString &arquivo)
{
    QFile entrada;
    entrada.open(stdin, QIODevice::ReadOnly);
    const auto encontro = [&](int rodada) {
        Diz(QStringLiteral("PRONTA %1").arg(rodada));
        entrada.readLine();
    };

    Database db;
    db.SetDatabaseName(qEnvironmentVariable("KIRO_TEST_SERVER") + u':' + arquivo);
    db.SetUserName(qEnvironmentVariable("KIRO_TEST_SERVER_USER", QStringLiteral("SYSDBA")));
    db.SetPassword(qEnvironmentVariable("KIRO_TEST_SERVER_PASSWORD"));
    ValoresPrograma valores;
    valores.exercicio = 2026;
    TfrmCadObitos obitos(db, valores.exercicio);
    TfrmCadCartasPosse cartas(db);
    obitos.show();
    cartas.show();
    RespostasMensagem r;
    const auto gravaObito = [&](int codigo, const QString &nome) {
        return Grava(r, obitos.btn_Cancelar, obitos.btn_Gravar, [&] {
            obitos.edt_Codigo->setText(QString::number(codigo));
            obitos.edt_Nome->setText(nome);
        });
    };

    encontro(0);
    RegistrarEntrada(db, Usuario(mesa));
    for (int i = 0; i < kObitosPorMesa; ++i) {
        const QStringList caixas = gravaObito(NumeroObito(mesa, i), NomeObito(mesa, i));
        if (caixas != QStringList{kPergunta, kIncluido} || obitos.Estado() != QLatin1String("A"))
            Diz(QStringLiteral("INESPERADO obito %1: %2").arg(i).arg(Descreve(caixas)));

        if ((i + 1) % kCartaACada == 0) {
            const int j = i / kCartaACada;
            const QStringList c = Grava(r, cartas.btn_Cancelar, cartas.btn_Gravar, [&] {
                cartas.edt_Codigo->clear();
                cartas.edt_Nome->setText(NomeCarta(mesa, j));
            });
            if (c != QStringList{kPergunta, kIncluido} || cartas.Estado() != QLatin1String("A"))
                Diz(QStringLiteral("INESPERADO carta %1: %2").arg(j).arg(Descreve(c)));
            else
                Diz(QStringLiteral("CARTA %1 %2").arg(j).arg(cartas.edt_Codigo->text()));
        }
        if ((i + 1) % kDisputaACada == 0) {
            const int rodada = i / kDisputaACada;
            encontro(rodada + 1);
            const QStringList d = gravaObito(NumeroDisputado(rodada), NomeDisputa(mesa, rodada));
            if (d == QStringList{kPergunta, kIncluido})
                Diz(QStringLiteral("DISPUTA %1 GRAVOU").arg(rodada));
            else if (d == QStringList{kPergunta, kJaCadastrado})
                Diz(QStringLiteral("DISPUTA %1 RECUSADA").arg(rodada));
            else
                Diz(QStringLiteral("INESPERADO disputa %1: %2").arg(rodada).arg(Descreve(d)));
        }
        if ((i + 1) % kSessaoACada == 0) {
            // Out and in again, as a desk that closes the program and starts
            // it anew: the exit closes the connection, the login reopens it.
            RegistrarSaida(db, Usuario(mesa));
            db.Close();
            if (i + 1 < kObitosPorMesa)
                RegistrarEntrada(db, Usuario(mesa));
        }
    }
    Diz(QStringLiteral("FIM"));
    return 0;
}

// --- the test -----------------------------------------------------------------

struct Desfecho {
    QMap<int, int> codigoCarta;     // letter number -> code the form showed
    QMap<int, bool> disputa;        // round -> saved (true) or told it is taken
    QStringList inesperados;
    bool fim = false;
};
} // namespace

class TestVariasMesas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void quatroMesasAoMesmoTempo();
};

void TestVariasMesas::init()
{
    if (!ServidorDisponivel())
        QSKIP("no Firebird server configured for this run");
}

void TestVariasMesas::quatroMesasAoMesmoTempo()
{
    const BancoTeste banco = *NovoBancoServidor();
    Database db;
    banco.Configura(db);
    // Every insert tried, refused ones included (a sequence is not undone),
    // for the figures: how often a letter's code was taken again, and how
    // many contested numbers only the key refused.
    for (const char *tabela : {"obitos", "carta_posse"}) {
        db.ExecuteImmediate(QStringLiteral("CREATE SEQUENCE tst_tentativas_%1").arg(QLatin1String(tabela)));
        db.ExecuteImmediate(QStringLiteral("CREATE TRIGGER tst_conta_%1 FOR %1 BEFORE INSERT AS\n"
                                           "DECLARE VARIABLE n BIGINT;\n"
                                           "BEGIN n = NEXT VALUE FOR tst_tentativas_%1; END")
                                .arg(QLatin1String(tabela)));
    }
    db.Close();
    std::vector<std::unique_ptr<QProcess>> mesas;
    std::vector<Desfecho> desfechos(kMesas + 1);
    QMap<int, int> chegadas;   // meeting -> desks there
    QSet<int> liberadas;
    int terminadas = 0;
    // A desk that ended early counts as there, so the others are not kept
    // waiting for it.
    const auto libera = [&](int rodada) {
        if (liberadas.contains(rodada) || chegadas.value(rodada) + terminadas < kMesas)
            return;
        liberadas.insert(rodada);
        for (auto &p : mesas)
            if (p->state() == QProcess::Running)
                p->write("VAI\n");
    };
    for (int m = 1; m <= kMesas; ++m) {
        auto p = std::make_unique<QProcess>();
        QProcess *proc = p.get();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(proc, &QProcess::readyReadStandardOutput, this, [&, proc, m] {
            while (proc->canReadLine()) {
                const QString linha = QString::fromUtf8(proc->readLine()).trimmed();
                const QStringList partes = linha.split(u' ');
                Desfecho &d = desfechos[size_t(m)];
                if (partes[0] == QLatin1String("PRONTA")) {
                    const int rodada = partes[1].toInt();
                    chegadas[rodada] += 1;
                    libera(rodada);
                } else if (partes[0] == QLatin1String("CARTA")) {
                    d.codigoCarta.insert(partes[1].toInt(), partes[2].toInt());
                } else if (partes[0] == QLatin1String("DISPUTA")) {
                    d.disputa.insert(partes[1].toInt(), partes[2] == QLatin1String("GRAVOU"));
                } else if (partes[0] == QLatin1String("FIM")) {
                    d.fim = true;
                } else {
                    d.inesperados << linha;
                }
            }
        });
        connect(proc, &QProcess::finished, this, [&] {
            ++terminadas;
            for (auto it = chegadas.cbegin(); it != chegadas.cend(); ++it)
                libera(it.key());
        });
        mesas.push_back(std::move(p));
    }
    for (int m = 1; m <= kMesas; ++m)
        mesas[size_t(m - 1)]->start(QCoreApplication::applicationFilePath(),
                                     {QStringLiteral("--mesa"), QString::number(m), banco.arquivo});
    // Only a guard against a desk that hangs; ctest's own limit is longer.
    QTRY_VERIFY_WITH_TIMEOUT(terminadas == kMesas, 240000);

    // What each desk was told.
    for (int m = 1; m <= kMesas; ++m) {
        const QProcess &p = *mesas[size_t(m - 1)];
        const Desfecho &d = desfechos[size_t(m)];
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(d.inesperados.isEmpty(), qPrintable(d.inesperados.join(u'\n')));
        QVERIFY(d.fim);
        QCOMPARE(d.codigoCarta.size(), kCartasPorMesa);
        QCOMPARE(d.disputa.size(), kDisputas);
    }

    // Every death record exactly once, under its number and with its name;
    // each contested number held by the one desk that was told it saved it.
    QMap<int, QString> esperados;
    for (int m = 1; m <= kMesas; ++m)
        for (int i = 0; i < kObitosPorMesa; ++i)
            esperados.insert(NumeroObito(m, i), NomeObito(m, i));
    int recusas = 0;
    for (int rodada = 0; rodada < kDisputas; ++rodada) {
        QList<int> gravaram;
        for (int m = 1; m <= kMesas; ++m) {
            if (desfechos[size_t(m)].disputa.value(rodada))
                gravaram << m;
            else
                ++recusas;
        }
        QCOMPARE(gravaram.size(), 1);
        esperados.insert(NumeroDisputado(rodada), NomeDisputa(gravaram.first(), rodada));
    }
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT obi_codigo, obi_nome FROM obitos"));
    q.Open();
    QMap<int, QString> obtidos;
    for (; !q.Eof(); q.Next())
        obtidos.insert(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    QCOMPARE(q.RecordCount(), int(esperados.size()));
    QCOMPARE(obtidos, esperados);

    // Letters: codes 1 to 200, each name once, at the code its form showed.
    QMap<int, QString> cartasEsperadas;
    for (int m = 1; m <= kMesas; ++m) {
        const auto &codigos = desfechos[size_t(m)].codigoCarta;
        for (auto it = codigos.cbegin(); it != codigos.cend(); ++it)
            cartasEsperadas.insert(it.value(), NomeCarta(m, it.key()));
    }
    QCOMPARE(int(cartasEsperadas.size()), kMesas * kCartasPorMesa);
    q.SetSQL(QStringLiteral("SELECT cpo_codigo, cpo_nome FROM carta_posse"));
    q.Open();
    QMap<int, QString> cartas;
    for (; !q.Eof(); q.Next())
        cartas.insert(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    QCOMPARE(q.RecordCount(), kMesas * kCartasPorMesa);
    QCOMPARE(cartas, cartasEsperadas);
    QCOMPARE(cartas.firstKey(), 1);
    QCOMPARE(cartas.lastKey(), kMesas * kCartasPorMesa);

    // Journal: every login and exit of every desk.
    q.SetSQL(QStringLiteral("SELECT ace_usuario, ace_tipo, COUNT(*) FROM acessos "
                            "GROUP BY ace_usuario, ace_tipo ORDER BY ace_usuario, ace_tipo"));
    q.Open();
    QStringList diario;
    for (; !q.Eof(); q.Next())
        diario << QStringLiteral("%1 %2 %3").arg(q.Fields(0).AsString(), q.Fields(1).AsString(),
                                                q.Fields(2).AsString());
    QStringList diarioEsperado;
    for (int m = 1; m <= kMesas; ++m)
        diarioEsperado << QStringLiteral("%1 ENTRADA %2").arg(Usuario(m)).arg(kSessoesPorMesa)
                       << QStringLiteral("%1 SAIDA %2").arg(Usuario(m)).arg(kSessoesPorMesa);
    QCOMPARE(diario, diarioEsperado);
    q.SetSQL(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT ace_seq), "
                            "GEN_ID(tst_tentativas_obitos, 0), GEN_ID(tst_tentativas_carta_posse, 0) "
                            "FROM acessos"));
    q.Open();
    const int refusadasPelaChave = q.Fields(2).AsInteger() - int(obtidos.size());
    QVERIFY(refusadasPelaChave <= recusas);
    qInfo("desks %d; death records %d; contested numbers %d, refusals told %d (%d by the key, "
          "after the check); letters %d, codes taken again %d; journal rows %d with %d distinct numbers",
          kMesas, int(obtidos.size()), kDisputas, recusas, refusadasPelaChave, int(cartas.size()),
          q.Fields(3).AsInteger() - int(cartas.size()), q.Fields(0).AsInteger(), q.Fields(1).AsInteger());
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--mesa") == 0) {
        QApplication app(argc, argv);
        return Mesa(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TestVariasMesas t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_variasmesas.moc"
