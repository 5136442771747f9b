// The restore dialog on real databases, embedded and on the local server,
// driven as the clerk drives it: a backup made, a row deleted after it, the
// file examined and restored brings the row back, with the login's journal
// row and the safety backup beside the file; a file that cannot be
// restored is refused at the examination; another desk connected, or the
// question answered No, changes nothing.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "JanelasTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "records/Acessos.h"
#include "app/UPrincipal.h"
#include "app/U_Restaura.h"
#include "base/Encerramento.h"
#include "common/TecladoAplicacao.h"
#include "data/Query.h"
#include "AbreArmazem.h"
#include "platform/access/ArmazemUsuarios.h"
#include "platform/access/ControleAcesso.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
const QString kTitulo = QStringLiteral("Restaurar Cópia de Segurança");
const QString kOutrosUsuarios = QStringLiteral("Existem outros usuários conectados ao Sistema\n\n"
                                               "Desconecte-os e repita o procedimento");
const QString kPrefixoSeguranca = QStringLiteral("kiro-antes-da-restauracao-");
// The row deleted after the backup.
const int kSepultura = 7;

// One desk logged in as ANA over a small database, its backup made by the
// library in a folder of its own.
struct Ambiente {
    BancoTeste banco;
    ValoresPrograma valores;
    Database db;
    std::unique_ptr<ControleAcesso> acesso;
    QTemporaryDir pasta{PastaTemporariaTestes() + QStringLiteral("/restaura-XXXXXX")};

    explicit Ambiente(const BancoTeste &b) : banco(b)
    {
        static int n = 0;
        valores.caminhoBanco = b.nome;
        valores.usuarioBanco = b.usuario;
        valores.senhaBanco = b.senha;
        b.Configura(db);
        const QString store = PastaTemporariaTestes() + QStringLiteral("/RDusers-%1.RDA").arg(++n);
        QCOMPARE(CriaAdministrador(store, QStringLiteral("ANA"), QStringLiteral("Segredo")), QString());
        acesso = std::make_unique<ControleAcesso>(AbreArmazem(store));
        acesso->ConfereUsuario(QStringLiteral("ANA"), QStringLiteral("Segredo"));
        db.SetAoConectar([](Database &d) { MarcaMesaAtiva(d, QStringLiteral("ANA")); });
        for (int i = 1; i <= 10; ++i)
            db.ExecuteImmediate(
                QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome) VALUES (%1, 2024, 'FALECIDO %1')").arg(i));
        RegistrarEntrada(db, QStringLiteral("ANA"));
        Acompanhamento acomp;
        EfetuaCopia(Banco(), Arquivo(), false, acomp);
    }

    AcessoBanco Banco() const { return {valores.caminhoBanco, valores.usuarioBanco, valores.senhaBanco}; }
    QString Arquivo() const { return pasta.filePath(QStringLiteral("kiro.gbk")); }
    int Conta(const QString &condicao)
    {
        Query q(db);
        q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM %1").arg(condicao));
        q.Open();
        return q.Fields(0).AsInteger();
    }
    void ApagaSepultura()
    {
        db.ExecuteImmediate(QStringLiteral("DELETE FROM obitos WHERE obi_codigo = %1").arg(kSepultura));
    }
    bool SepulturaExiste() { return Conta(QStringLiteral("obitos WHERE obi_codigo = %1").arg(kSepultura)) == 1; }
    QStringList CopiasDeSeguranca() const
    {
        return QDir(pasta.path()).entryList({kPrefixoSeguranca + QStringLiteral("*")}, QDir::Files);
    }
};

// Waits for the dialog's task (an examination, a restore) to end; the
// timer that follows it runs meanwhile.
void EsperaTarefa(TF_Restaura &f)
{
    QTRY_VERIFY_WITH_TIMEOUT(!f.tarefa, 180000);
}

// The file typed and examined, as the clerk does.
void Examina(TF_Restaura &f, const QString &arquivo)
{
    f.edt_Arquivo->setText(arquivo);
    QTest::mouseClick(f.btn_Examinar, Qt::LeftButton);
    QVERIFY(f.tarefa);
    QVERIFY(!f.btn_Restaurar->isEnabled());
    EsperaTarefa(f);
}

// The dialog as the main window opens it; `passos` runs once its modal
// loop does. The modal result.
int Abre(Ambiente &a, const std::function<void(TF_Restaura &)> &passos)
{
    TF_Restaura f(a.db, a.valores, *a.acesso);
    NoDialogoModal([&](QWidget *w) {
        QCOMPARE(w, static_cast<QWidget *>(&f));
        passos(f);
        // A test that stopped early leaves the window open: it closes here.
        if (f.isVisible() && !f.tarefa)
            f.close();
    });
    return f.exec();
}

QByteArray Le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Grava(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}
} // namespace

class TestRestaura : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ArmazemUsuarios::UsaCustoMinimo(true); }
    void init() { ReiniciaEncerramento(); }
    void restauraTrazDeVolta_data() { AdicionaModosBanco(); }
    void restauraTrazDeVolta();
    void arquivoRecusadoNoExame_data();
    void arquivoRecusadoNoExame();
    void nadaMudaSemRestaurar_data();
    void nadaMudaSemRestaurar();
    void fecharDuranteOExame();
    void menuAbreODialogo();
    void textoDaData();
};

// A row deleted after the backup comes back: the file is examined (its date
// and rows shown), the question names the database and the safety backup's
// folder, the restore ends with the counts and the safety backup's name,
// the desk is connected again with the login's journal row, and the safety
// backup is on the disk.
void TestRestaura::restauraTrazDeVolta()
{
    BANCO_DO_MODO(b);
    Ambiente a(b);
    const int entradasNaCopia = a.Conta(QStringLiteral("acessos WHERE ace_tipo = 'ENTRADA'"));
    a.ApagaSepultura();
    QVERIFY(!a.SepulturaExiste());
    RespostasMensagem r;
    r.Responde({Botao::Sim, Botao::Ok});
    QString gravadaEm;
    const int resultado = Abre(a, [&](TF_Restaura &f) {
        QVERIFY(MostraAtiva(&f));
        Examina(f, a.Arquivo());
        QCOMPARE(r.Quantas(), 0);
        QVERIFY(f.Examinado());
        QVERIFY(f.btn_Restaurar->isEnabled());
        gravadaEm = f.lbl_GravadaEm->text();
        QCOMPARE(f.grd_Contagens->findItems(QStringLiteral("Óbitos"), Qt::MatchExactly).size(), 1);
        const int linha = f.grd_Contagens->findItems(QStringLiteral("Óbitos"), Qt::MatchExactly)
                              .first()->row();
        QCOMPARE(f.grd_Contagens->item(linha, 1)->text(), QStringLiteral("10"));
        QTest::mouseClick(f.btn_Restaurar, Qt::LeftButton);
        QVERIFY(f.tarefa);
        QVERIFY(!a.db.Connected());
        EsperaTarefa(f);
    });
    QCOMPARE(resultado, int(QDialog::Accepted));
    QCOMPARE(gravadaEm,
             QStringLiteral("Gravada em: ") + DataDaCopia(a.Arquivo()).toString(QStringLiteral("dd/MM/yyyy HH:mm")));

    QCOMPARE(r.Quantas(), 2);
    const MensagemMostrada &pergunta = r.Mostradas().at(0);
    QCOMPARE(pergunta.icone, Icone::Pergunta);
    QCOMPARE(pergunta.titulo, kTitulo);
    QCOMPARE(pergunta.padrao, Botao::Nao);
    QVERIFY2(pergunta.texto.contains(b.nome), qPrintable(pergunta.texto));
    QVERIFY2(pergunta.texto.contains(a.pasta.path()), qPrintable(pergunta.texto));
    const QStringList seguranca = a.CopiasDeSeguranca();
    QCOMPARE(seguranca.size(), 1);
    const MensagemMostrada &fim = r.Ultima();
    QCOMPARE(fim.icone, Icone::Informacao);
    QVERIFY2(fim.texto.contains(QStringLiteral("Óbitos: 10")), qPrintable(fim.texto));
    QVERIFY2(fim.texto.contains(a.pasta.filePath(seguranca.first())), qPrintable(fim.texto));

    QVERIFY(a.db.Connected());
    QVERIFY(a.SepulturaExiste());
    QCOMPARE(a.Conta(QStringLiteral("acessos WHERE ace_tipo = 'ENTRADA'")), entradasNaCopia + 1);
    QCOMPARE(a.Conta(QStringLiteral("ativos WHERE ati_usuario = 'ANA'")), 1);
}

// A file that cannot be restored is refused at the examination with the
// service's message: Restaurar stays disabled, and nothing was replaced.
void TestRestaura::arquivoRecusadoNoExame_data()
{
    AdicionaModosBanco([] { QTest::addColumn<QString>("caso"); },
                       [](const LinhaModo &linha) {
                           linha("cortado ao meio") << QStringLiteral("cortado");
                           linha("bytes trocados") << QStringLiteral("corrompido");
                           linha("não é cópia") << QStringLiteral("texto");
                       });
}

void TestRestaura::arquivoRecusadoNoExame()
{
    QFETCH(QString, caso);
    BANCO_DO_MODO(b);
    Ambiente a(b);
    QByteArray bytes = Le(a.Arquivo());
    QVERIFY(bytes.size() > 4096);
    if (caso == QLatin1String("cortado")) {
        bytes.truncate(bytes.size() / 2);
    } else if (caso == QLatin1String("corrompido")) {
        // Past the header, into the tables' data.
        for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 512; ++i)
            bytes[i] = char(~bytes.at(i));
    } else {
        bytes = "Lista de compras\nnada aqui é uma cópia de segurança\n";
    }
    const QString ruim = a.pasta.filePath(QStringLiteral("ruim.gbk"));
    Grava(ruim, bytes);
    a.ApagaSepultura();
    RespostasMensagem r;
    Abre(a, [&](TF_Restaura &f) {
        // The window is idle again while the refusal is read.
        r.Responde(Botao::Ok, [&f] {
            QVERIFY(f.btn_Examinar->isEnabled());
            QCOMPARE(f.btn_Cancelar->text(), QStringLiteral("&Fechar"));
        });
        Examina(f, ruim);
        QVERIFY(!f.Examinado());
        QVERIFY(!f.btn_Restaurar->isEnabled());
        QCOMPARE(f.grd_Contagens->rowCount(), 0);
    });
    QCOMPARE(r.Quantas(), 1);
    QVERIFY2(r.Ultima().texto.startsWith(QStringLiteral("Este arquivo não pode ser restaurado.\n\n")),
             qPrintable(r.Ultima().texto));
    // The service's own reason follows.
    QVERIFY2(r.Ultima().texto.size() > 50, qPrintable(r.Ultima().texto));
    QCOMPARE(r.Ultima().titulo, kTitulo);
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(a.db.Connected());
    QVERIFY(!a.SepulturaExiste());
    QVERIFY(a.CopiasDeSeguranca().isEmpty());
}

// Restaurar pressed on an examined file, but another user's desk is
// connected (refused with the backup's message), or the question is
// answered No: the database stays as it was, no safety backup is made,
// and the dialog stays open with the file still examined.
void TestRestaura::nadaMudaSemRestaurar_data()
{
    AdicionaModosBanco([] { QTest::addColumn<bool>("outraMesa"); },
                       [](const LinhaModo &linha) {
                           linha("outra mesa conectada") << true;
                           linha("resposta Não") << false;
                       });
}

void TestRestaura::nadaMudaSemRestaurar()
{
    QFETCH(bool, outraMesa);
    BANCO_DO_MODO(b);
    Ambiente a(b);
    a.ApagaSepultura();
    Database outra;
    if (outraMesa) {
        b.Configura(outra);
        MarcaMesaAtiva(outra, QStringLiteral("BETO"));
    }
    RespostasMensagem r;
    r.Responde(Botao::Nao);
    Abre(a, [&](TF_Restaura &f) {
        Examina(f, a.Arquivo());
        QCOMPARE(r.Quantas(), 0);
        QTest::mouseClick(f.btn_Restaurar, Qt::LeftButton);
        QVERIFY(!f.tarefa);
        QVERIFY(f.isVisible());
        QVERIFY(f.btn_Restaurar->isEnabled());
    });
    QCOMPARE(r.Quantas(), 1);
    if (outraMesa) {
        QCOMPARE(r.Ultima().texto, kOutrosUsuarios);
        QCOMPARE(r.Ultima().titulo, kTitulo);
        QCOMPARE(r.Ultima().icone, Icone::Erro);
    } else {
        QCOMPARE(r.Ultima().icone, Icone::Pergunta);
    }
    QVERIFY(a.db.Connected());
    QVERIFY(!a.SepulturaExiste());
    QVERIFY(a.CopiasDeSeguranca().isEmpty());
}

// Esc while the examination runs asks it to stop; the window stays until
// the task has ended, then closes without a message.
void TestRestaura::fecharDuranteOExame()
{
    Ambiente a(NovoBancoEmbarcado());
    QWidget principal;
    InstalaTecladoAplicacao(&principal);
    const auto semGancho = qScopeGuard([] { RemoveTecladoAplicacao(); });
    RespostasMensagem r;
    const int resultado = Abre(a, [&](TF_Restaura &f) {
        QVERIFY(MostraAtiva(&f));
        f.edt_Arquivo->setText(a.Arquivo());
        QTest::mouseClick(f.btn_Examinar, Qt::LeftButton);
        QVERIFY(f.tarefa);
        Tecla(Qt::Key_Escape);
        QVERIFY(f.isVisible());
        QVERIFY(!f.btn_Cancelar->isEnabled());
    });
    QCOMPARE(resultado, int(QDialog::Rejected));
    QCOMPARE(r.Quantas(), 0);
    QVERIFY(a.CopiasDeSeguranca().isEmpty());
}

// The menu entry opens the dialog over the main window; Esc closes it and
// nothing is done.
void TestRestaura::menuAbreODialogo()
{
    Ambiente a(NovoBancoEmbarcado());
    TfrmPrincipal p(a.valores);
    p.DefineAcesso(a.acesso.get());
    RespostasMensagem r;
    bool aberto = false;
    NoDialogoModal([&](QWidget *w) {
        auto *f = qobject_cast<TF_Restaura *>(w);
        QVERIFY(f);
        aberto = true;
        QCOMPARE(f->parentWidget(), &p);
        QCOMPARE(f->windowTitle(), kTitulo);
        QVERIFY(!f->btn_Restaurar->isEnabled());
        QVERIFY(MostraAtiva(f));
        Tecla(Qt::Key_Escape);
        QVERIFY(!f->isVisible());
    });
    p.RestaurarCopiaSeguranca->trigger();
    QVERIFY(aberto);
    QCOMPARE(r.Quantas(), 0);
}

// The date the clerk reads: the header's, or else the file's own time,
// said to be that.
void TestRestaura::textoDaData()
{
    QTemporaryDir d(PastaTemporariaTestes() + QStringLiteral("/data-XXXXXX"));
    const QString arquivo = d.filePath(QStringLiteral("x.gbk"));
    Grava(arquivo, "x");
    const QDateTime modificado(QDate(2024, 2, 29), QTime(23, 5));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(modificado, QFileDevice::FileModificationTime));
    f.close();
    ConteudoCopia c;
    c.gravadaEm = QDateTime(QDate(2025, 1, 2), QTime(8, 30));
    QCOMPARE(TextoDataCopia(c, QFileInfo(arquivo)), QStringLiteral("02/01/2025 08:30"));
    c.gravadaEm = QDateTime();
    const QString semData = TextoDataCopia(c, QFileInfo(arquivo));
    QVERIFY2(semData.startsWith(QStringLiteral("29/02/2024 23:05 (data do arquivo")), qPrintable(semData));
}

QTEST_MAIN(TestRestaura)
#include "tst_restaura.moc"
