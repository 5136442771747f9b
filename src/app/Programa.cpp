#include "app/Programa.h"

#include "app/ULogin.h"
#include "app/UPrincipal.h"
#include "base/LugarConfiguracao.h"
#include "base/Lugares.h"
#include "common/Guarda.h"
#include "base/Idioma.h"
#include "base/Sinais.h"
#include "platform/access/ArmazemUsuarios.h"
#include "platform/access/ControleAcesso.h"
#include "platform/access/InstanciaUnica.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <memory>

namespace {
const QString kTitulo = QStringLiteral("KIRO - Sistema Necrovia");

// Last line of defence: a failure that escapes a handler not wrapped in
// Guarda is shown by the application error routine instead of ending the
// program.
class Aplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *o, QEvent *e) override
    {
        try {
            return QApplication::notify(o, e);
        } catch (const std::exception &ex) {
            FalhaDeHandler(ex);
        } catch (...) {
            FalhaDesconhecidaDeHandler();
        }
        return false;
    }
};
} // namespace

QIcon IconePrograma()
{
    QIcon icone;
    for (int lado : {16, 32, 48, 64, 128, 256})
        icone.addFile(QStringLiteral(":/kiro/icones/kiro-%1.png").arg(lado));
    return icone;
}

std::unique_ptr<ControleAcesso> AbreAcessoDaMesa(const LugaresConfiguracao &lugares,
                                                 const LugarConfiguracao &lugar)
{
    const QString configurado = Lugares::ArquivoUsuariosConfigurado({lugar.leitura, lugares.daMesa});
    return configurado.isEmpty() ? AbreControleAcesso(Lugares::ArquivoUsuarios())
                                 : AbreControleAcesso(configurado, true);
}

int ExecutaPrograma(int argc, char *argv[])
{
    // kiro --criar-administrador NOME: the first administrator, password
    // asked twice on the terminal, in the store this desk uses.
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--criar-administrador") {
            QCoreApplication cli(argc, argv);
            const LugaresConfiguracao lugares = LugaresConfiguracao::DestaMesa();
            const QString configurado = Lugares::ArquivoUsuariosConfigurado(
                {EscolheLugarConfiguracao(lugares).leitura, lugares.daMesa});
            return CriaAdministradorTerminal(configurado.isEmpty() ? Lugares::ArquivoUsuarios() : configurado,
                                             QString::fromLocal8Bit(argv[i + 1]));
        }

    Aplicacao app(argc, argv);
    InstalaPortuguesBrasil();
    QApplication::setApplicationName(kTitulo);
    QApplication::setWindowIcon(IconePrograma());
    // Ties the windows to the installed desktop entry (kiro.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("kiro"));
    // No display name: on X11 Qt would append it to every window title, and
    // each window's caption is to read exactly as given.
    // The windows are laid out for an 8-point sans face; the desktop's larger
    // default would clip labels and status-bar panels of fixed size.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QApplication::setQuitOnLastWindowClosed(false);

    InstanciaUnica instancia(kTitulo);
    if (instancia.OutraEmExecucao())
        return 0;

    // A user store that cannot be opened or written beside the executable
    // ends the program before any window shows. One the settings name, which
    // the desks share, is only read: the login says when it cannot be.
    const LugaresConfiguracao lugares = LugaresConfiguracao::DestaMesa();
    const LugarConfiguracao lugar = EscolheLugarConfiguracao(lugares);
    const std::unique_ptr<ControleAcesso> RDacesso1 = AbreAcessoDaMesa(lugares, lugar);
    if (!RDacesso1)
        return 1;

    ValoresPrograma valores;
    valores.arquivoIni = lugar.leitura;
    valores.arquivoGravacao = lugar.gravacao;
    // The clerk's own file remembers the folder last saved to and the text
    // files' encoding.
    Lugares::DefineArquivoPreferencias(lugar.gravacao);
    TfrmPrincipal frmPrincipal(valores);
    frmPrincipal.DefineAcesso(RDacesso1.get());
    frmPrincipal.MostraLogin = MostraLogin;
    instancia.AoSerChamada([&] { frmPrincipal.TrazParaFrente(); });
    // kill, Ctrl+C and a session that logs out end the program as a close
    // does. The client library is set up first: it installs handlers of its
    // own for both signals when first reached, and these replace them.
    Database::IniciaCliente();
    TrataSinaisDeEncerramento([&](int) { frmPrincipal.EncerraPorSinal(); });
    frmPrincipal.showMaximized();
    return app.exec();
}
