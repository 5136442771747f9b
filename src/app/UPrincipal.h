#pragma once
// The main window: owns the one connection and the program-wide values,
// opens every other window from its menu and toolbar, keeps the status bar
// (hint, user, date with greeting, clock) and leads the exit.

#include "base/ValoresPrograma.h"
#include "data/Database.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "ui_UPrincipal.h"

class ControleAcesso;
class QLabel;
class QToolButton;

class TfrmLogin;

class TfrmPrincipal : public QMainWindow, public Ui::TfrmPrincipal {
    Q_OBJECT
public:
    explicit TfrmPrincipal(ValoresPrograma valores, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    Database IBDatabase1;
    ValoresPrograma valores;
    // The access control bound to this window's menu (set by the program).
    ControleAcesso *RDacesso1 = nullptr;
    void DefineAcesso(ControleAcesso *acesso);

    // The login dialog is created, shown and released here (FormShow, last
    // step); the login window installs what it needs.
    std::function<void(TfrmPrincipal &)> MostraLogin;

    QLabel *StatusPanel[4] = {};
    // Beside the user: the working year in force.
    QLabel *StatusExercicio = nullptr;
    QToolButton *RDSpeedButton1 = nullptr;
    QToolButton *RDSpeedButton2 = nullptr;
    QToolButton *RDSpeedButton3 = nullptr;
    QTimer Timer1;

    // Status panel 1 after a login.
    void MostraUsuario(const QString &usuario);
    // The working year's panel, from the program-wide values.
    void MostraExercicio();
    // Takes what a login reports into the status bar and the title.
    void LigaLogin(TfrmLogin &login);
    QString UsuarioLogado() const { return usuario_; }
    // Brings the window to the front when a second copy is started.
    void TrazParaFrente();
    // SIGTERM or SIGINT: the program ends as on a close answered with Yes,
    // without the question.
    void EncerraPorSinal();
    // The menu item (rights key) of an action: "Obitos1" for Obitos.
    static QString ItemDeMenu(const QAction *a);

    // Handlers.
    void FormShow();
    void Timer1Timer();
    void SairExecute();
    void ObitosExecute();
    void CartasPosseExecute();
    void AlterarExercicioExecute();
    void RelatFalecimentosExecute();
    void EfetuarCopiaSegurancaExecute();
    void RestaurarCopiaSegurancaExecute();
    void EmpresaExecute();
    void UsuariosExecute();
    void SobreExecute();
    void LblEmailClick();
    void LblSiteClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void MostraDica(const QString &dica);
    bool ConfirmaESai();
    void Conecta();
    void CentraLogotipo();
    void MontaToolbar();
    void MontaStatus();
    void MontaLogotipo();

    bool mostrada_ = false;
    bool saindo_ = false;
    QString usuario_;
};

// Creates, shows and releases the login over the main window.
void MostraLogin(TfrmPrincipal &principal);
