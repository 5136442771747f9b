// The server goes away under a desk while a record form is open, on the
// local Firebird server. A relay between the desk and the server plays the
// server stopping (every connection closed, new ones refused) and coming
// back, for this desk alone; an administrator's connection ends the desk's
// attachment through MON$ATTACHMENTS. Either happens while the form waits
// for the clerk, or in the middle of the save, between the insert and its
// commit. The clerk is told when the save did not happen, nothing of it is
// stored, and the next save works without restarting anything.
#include "BancoTeste.h"
#include "Retransmissor.h"
#include "RespostasMensagem.h"
#include "records/Acessos.h"
#include "base/ValoresPrograma.h"
#include "common/Guarda.h"
#include "data/Query.h"
#include "deaths/UCadObitos.h"
#include "letters/UCadCartasPosse.h"

#include <QDateTime>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
enum class Falha { ServidorParado, ConexaoDerrubada };
enum class Momento { FormularioAberto, AntesDoCommit };

// A desk on the server through its own relay, and an administrator's
// connection straight to the server that sees what is stored.
struct Mesa {
    BancoTeste banco = *NovoBancoServidor();
    Retransmissor rede;
    Database db;
    Database admin;

    Mesa()
    {
        banco.Configura(db);
        db.SetDatabaseName(rede.NomeBanco(banco.arquivo));
        banco.Configura(admin);
    }

    qint64 Conexao()
    {
        Query q(db);
        q.SetSQL(QStringLiteral("SELECT CURRENT_CONNECTION FROM rdb$database"));
        q.Open();
        return q.Fields(0).AsLargeInt();
    }

    void Derruba(qint64 conexao)
    {
        Query k(admin);
        k.SetSQL(QStringLiteral("DELETE FROM mon$attachments WHERE mon$attachment_id = :id"));
        k.ParamByName(QStringLiteral("id")).AsInteger(conexao);
        k.ExecSQL();
        admin.Commit();
    }

    int Conta(const QString &tabela, const QString &condicao = QStringLiteral("1 = 1"))
    {
        Query q(admin);
        q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, condicao));
        q.Open();
        return q.Fields(0).AsInteger();
    }
};

// One of the two forms that save a new record, with what the test needs of
// it: fill a new record, the Gravar button, the form's state, and where the
// record lands.
struct Formulario {
    std::unique_ptr<QDialog> janela;
    std::function<void()> preenche;
    QAbstractButton *gravar = nullptr;
    std::function<QString()> estado;
    QString tabela;
    QString registro;  // the condition that finds the record typed
};

Formulario AbreFormulario(const QString &qual, Database &db, const ValoresPrograma &valores)
{
    Formulario f;
    if (qual == QLatin1String("óbitos")) {
        auto *o = new TfrmCadObitos(db, valores.exercicio);
        f.janela.reset(o);
        f.preenche = [o] {
            o->edt_Codigo->setText(QStringLiteral("8"));
            o->edt_Nome->setText(QStringLiteral("ANA"));
        };
        f.gravar = o->btn_Gravar;
        f.estado = [o] { return o->Estado(); };
        f.tabela = QStringLiteral("obitos");
        f.registro = QStringLiteral("obi_codigo = 8 AND obi_nome = 'ANA'");
    } else {
        auto *c = new TfrmCadCartasPosse(db);
        f.janela.reset(c);
        f.preenche = [c] {
            c->edt_Codigo->clear();
            c->edt_Nome->setText(QStringLiteral("ANA"));
        };
        f.gravar = c->btn_Gravar;
        f.estado = [c] { return c->Estado(); };
        f.tabela = QStringLiteral("carta_posse");
        f.registro = QStringLiteral("cpo_codigo = 1 AND cpo_nome = 'ANA'");
    }
    f.janela->show();
    return f;
}

const QString kPergunta = QStringLiteral("Confirma a inclusão do registro?");
const QString kIncluido = QStringLiteral("Registro incluído com sucesso!");

QStringList Textos(const RespostasMensagem &r)
{
    QStringList l;
    for (const MensagemMostrada &m : r.Mostradas())
        l << m.texto;
    return l;
}
} // namespace

Q_DECLARE_METATYPE(Falha)
Q_DECLARE_METATYPE(Momento)

class TestServidorAusente : public QObject {
    Q_OBJECT
private slots:
    void init();
    void gravar_data();
    void gravar();
    void diarioDepoisDaVolta();
    void perdaAoConectar();
};

void TestServidorAusente::init()
{
    if (!ServidorDisponivel())
        QSKIP("no Firebird server configured for this run");
}

void TestServidorAusente::gravar_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<Falha>("falha");
    QTest::addColumn<Momento>("momento");
    // What the clerk is told after the server's message; empty when the
    // first save works: an attachment ended while the form waited lost
    // nothing, and the save runs on a new connection at once. A loss during
    // the commit leaves it unknown whether the commit got through.
    QTest::addColumn<QString>("nota");
    for (const QString &formulario : {QStringLiteral("óbitos"), QStringLiteral("cartas")}) {
        const auto linha = [&](const char *nome) -> QTestData & {
            return QTest::newRow(qPrintable(formulario + QStringLiteral(": ") + QString::fromUtf8(nome)))
                << formulario;
        };
        linha("servidor parado com o formulário aberto")
            << Falha::ServidorParado << Momento::FormularioAberto << kConexaoPerdida;
        linha("servidor parado antes do commit")
            << Falha::ServidorParado << Momento::AntesDoCommit << kConfirmacaoIncerta;
        linha("conexão derrubada com o formulário aberto")
            << Falha::ConexaoDerrubada << Momento::FormularioAberto << QString();
        linha("conexão derrubada antes do commit")
            << Falha::ConexaoDerrubada << Momento::AntesDoCommit << kConfirmacaoIncerta;
    }
}

void TestServidorAusente::gravar()
{
    QFETCH(QString, formulario);
    QFETCH(Falha, falha);
    QFETCH(Momento, momento);
    QFETCH(QString, nota);
    Mesa m;
    ValoresPrograma valores;
    valores.exercicio = 2026;
    Formulario f = AbreFormulario(formulario, m.db, valores);
    f.preenche();
    const qint64 conexao = m.Conexao();

    bool falhou = false;
    const auto provoca = [&] {
        falhou = true;
        if (falha == Falha::ServidorParado)
            m.rede.Corta();
        else
            m.Derruba(conexao);
    };
    // A record set of another window on the same connection: the commit
    // closes it first, and that is the moment between the insert and the
    // commit.
    Query outraJanela(m.db);
    outraJanela.SetSQL(QStringLiteral("SELECT 1 FROM rdb$database"));
    outraJanela.Open();
    QObject::connect(&outraJanela, &Query::fechado, [&] {
        if (momento == Momento::AntesDoCommit && !falhou)
            provoca();
    });
    if (momento == Momento::FormularioAberto)
        provoca();

    RespostasMensagem r;
    f.gravar->click();
    QVERIFY(falhou);
    if (!nota.isEmpty()) {
        QCOMPARE(r.Quantas(), 2);
        const MensagemMostrada &erro = r.Ultima();
        QCOMPARE(erro.titulo, kTituloPadrao);
        QCOMPARE(erro.icone, Icone::Erro);
        QVERIFY2(erro.texto.startsWith(TextoErroAplicacao(QString()))
                     && erro.texto.endsWith(nota),
                 qPrintable(erro.texto));
        QCOMPARE(f.estado(), QStringLiteral("I"));
        QVERIFY(!m.db.EscritaPendente());
        QCOMPARE(m.Conta(f.tabela), 0);
        if (falha == Falha::ServidorParado) {
            // Still away: the next save is refused the same way.
            r.Limpa();
            f.gravar->click();
            QCOMPARE(Textos(r), QStringList({kPergunta, r.Ultima().texto}));
            QVERIFY(r.Ultima().texto.endsWith(kConexaoPerdida));
            QCOMPARE(m.Conta(f.tabela), 0);
            m.rede.Reabre();
        }
        r.Limpa();
        f.gravar->click();
    }
    QCOMPARE(Textos(r), QStringList({kPergunta, kIncluido}));
    QCOMPARE(f.estado(), QStringLiteral("A"));
    QCOMPARE(m.Conta(f.tabela), 1);
    QCOMPARE(m.Conta(f.tabela, f.registro), 1);
}

// The server stopped and came back while the desk was idle: the exit row
// the desk writes next is written, on a new connection, without an error.
void TestServidorAusente::diarioDepoisDaVolta()
{
    Mesa m;
    RegistrarEntrada(m.db, QStringLiteral("ANA"));
    m.rede.Corta();
    m.rede.Reabre();
    RegistrarSaida(m.db, QStringLiteral("ANA"));
    QCOMPARE(m.Conta(QStringLiteral("acessos")), 2);
    QCOMPARE(m.Conta(QStringLiteral("acessos"), QStringLiteral("ace_tipo = 'SAIDA' AND ace_seq = 2")), 1);
    QCOMPARE(m.rede.Aceitas(), 2);
}

// The connection is lost again while it is being set up (a desk marks
// itself active on every new connection): that is reported. Setting up a
// new connection from inside the setup would go on without end while the
// server keeps dropping new connections.
void TestServidorAusente::perdaAoConectar()
{
    Mesa m;
    int chamadas = 0;
    m.db.SetAoConectar([&](Database &d) {
        ++chamadas;
        m.rede.Corta();
        m.rede.Reabre();
        MarcaMesaAtiva(d, QStringLiteral("ANA"));
    });
    QVERIFY_THROWS_EXCEPTION(DbError, m.Conexao());
    QCOMPARE(chamadas, 1);
    QVERIFY(!m.db.Connected());

    m.db.SetAoConectar([](Database &d) { MarcaMesaAtiva(d, QStringLiteral("ANA")); });
    m.Conexao();
    QCOMPARE(m.Conta(QStringLiteral("ativos")), 1);
}

// Not part of the suite: scripts/server-restart-drill runs this while it
// stops and starts a server. Saves death records numbered from `primeiro`
// through the form, one after another, as a clerk who saves again when told
// the save failed, and prints how each attempt ended with the time (ms since
// the epoch): GRAVOU; RELEITURA (saved and told so, then showing the saved
// record failed, with the boxes shown); JA (the number was on file: the
// commit of an attempt told as failed had reached the server); or FALHOU
// with the boxes shown.
int GravaSemParar(const QString &banco, int primeiro, int quantos)
{
    Database db;
    db.SetDatabaseName(banco);
    db.SetUserName(qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")));
    db.SetPassword(qEnvironmentVariable("ISC_PASSWORD"));
    ValoresPrograma valores;
    valores.exercicio = 2026;
    TfrmCadObitos f(db, valores.exercicio);
    f.show();
    RespostasMensagem r;
    const QString jaCadastrado = QStringLiteral("Número de Sepultura JÁ CADASTRADO. Informe outro número.");
    for (int n = primeiro; n < primeiro + quantos;) {
        f.btn_Cancelar->click();
        f.edt_Codigo->setText(QString::number(n));
        f.edt_Nome->setText(QStringLiteral("TREINO %1").arg(n));
        r.Limpa();
        f.btn_Gravar->click();
        const QStringList textos = Textos(r);
        const qint64 agora = QDateTime::currentMSecsSinceEpoch();
        const auto descreve = [](QStringList caixas) {
            caixas.removeAll(kPergunta);
            caixas.removeAll(kIncluido);
            return caixas.join(QStringLiteral(" | "))
                .replace(TextoErroAplicacao(QString()), QString())
                .replace(u'\n', u' ');
        };
        QString linha;
        if (textos == QStringList{kPergunta, kIncluido}) {
            linha = QStringLiteral("GRAVOU %1 %2").arg(n).arg(agora);
            ++n;
        } else if (textos.mid(0, 2) == QStringList{kPergunta, kIncluido}) {
            // Saved and told so; showing the saved record again failed.
            linha = QStringLiteral("RELEITURA %1 %2 %3").arg(n).arg(agora).arg(descreve(textos));
            ++n;
        } else if (textos == QStringList{kPergunta, jaCadastrado}) {
            linha = QStringLiteral("JA %1 %2").arg(n).arg(agora);
            ++n;
        } else {
            linha = QStringLiteral("FALHOU %1 %2 %3").arg(n).arg(agora).arg(descreve(textos));
            QThread::msleep(100);
        }
        std::fputs(qPrintable(linha + u'\n'), stdout);
        std::fflush(stdout);
        QThread::msleep(10);
    }
    return 0;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--grava") == 0)
        return GravaSemParar(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt(),
                             QString::fromLocal8Bit(argv[4]).toInt());
    TestServidorAusente t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_servidorausente.moc"
