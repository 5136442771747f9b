// The login over a real main window, database and user store.
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "IniTeste.h"
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "app/ULogin.h"
#include "app/UPrincipal.h"
#include "base/Encerramento.h"
#include "base/Exibicao.h"
#include "data/Query.h"
#include "AbreArmazem.h"
#include "platform/access/ArmazemUsuarios.h"
#include "platform/access/ControleAcesso.h"

#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
struct Ambiente {
    BancoTeste banco = NovoBancoEmbarcado();
    QString store = PastaTemporariaTestes() + QStringLiteral("/RDusers-%1.RDA").arg(qrand());
    std::unique_ptr<ControleAcesso> acesso;
    std::unique_ptr<TfrmPrincipal> principal;

    static int qrand()
    {
        static int n = 0;
        return ++n;
    }

    explicit Ambiente(bool comEmpresa = true)
    {
        // Set in mixed case; the login field types capitals and still gets in.
        QCOMPARE(CriaAdministrador(store, QStringLiteral("ANA"), QStringLiteral("Segredo")), QString());
        acesso = std::make_unique<ControleAcesso>(AbreArmazem(store));
        ValoresPrograma v;
        v.arquivoIni = EscreveIniTeste(banco);
        principal = std::make_unique<TfrmPrincipal>(v);
        principal->DefineAcesso(acesso.get());
        principal->FormShow();
        if (comEmpresa)
            principal->IBDatabase1.ExecuteImmediate(QStringLiteral(
                "INSERT INTO empresa VALUES (1, 'PREFEITURA DE ITU', 'R', '', '', 'ITU', 'SP', '', '', '', '')"));
    }

    QStringList Diario()
    {
        Query q(principal->IBDatabase1);
        q.SetSQL(QStringLiteral("SELECT ace_seq, ace_usuario, ace_data, ace_tipo FROM acessos ORDER BY ace_seq"));
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3 %4").arg(TextoExibicao(q.Fields(0).AsVariant()), TextoExibicao(q.Fields(1).AsVariant()),
                                                  TextoExibicao(q.Fields(2).AsVariant()), TextoExibicao(q.Fields(3).AsVariant()));
        return r;
    }
};

// The login as the main window opens it: over it, with its connection,
// values and access control, and its reports taken in.
struct Login : TfrmLogin {
    explicit Login(Ambiente &a)
        : TfrmLogin(a.principal->IBDatabase1, a.principal->valores, *a.acesso, a.principal.get())
    {
        a.principal->LigaLogin(*this);
    }
};
} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ArmazemUsuarios::UsaCustoMinimo(true); }
    void init() { ReiniciaEncerramento(); }
    void camposVazios_data();
    void camposVazios();
    void recusadoSemLimite();
    void recusadoEsvaziaSenha();
    void entradaGravaUmaLinha();
    void enterNaSenhaEntra();
    void outraJanelaNaoEntra();
    void escEncerraSemLinha();
    void enterNoBotaoPressiona_data();
    void enterNoBotaoPressiona();
    void semEmpresaAbreCadastroEEncerra();
    void semEmpresaCadastrada();
};

void TestLogin::camposVazios_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sem nome") << "" << "X" << "Informe o Nome do Usuário" << "EdtUsuario";
    QTest::newRow("sem senha") << "ANA" << "" << "Informe a Senha de Acesso" << "EdtSenha";
}

void TestLogin::camposVazios()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    Ambiente a;
    Login l(a);
    QVERIFY(MostraAtiva(&l));
    l.EdtUsuario->setText(usuario);
    l.EdtSenha->setText(senha);
    RespostasMensagem r;
    QTest::mouseClick(l.BtnOk, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(r.Ultima().texto, mensagem);
    QCOMPARE(r.Ultima().icone, Icone::Erro);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QVERIFY(a.Diario().isEmpty());
}

void TestLogin::recusadoSemLimite()
{
    Ambiente a;
    Login l(a);
    QVERIFY(MostraAtiva(&l));
    RespostasMensagem r;
    for (int i = 0; i < 5; ++i) {
        l.EdtUsuario->setText(QStringLiteral("ANA"));
        l.EdtSenha->setText(QStringLiteral("ERRADA"));
        l.BtnOkClick();
        QCOMPARE(r.Ultima().texto, QStringLiteral("Acesso Negado !\n\nUsuário/Senha inválidos"));
        QCOMPARE(r.Ultima().titulo, QStringLiteral("Controle de Acesso"));
        QCOMPARE(QApplication::focusWidget(), l.EdtSenha);
    }
    QVERIFY(l.isVisible());
    QVERIFY(a.Diario().isEmpty());
    l.EdtSenha->setText(QStringLiteral("SEGREDO"));
    l.BtnOkClick();
    QCOMPARE(a.Diario().size(), 1);
}

// A refused password is not left in its box for the next try: the box is
// empty and has the focus, the name stays, and typing the right password
// then enters.
void TestLogin::recusadoEsvaziaSenha()
{
    Ambiente a;
    Login l(a);
    QVERIFY(MostraAtiva(&l));
    RespostasMensagem r;
    QTest::keyClicks(l.EdtUsuario, QStringLiteral("ana"));
    l.EdtSenha->setFocus();
    QTest::keyClicks(l.EdtSenha, QStringLiteral("errada"));
    QTest::mouseClick(l.BtnOk, Qt::LeftButton);
    QCOMPARE(r.Quantas(), 1);
    QCOMPARE(l.EdtSenha->text(), QString());
    QCOMPARE(l.EdtUsuario->text(), QStringLiteral("ANA"));
    QCOMPARE(QApplication::focusWidget(), l.EdtSenha);
    QVERIFY(a.Diario().isEmpty());
    QTest::keyClicks(l.EdtSenha, QStringLiteral("segredo"));
    QTest::mouseClick(l.BtnOk, Qt::LeftButton);
    QCOMPARE(a.Diario().size(), 1);
}

void TestLogin::entradaGravaUmaLinha()
{
    Ambiente a;
    Login l(a);
    QVERIFY(MostraAtiva(&l));
    l.EdtUsuario->setFocus();
    Digita(QStringLiteral("  ana "));   // typed in lower case with blanks around
    l.EdtSenha->setText(QStringLiteral("SEGREDO"));
    RespostasMensagem r;
    const QDate hoje = QDate::currentDate();
    const QTime antes = QTime::currentTime();
    QTest::mouseClick(l.BtnOk, Qt::LeftButton);
    const QTime depois = QTime::currentTime();
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(a.Diario(), QStringList{QStringLiteral("1 ANA %1 ENTRADA").arg(hoje.toString(QStringLiteral("dd/MM/yyyy")))});
    {
        // The desk's clock at the click, to the stored precision.
        Query h(a.principal->IBDatabase1);
        h.SetSQL(QStringLiteral("SELECT ace_hora FROM acessos"));
        h.Open();
        const QTime hora = h.Fields(0).AsTime();
        QVERIFY2(hora >= antes.addMSecs(-1) && hora <= depois,
                 qPrintable(hora.toString(QStringLiteral("HH:mm:ss.zzz"))));
    }
    QVERIFY(!l.isVisible());
    QCOMPARE(l.result(), -1);
    QCOMPARE(a.principal->StatusPanel[1]->text(), QStringLiteral("Usuário: ANA"));
    QCOMPARE(a.principal->windowTitle(), QStringLiteral("KIRO - Sistema Necrovia - PREFEITURA DE ITU"));
    QCOMPARE(a.principal->valores.exercicio, hoje.year());
    // The working year shows beside the user.
    QCOMPARE(a.principal->StatusExercicio->text(), QStringLiteral("Exercício: %1").arg(hoje.year()));
    // The desk now shows among the connected users.
    Database outra;
    a.banco.Configura(outra);
    Query q(outra);
    q.SetSQL(QStringLiteral("SELECT ati_usuario FROM ativos"));
    q.Open();
    QCOMPARE(q.Fields(0).AsString(), QStringLiteral("ANA"));
}

// Name, Enter, password, Enter: leaving the password field logs in.
void TestLogin::enterNaSenhaEntra()
{
    Ambiente a;
    Login l(a);
    QVERIFY(MostraAtiva(&l));
    l.FormActivate();
    QCOMPARE(QApplication::focusWidget(), l.EdtUsuario);
    RespostasMensagem r;
    Digita(QStringLiteral("ana"));
    Tecla(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), l.EdtSenha);
    QCOMPARE(l.PnlAutenticacao->palette().color(QPalette::Window), QColor(253, 255, 255));
    Digita(QStringLiteral("segredo"));
    Tecla(Qt::Key_Return);
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(a.Diario().size(), 1);
}

// With both fields filled, another window becoming active (the options
// dialog, another program) is not leaving the password field.
void TestLogin::outraJanelaNaoEntra()
{
    Ambiente a;
    Login l(a);
    QVERIFY(MostraAtiva(&l));
    l.EdtUsuario->setText(QStringLiteral("ANA"));
    l.EdtSenha->setFocus();
    l.EdtSenha->setText(QStringLiteral("SEGREDO"));
    RespostasMensagem r;
    // Another program takes over and the clerk comes back (Alt+Tab): no
    // activation within the program, so the focus stays in the password.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(MostraAtiva(&l));
    QCOMPARE(QApplication::focusWidget(), l.EdtSenha);
    QCOMPARE(a.Diario().size(), 0);
    {
        QDialog outra(&l);
        QVERIFY(MostraAtiva(&outra));
    }
    QVERIFY(MostraAtiva(&l));
    QCOMPARE(r.Quantas(), 0);
    QCOMPARE(a.Diario().size(), 0);
    QVERIFY(l.isVisible());
    // Active again, the dialog puts the focus on the name, as when it opened.
    QTRY_COMPARE(QApplication::focusWidget(), l.EdtUsuario);
    // Moving on from the password inside the dialog still logs in.
    l.EdtSenha->setFocus();
    Tecla(Qt::Key_Tab);
    QCOMPARE(a.Diario().size(), 1);
}

void TestLogin::escEncerraSemLinha()
{
    Ambiente a;
    Login l(a);
    QVERIFY(MostraAtiva(&l));
    RespostasMensagem r;
    l.EdtUsuario->setFocus();
    Tecla(Qt::Key_Escape);
    QVERIFY(AplicacaoEncerrando());
    QVERIFY(!l.isVisible());
    QCOMPARE(r.Quantas(), 0);
    QVERIFY(a.Diario().isEmpty());
}

void TestLogin::enterNoBotaoPressiona_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<int>("tecla");
    QTest::newRow("Ok, Enter") << "BtnOk" << int(Qt::Key_Return);
    QTest::newRow("Ok, Enter do teclado numérico") << "BtnOk" << int(Qt::Key_Enter);
    QTest::newRow("Cancelar, Enter") << "BtnCancelar" << int(Qt::Key_Return);
}

// Enter on a focused button presses it, as a click would: "Ok" with the
// fields empty asks for the name, "Cancelar" ends the program.
void TestLogin::enterNoBotaoPressiona()
{
    QFETCH(QString, botao);
    QFETCH(int, tecla);
    Ambiente a;
    Login l(a);
    QVERIFY(MostraAtiva(&l));
    RespostasMensagem r;
    l.findChild<QPushButton *>(botao)->setFocus();
    Tecla(Qt::Key(tecla));
    if (botao == QLatin1String("BtnOk")) {
        QCOMPARE(r.Quantas(), 1);
        QCOMPARE(r.Ultima().texto, QStringLiteral("Informe o Nome do Usuário"));
        QVERIFY(!AplicacaoEncerrando());
    } else {
        QCOMPARE(r.Quantas(), 0);
        QVERIFY(AplicacaoEncerrando());
        QVERIFY(!l.isVisible());
    }
    QVERIFY(a.Diario().isEmpty());
}

void TestLogin::semEmpresaAbreCadastroEEncerra()
{
    Ambiente a(false);
    Login l(a);
    int aberturas = 0;
    l.AbreCadastroEmpresa = [&] { ++aberturas; };
    RespostasMensagem r;
    l.EdtUsuario->setText(QStringLiteral("ANA"));
    l.EdtSenha->setText(QStringLiteral("SEGREDO"));
    l.BtnOkClick();
    QCOMPARE(aberturas, 1);
    QCOMPARE(r.Quantas(), 2);
    QCOMPARE(r.Mostradas()[0].texto, QStringLiteral("Não há nenhuma empresa cadastrada. Efetue seu cadastro."));
    QCOMPARE(r.Mostradas()[1].texto, QStringLiteral("Não há nenhuma empresa cadastrada. O sistema será finalizado."));
    // A note to the clerk, not a failure.
    QCOMPARE(r.Mostradas()[0].icone, Icone::Informacao);
    QCOMPARE(r.Mostradas()[1].icone, Icone::Informacao);
    QVERIFY(AplicacaoEncerrando());
    QCOMPARE(a.principal->windowTitle(), QStringLiteral("KIRO - Sistema Necrovia"));
}

void TestLogin::semEmpresaCadastrada()
{
    Ambiente a(false);
    Login l(a);
    l.AbreCadastroEmpresa = [&] {
        a.principal->IBDatabase1.ExecuteImmediate(QStringLiteral(
            "INSERT INTO empresa VALUES (1, 'NOVA', 'R', '', '', 'C', 'SP', '', '', '', '')"));
    };
    RespostasMensagem r;
    l.EdtUsuario->setText(QStringLiteral("ANA"));
    l.EdtSenha->setText(QStringLiteral("SEGREDO"));
    l.BtnOkClick();
    QCOMPARE(r.Quantas(), 1);
    QVERIFY(!AplicacaoEncerrando());
    QCOMPARE(a.principal->windowTitle(), QStringLiteral("KIRO - Sistema Necrovia - NOVA"));
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
