// One desk of the office drill (scripts/office-drill): the program's own
// start-up (the settings found where an installed desk finds them, the user
// store those settings name, the main window and its login), driven as a
// clerk would: log in, save a death record under a grave number of its own
// through the record form, then wait until the other desks are listed in
// ativos. Prints what it saw; exits 0 only when all of it held.
//
//   kiro-mesa-ensaio --usuario ADMIN --sepultura N --mesas M   (password in KIRO_ENSAIO_SENHA)
#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "app/UPrincipal.h"
#include "app/ULogin.h"
#include "app/Programa.h"
#include "base/Idioma.h"
#include "base/LugarConfiguracao.h"
#include "base/Lugares.h"
#include "data/Query.h"
#include "deaths/UCadObitos.h"
#include "platform/access/ControleAcesso.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {
QTextStream &Saida()
{
    static QTextStream s(stdout);
    return s;
}

int Falha(const QString &porque)
{
    Saida() << "FALHA: " << porque << Qt::endl;
    return 1;
}

int ContaMesas(Database &db, const QString &usuario)
{
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM ativos WHERE ati_usuario = :p_usuario"));
    q.ParamByName(QStringLiteral("p_usuario")).AsString(usuario);
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    db.Commit();
    return n;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstalaPortuguesBrasil();
    QCommandLineParser linha;
    linha.addOptions({{QStringLiteral("usuario"), QString(), QStringLiteral("nome")},
                      {QStringLiteral("sepultura"), QString(), QStringLiteral("n")},
                      {QStringLiteral("mesas"), QString(), QStringLiteral("m")}});
    linha.process(app);
    const QString usuario = linha.value(QStringLiteral("usuario"));
    const QString senha = qEnvironmentVariable("KIRO_ENSAIO_SENHA");
    const QString sepultura = linha.value(QStringLiteral("sepultura"));
    const int mesas = linha.value(QStringLiteral("mesas")).toInt();

    // As the program starts: the store, then the settings of this desk.
    const LugaresConfiguracao lugares = LugaresConfiguracao::DestaMesa();
    const LugarConfiguracao lugar = EscolheLugarConfiguracao(lugares);
    const std::unique_ptr<ControleAcesso> acesso = AbreAcessoDaMesa(lugares, lugar);
    if (!acesso)
        return Falha(QStringLiteral("o cadastro de usuários não abriu"));
    ValoresPrograma valores;
    valores.arquivoIni = lugar.leitura;
    valores.arquivoGravacao = lugar.gravacao;
    Saida() << "configuração: " << lugar.leitura << Qt::endl;

    RespostasMensagem respostas;
    // A desk that hangs (a window nobody answers) says where, and ends.
    QTimer vigia;
    vigia.setSingleShot(true);
    QObject::connect(&vigia, &QTimer::timeout, [&respostas] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                Saida() << "janela aberta: " << w->metaObject()->className() << " \"" << w->windowTitle()
                        << "\"" << Qt::endl;
        for (const MensagemMostrada &m : respostas.Mostradas())
            Saida() << "caixa: " << m.texto << Qt::endl;
        Saida() << "FALHA: a mesa parou" << Qt::endl;
        std::_Exit(2);
    });
    vigia.start(qEnvironmentVariableIntValue("KIRO_ENSAIO_ESPERA") > 0 ? qEnvironmentVariableIntValue("KIRO_ENSAIO_ESPERA") : 120000);
    TfrmPrincipal principal(valores);
    principal.DefineAcesso(acesso.get());
    bool entrou = false;
    principal.MostraLogin = [&](TfrmPrincipal &p) {
        TfrmLogin login(p.IBDatabase1, p.valores, *p.RDacesso1, &p);
        p.LigaLogin(login);
        QObject::connect(&login, &TfrmLogin::usuarioEntrou, [&] { entrou = true; });
        // Typed once the window is on screen, as a clerk would.
        QTimer digita;
        digita.setInterval(100);
        QObject::connect(&digita, &QTimer::timeout, &login, [&] {
            if (!login.isVisible())
                return;
            digita.stop();
            login.EdtUsuario->setText(usuario);
            login.EdtSenha->setText(senha);
            QTest::mouseClick(login.BtnOk, Qt::LeftButton);
        });
        digita.start();
        login.exec();
    };
    principal.show();
    QElapsedTimer relogio;
    relogio.start();
    while (!entrou && relogio.elapsed() < 30000)
        QTest::qWait(50);
    for (const MensagemMostrada &m : respostas.Mostradas())
        Saida() << "caixa: " << m.texto << Qt::endl;
    if (!entrou)
        return Falha(QStringLiteral("o login de %1 não entrou").arg(usuario));
    Saida() << "entrou: " << usuario << " em " << principal.valores.caminhoBanco << " como "
            << principal.valores.usuarioBanco << Qt::endl;

    respostas.Limpa();
    TfrmCadObitos obitos(principal.IBDatabase1, principal.valores.exercicio);
    MostraAtiva(&obitos);
    obitos.edt_Codigo->setText(sepultura);
    Tecla(Qt::Key_Tab);
    obitos.edt_Nome->setText(QStringLiteral("MESA %1 JOSÉ DA CONCEIÇÃO").arg(sepultura));
    respostas.Responde(Botao::Sim);
    QTest::mouseClick(obitos.btn_Gravar, Qt::LeftButton);
    for (const MensagemMostrada &m : respostas.Mostradas())
        Saida() << "caixa: " << m.texto.section(u'\n', 0, 0) << Qt::endl;
    if (respostas.Quantas() != 2 || !respostas.Ultima().texto.startsWith(QStringLiteral("Registro incluído com sucesso")))
        return Falha(QStringLiteral("a gravação da sepultura %1 não foi confirmada").arg(sepultura));
    Saida() << "gravou: sepultura " << sepultura << Qt::endl;
    obitos.close();

    // The other desks log in meanwhile: each sees all of them.
    int vistas = 0;
    relogio.restart();
    while ((vistas = ContaMesas(principal.IBDatabase1, usuario.toUpper())) < mesas && relogio.elapsed() < 60000)
        QTest::qWait(250);
    Saida() << "ativos: " << vistas << " mesa(s) de " << usuario.toUpper() << Qt::endl;
    if (vistas < mesas)
        return Falha(QStringLiteral("só %1 de %2 mesas em ativos").arg(vistas).arg(mesas));
    // Stays until every desk has seen all, then leaves as a clerk does.
    QTest::qWait(3000);
    return 0;
}
