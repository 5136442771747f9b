// The main window: greeting and date, start-up steps, and the exit.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "IniTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "records/Acessos.h"
#include "app/Programa.h"
#include "app/Relogio.h"
#include "app/UPrincipal.h"
#include "app/USobre.h"
#include "base/Encerramento.h"
#include "letters/UCadCartasPosse.h"
#include "reports/URelatFalecimentos.h"
#include "JanelasTeste.h"
#include "data/Query.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {
int LinhasAcessos(Database &db, const QString &tipo)
{
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM acessos WHERE ace_tipo = :t"));
    q.ParamByName(QStringLiteral("t")).AsString(tipo);
    q.Open();
    return q.Fields(0).AsInteger();
}

// Stands in for the desktop's mail program and browser.
class AbreEndereco : public QObject {
    Q_OBJECT
public:
    QList<QUrl> enderecos;
public slots:
    void Abre(const QUrl &u) { enderecos << u; }
};

// Every journal row written from now on notes the attachment it came
// through, so a test can tell a reopened connection from the first one.
void AnotaConexaoDoDiario(const BancoTeste &b)
{
    Database db;
    b.Configura(db);
    db.ExecuteImmediate(QStringLiteral("CREATE TABLE teste_conexao (conexao BIGINT)"));
    db.ExecuteImmediate(QStringLiteral("CREATE TRIGGER teste_conexao_acessos FOR acessos "
                                       "AFTER INSERT AS BEGIN "
                                       "INSERT INTO teste_conexao VALUES (CURRENT_CONNECTION); "
                                       "END"));
}

qint64 ConexaoAtual(Database &db)
{
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT CURRENT_CONNECTION FROM rdb$database"));
    q.Open();
    return q.Fields(0).AsLargeInt();
}

ValoresPrograma Valores(const QString &ini)
{
    ValoresPrograma v;
    v.arquivoIni = ini;
    return v;
}
} // namespace

class TestPrincipal : public QObject {
    Q_OBJECT
private slots:
    void init() { ReiniciaEncerramento(); }
    void saudacao_data();
    void saudacao();
    void textoData();
    void sobreMostraDataDoExecutavel();
    void sobreMostraVersaoEBanco_data();
    void sobreMostraVersaoEBanco();
    void inicioSemConfiguracao_data();
    void inicioSemConfiguracao();
    void inicioConectaEMostraLogin();
    void inicioComBancoInexistente();
    void menuEBarraDeFerramentas();
    void cartasDePosseAbremOFormulario();
    void falecimentosAbreODialogo();
    void dicasNoPainelZero();
    void contatosAbremUmaVezPorCliqueEsquerdo();
    void chamadaPorOutraCopiaVemAFrente();
    void saidaSimGravaUmaLinha();
    void saidaNaoPelaJanelaNadaGrava();
    void saidaComBancoForaDoArMostraEEncerra();
    void diarioNumeraAPartirDeUm();
    void sinalEncerraSemPergunta_data();
    void sinalEncerraSemPergunta();
    void iconeDoPrograma();
};

void TestPrincipal::saudacao_data()
{
    QTest::addColumn<QTime>("hora");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("05:59:59") << QTime(5, 59, 59) << "Boa Noite";
    QTest::newRow("06:00:00") << QTime(6, 0) << "Bom Dia";
    QTest::newRow("11:59:59.999") << QTime(11, 59, 59, 999) << "Bom Dia";
    QTest::newRow("12:00:00") << QTime(12, 0) << "Boa Tarde";
    QTest::newRow("18:00:00") << QTime(18, 0) << "Boa Tarde";
    QTest::newRow("18:00:00.001") << QTime(18, 0, 0, 1) << "Boa Noite";
    QTest::newRow("23:59:59") << QTime(23, 59, 59) << "Boa Noite";
    QTest::newRow("00:00:00") << QTime(0, 0) << "Boa Noite";
}

void TestPrincipal::saudacao()
{
    QFETCH(QTime, hora);
    QFETCH(QString, esperada);
    QCOMPARE(Saudacao(hora), esperada);
}

void TestPrincipal::textoData()
{
    // Brazilian names whatever the desk's locale.
    QLocale::setDefault(QLocale(QLocale::English));
    QCOMPARE(TextoDataSaudacao(QDateTime(QDate(2026, 3, 5), QTime(14, 5, 9))),
             QStringLiteral(" quinta-feira, 05 de março de 2026 - Boa Tarde"));
    QCOMPARE(TextoData(QDate(2027, 1, 3)), QStringLiteral(" domingo, 03 de janeiro de 2027"));
    QCOMPARE(TextoHora(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
}

void TestPrincipal::sobreMostraDataDoExecutavel()
{
    const QString arq = PastaTemporariaTestes() + QStringLiteral("/kiro-exe");
    QFile f(arq);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.flush();
    f.setFileTime(QDateTime(QDate(2026, 7, 1), QTime(8, 30, 15)), QFileDevice::FileModificationTime);
    f.close();
    TfrmSobre s;
    s.DefineExecutavel(arq);
    s.FormShow();
    QCOMPARE(s.RxLblAtualizacao->text(), QStringLiteral("Última Atualização: 01/07/2026 08:30:15"));
}

// The About window, opened from the menu: the version the build gave the
// program and the database the settings point at, the whole path in the
// hint however long.
void TestPrincipal::sobreMostraVersaoEBanco_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("embarcado") << "/srv/kiro/kiro.fdb" << "Banco de dados: /srv/kiro/kiro.fdb";
    QTest::newRow("servidor") << "servidor:/dados/kiro.fdb" << "Banco de dados: servidor:/dados/kiro.fdb";
    const QString longo = QStringLiteral("/home/cemiterio/") + QString(20, u'x') + QStringLiteral("/")
                          + QString(20, u'y') + QStringLiteral("/registro-de-sepultamentos.fdb");
    QTest::newRow("caminho longo") << longo << QStringLiteral("Banco de dados: ") + longo;
    QTest::newRow("nenhum") << "" << "Banco de dados: não configurado";
}

void TestPrincipal::sobreMostraVersaoEBanco()
{
    QFETCH(QString, banco);
    QFETCH(QString, esperado);
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    p.valores.caminhoBanco = banco;
    QString versao, mostrado, dica;
    bool cabe = false;
    NoDialogoModal([&](QWidget *w) {
        auto *s = qobject_cast<TfrmSobre *>(w);
        QVERIFY(s);
        versao = s->LblVersao->text();
        mostrado = s->LblBanco->text();
        dica = s->LblBanco->toolTip();
        cabe = s->LblBanco->fontMetrics().horizontalAdvance(mostrado) <= s->LblBanco->width();
        QTest::mouseClick(s->BitBtn1, Qt::LeftButton);
    });
    p.Sobre->trigger();
    QCOMPARE(versao, QStringLiteral("Versão " KIRO_VERSAO));
    QCOMPARE(dica, esperado);
    QVERIFY2(cabe, qPrintable(mostrado));
    // Shortened in the middle when it must be: the start and the file stay.
    if (mostrado != esperado) {
        QVERIFY(mostrado.startsWith(QStringLiteral("Banco de dados: /home")));
        QVERIFY(mostrado.endsWith(QStringLiteral("sepultamentos.fdb")));
    }
}

void TestPrincipal::inicioSemConfiguracao_data()
{
    QTest::addColumn<bool>("arquivo");
    QTest::addColumn<bool>("senha");
    QTest::newRow("sem arquivo") << false << true;
    QTest::newRow("sem senha") << true << false;
}

// Missing settings: the message, no connection, and the login still shown.
void TestPrincipal::inicioSemConfiguracao()
{
    QFETCH(bool, arquivo);
    QFETCH(bool, senha);
    const BancoTeste b = NovoBancoEmbarcado();
    const QString ini = arquivo ? EscreveIniTeste(b, true, true, senha) : CaminhoIniTeste();
    RespostasMensagem r;
    TfrmPrincipal p(Valores(ini));
    int logins = 0;
    p.MostraLogin = [&](TfrmPrincipal &) { ++logins; };
    p.FormShow();
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Configure o acesso ao Banco de Dados clicando em 'Opções'"));
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Necrovia"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(!p.IBDatabase1.Connected());
    QCOMPARE(logins, 1);
    QCOMPARE(p.valores.codigoEmpresa, 1);
    QVERIFY(!p.StatusPanel[3]->text().isEmpty());
}

void TestPrincipal::inicioConectaEMostraLogin()
{
    const BancoTeste b = NovoBancoEmbarcado();
    RespostasMensagem r;
    TfrmPrincipal p(Valores(EscreveIniTeste(b)));
    bool conectadoNoLogin = false;
    p.MostraLogin = [&](TfrmPrincipal &j) { conectadoNoLogin = j.IBDatabase1.Connected(); };
    p.resize(1000, 800);
    p.FormShow();
    QCOMPARE(r.Quantas(), 0);
    QVERIFY(conectadoNoLogin);
    QCOMPARE(p.valores.caminhoBanco, b.nome);
    QCOMPARE(p.valores.usuarioBanco, b.usuario);
    // The logo is centred in the client area.
    const QRect area = p.areaCliente->rect();
    QCOMPARE(p.logotipo->x(), area.width() / 2 - 337 / 2);
    QCOMPARE(p.logotipo->y(), area.height() / 2 - 359 / 2);
}

void TestPrincipal::inicioComBancoInexistente()
{
    BancoTeste b = NovoBancoEmbarcado();
    b.nome = PastaTemporariaTestes() + QStringLiteral("/nao-existe.fdb");
    RespostasMensagem r;
    TfrmPrincipal p(Valores(EscreveIniTeste(b)));
    int logins = 0;
    p.MostraLogin = [&](TfrmPrincipal &) { ++logins; };
    p.FormShow();
    QCOMPARE(r.Quantas(), 1);
    QVERIFY(r.Ultima().texto.startsWith(
        QStringLiteral("Não foi possível conectar ao banco de dados.\n\nOcorreu o seguinte erro:\n")));
    QVERIFY(r.Ultima().texto.size() > 70);
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Erro na conexão"));
    QCOMPARE(logins, 1);
}

void TestPrincipal::menuEBarraDeFerramentas()
{
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    QCOMPARE(p.Obitos->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(p.Sair->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(TfrmPrincipal::ItemDeMenu(p.Obitos), QStringLiteral("Obitos1"));
    QCOMPARE(TfrmPrincipal::ItemDeMenu(p.Configuraes1->menuAction()), QStringLiteral("Configuraes1"));
    QCOMPARE(p.Obitos->statusTip(), QStringLiteral("Cadastro de Óbitos"));
    // The first two buttons follow their item; Sair is always enabled.
    p.Obitos->setEnabled(false);
    p.Sair->setEnabled(false);
    QVERIFY(!p.RDSpeedButton1->isEnabled());
    QVERIFY(p.RDSpeedButton2->isEnabled());
    QVERIFY(p.RDSpeedButton3->isEnabled());
    // "Óbitos" with its accent; B is the key, as no keyboard types Alt+Ó.
    QCOMPARE(p.Obitos->text(), QStringLiteral("Ó&bitos"));
    QCOMPARE(p.RDSpeedButton1->text(), QStringLiteral("Ó&bitos"));
    QCOMPARE(p.RDSpeedButton1->shortcut(), QKeySequence(QStringLiteral("Alt+B")));
    QCOMPARE(p.RDSpeedButton3->toolTip(), QStringLiteral("Sair do Sistema"));
    // Speed buttons never hold the focus: Enter presses a focused button,
    // and a stray one after login must not open a form.
    for (QToolButton *b : {p.RDSpeedButton1, p.RDSpeedButton2, p.RDSpeedButton3})
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
}

// The menu item and the toolbar button open the possession-letter form,
// modal over the main window.
void TestPrincipal::cartasDePosseAbremOFormulario()
{
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    int abertos = 0;
    const auto fecha = [&abertos, &p](QWidget *w) {
        auto *f = qobject_cast<TfrmCadCartasPosse *>(w);
        QVERIFY(f);
        QCOMPARE(f->parentWidget(), &p);
        ++abertos;
        QTest::mouseClick(f->btn_Fechar, Qt::LeftButton);
    };
    NoDialogoModal(fecha);
    p.CartasPosse->trigger();
    NoDialogoModal(fecha);
    p.RDSpeedButton2->click();
    QCOMPARE(abertos, 2);
    QCOMPARE(TfrmPrincipal::ItemDeMenu(p.CartasPosse), QStringLiteral("CartadePosse1"));
}

// "Falecimentos" opens the deaths report's dialog, modal over the main
// window; Fechar closes it.
void TestPrincipal::falecimentosAbreODialogo()
{
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    bool aberto = false;
    NoDialogoModal([&aberto, &p](QWidget *w) {
        auto *f = qobject_cast<TfrmRelatFalecimentos *>(w);
        QVERIFY(f);
        QCOMPARE(f->parentWidget(), &p);
        aberto = true;
        QTest::mouseClick(f->BtnFechar, Qt::LeftButton);
    });
    p.RelatFalecimentos->trigger();
    QVERIFY(aberto);
    QCOMPARE(TfrmPrincipal::ItemDeMenu(p.RelatFalecimentos), QStringLiteral("LivrodeRegistros1"));
}

// Panel 0 shows the hint of what the pointer is over: a menu-bar entry (as
// the bar reports it), and a control with a hint in a dialog over the main
// window (the hint as Qt hands it up from the control).
void TestPrincipal::dicasNoPainelZero()
{
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    emit p.MainMenu1->hovered(p.Configuraes1->menuAction());
    QCOMPARE(p.StatusPanel[0]->text(), QStringLiteral(" Empresa"));
    // An item of an open menu, whose hint Qt sends to the menu bar.
    QStatusTipEvent item(p.Obitos->statusTip());
    QApplication::sendEvent(p.MainMenu1, &item);
    QCOMPARE(p.StatusPanel[0]->text(), QStringLiteral(" Cadastro de Óbitos"));
    // Panel 0 only: the status bar shows no message over its panels.
    QVERIFY(p.statusBar()->currentMessage().isEmpty());

    QDialog d(&p);
    auto *campo = new QLineEdit(&d);
    campo->setStatusTip(QStringLiteral("Razão Social"));
    QStatusTipEvent dica(campo->statusTip());
    QApplication::sendEvent(campo, &dica);
    QCOMPARE(p.StatusPanel[0]->text(), QStringLiteral(" Razão Social"));
    // Leaving the control clears it.
    QStatusTipEvent vazia{QString()};
    QApplication::sendEvent(campo, &vazia);
    QCOMPARE(p.StatusPanel[0]->text(), QStringLiteral(" "));
}

// The e-mail and web labels: one left click opens the mail program or the
// browser once; a right or middle click opens nothing.
void TestPrincipal::contatosAbremUmaVezPorCliqueEsquerdo()
{
    RespostasMensagem r;
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    p.MostraLogin = [](TfrmPrincipal &) {};
    AbreEndereco abertos;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &abertos, "Abre");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &abertos, "Abre");
    const auto fim = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    });
    QVERIFY(MostraAtiva(&p));
    QCOMPARE(p.LblEmail->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(p.LblSite->cursor().shape(), Qt::PointingHandCursor);

    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(p.LblEmail, b);
        QTest::mouseClick(p.LblSite, b);
    }
    QCOMPARE(abertos.enderecos, QList<QUrl>());
    QTest::mouseClick(p.LblEmail, Qt::LeftButton);
    QCOMPARE(abertos.enderecos, QList<QUrl>{QUrl(QStringLiteral("mailto:suporte@kiro.example"))});
    QTest::mouseClick(p.LblSite, Qt::LeftButton);
    QCOMPARE(abertos.enderecos.size(), 2);
    QCOMPARE(abertos.enderecos.last(), QUrl(QStringLiteral("http://www.kiro.example")));
}

// A second start calls the running copy: minimised, it comes back maximised
// and active.
void TestPrincipal::chamadaPorOutraCopiaVemAFrente()
{
    TfrmPrincipal p(Valores(CaminhoIniTeste()));
    RespostasMensagem r;
    p.MostraLogin = [](TfrmPrincipal &) {};
    p.showMinimized();
    QTRY_VERIFY(p.isMinimized());
    QWidget outra;
    outra.show();
    outra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&outra));
    p.TrazParaFrente();
    QTRY_VERIFY(p.isActiveWindow());
    QVERIFY(!p.isMinimized());
    QVERIFY(p.isMaximized());
}

void TestPrincipal::saidaSimGravaUmaLinha()
{
    const BancoTeste b = NovoBancoEmbarcado();
    AnotaConexaoDoDiario(b);
    RespostasMensagem r;
    TfrmPrincipal p(Valores(EscreveIniTeste(b)));
    p.FormShow();
    p.MostraUsuario(QStringLiteral("ANA"));
    const qint64 primeira = ConexaoAtual(p.IBDatabase1);
    Query aberta(p.IBDatabase1);
    aberta.SetSQL(QStringLiteral("SELECT * FROM empresa"));
    aberta.Open();
    r.Responde(Botao::Sim);
    p.Sair->trigger();
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, QStringLiteral("Deseja realmente sair do sistema?"));
    QCOMPARE(r.Ultima().icone, Icone::Pergunta);
    QVERIFY(AplicacaoEncerrando());
    QVERIFY(!aberta.Active());
    QVERIFY(!p.IBDatabase1.Connected());
    Database outra;
    b.Configura(outra);
    QCOMPARE(LinhasAcessos(outra, QStringLiteral("SAIDA")), 1);
    // The connection was closed before the row was written: the row came
    // through another attachment than the one the window had.
    Query conexao(outra);
    conexao.SetSQL(QStringLiteral("SELECT conexao FROM teste_conexao"));
    conexao.Open();
    QCOMPARE(conexao.RecordCount(), 1);
    QVERIFY(conexao.Fields(0).AsLargeInt() != primeira);
    Query q(outra);
    q.SetSQL(QStringLiteral("SELECT ace_usuario FROM acessos"));
    q.Open();
    QCOMPARE(q.Fields(0).AsString(), QStringLiteral("ANA"));
    // The close that follows the end asks nothing again.
    QCloseEvent fecha;
    QApplication::sendEvent(&p, &fecha);
    QVERIFY(fecha.isAccepted());
    QCOMPARE(r.Quantas(), 1);
}

void TestPrincipal::saidaNaoPelaJanelaNadaGrava()
{
    const BancoTeste b = NovoBancoEmbarcado();
    RespostasMensagem r;
    TfrmPrincipal p(Valores(EscreveIniTeste(b)));
    p.FormShow();
    p.show();
    r.Responde(Botao::Nao);
    QVERIFY(!p.close());
    QVERIFY(p.isVisible());
    QCOMPARE(r.Quantas(), 1);
    QVERIFY(!AplicacaoEncerrando());
    QCOMPARE(LinhasAcessos(p.IBDatabase1, QStringLiteral("SAIDA")), 0);
}

// The journal row cannot be written: the clerk is told and the program
// still ends.
void TestPrincipal::saidaComBancoForaDoArMostraEEncerra()
{
    const BancoTeste b = NovoBancoEmbarcado();
    RespostasMensagem r;
    TfrmPrincipal p(Valores(EscreveIniTeste(b)));
    p.FormShow();
    QVERIFY(p.IBDatabase1.Connected());
    p.IBDatabase1.SetDatabaseName(PastaTemporariaTestes() + QStringLiteral("/sumiu.fdb"));
    r.Responde(Botao::Sim);
    p.Sair->trigger();
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Ultima().titulo, QStringLiteral("Necrovia"));
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QVERIFY(r.Ultima().texto.startsWith(QStringLiteral("Não foi possível concluir a operação.\n\n")));
    QVERIFY(AplicacaoEncerrando());
}

void TestPrincipal::diarioNumeraAPartirDeUm()
{
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    const QDateTime momento(QDate(2026, 12, 31), QTime(23, 59, 30));
    RegistrarAcesso(db, QStringLiteral("ANA"), TipoAcesso::Entrada, momento);
    RegistrarAcesso(db, QStringLiteral("ANA"), TipoAcesso::Saida, momento);
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT * FROM acessos ORDER BY ace_seq"));
    q.Open();
    QCOMPARE(q.RecordCount(), 2);
    QCOMPARE(q.Fields(0).AsInteger(), 1);
    QCOMPARE(q.Fields(2).AsDate(), momento.date());
    QCOMPARE(q.Fields(3).AsTime(), momento.time());
    QCOMPARE(q.Fields(4).AsString(), QStringLiteral("ENTRADA"));
    q.Next();
    QCOMPARE(q.Fields(0).AsInteger(), 2);
    QCOMPARE(q.Fields(4).AsString(), QStringLiteral("SAIDA"));
}

void TestPrincipal::sinalEncerraSemPergunta_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<int>("saidas");
    // Before a login nobody entered: no exit row, as when the login is
    // cancelled.
    QTest::newRow("antes do login") << QString() << 0;
    QTest::newRow("com usuario") << QStringLiteral("ANA") << 1;
}

// SIGTERM or SIGINT (tests/app/tst_sinais sends the real ones to a running
// program): the end of a close answered with Yes, without the question, and
// the half-done work of a handler caught in a modal loop is not committed.
void TestPrincipal::sinalEncerraSemPergunta()
{
    QFETCH(QString, usuario);
    QFETCH(int, saidas);
    const BancoTeste b = NovoBancoEmbarcado();
    AnotaConexaoDoDiario(b);
    RespostasMensagem r;
    TfrmPrincipal p(Valores(EscreveIniTeste(b)));
    p.FormShow();
    if (!usuario.isEmpty())
        p.MostraUsuario(usuario);
    const qint64 primeira = ConexaoAtual(p.IBDatabase1);
    Query metade(p.IBDatabase1);
    metade.SetSQL(QStringLiteral("INSERT INTO carta_posse (cpo_codigo) VALUES (1)"));
    metade.ExecSQL();

    p.EncerraPorSinal();
    QCOMPARE(r.Quantas(), 0);
    QVERIFY(AplicacaoEncerrando());
    QVERIFY(!p.IBDatabase1.Connected());
    Database outra;
    b.Configura(outra);
    QCOMPARE(LinhasAcessos(outra, QStringLiteral("SAIDA")), saidas);
    Query carta(outra);
    carta.SetSQL(QStringLiteral("SELECT COUNT(*) FROM carta_posse"));
    carta.Open();
    QCOMPARE(carta.Fields(0).AsInteger(), 0);
    if (saidas > 0) {
        Query conexao(outra);
        conexao.SetSQL(QStringLiteral("SELECT conexao FROM teste_conexao"));
        conexao.Open();
        QVERIFY(conexao.Fields(0).AsLargeInt() != primeira);
    }
    // The close that follows the end asks nothing.
    QCloseEvent fecha;
    QApplication::sendEvent(&p, &fecha);
    QVERIFY(fecha.isAccepted());
    QCOMPARE(r.Quantas(), 0);
}

// The icon every window carries is the program's own, drawn in each size
// (the files come built in: a missing one would leave a blank icon).
void TestPrincipal::iconeDoPrograma()
{
    const QIcon icone = IconePrograma();
    QList<QSize> lados;
    for (int lado : {16, 32, 48, 64, 128, 256})
        lados << QSize(lado, lado);
    QCOMPARE(icone.availableSizes(), lados);
    for (const QSize &lado : lados)
        QCOMPARE(icone.pixmap(lado).size(), lado);
    // The grey of the main window behind the white cross.
    QCOMPARE(icone.pixmap(QSize(256, 256)).toImage().pixelColor(40, 128), QColor(137, 137, 137));
}

QTEST_MAIN(TestPrincipal)
#include "tst_principal.moc"
