#pragma once
// The login: name and password checked by the access control, then the
// journal row, the user in the status bar, the company and the working year.

#include <QDialog>
#include <functional>

#include "ui_ULogin.h"

class ControleAcesso;
class Database;
struct ValoresPrograma;

class TfrmLogin : public QDialog, public Ui::TfrmLogin {
    Q_OBJECT
public:
    // The connection, the program-wide values (the working year is set
    // here) and the access control, handed in by the opener.
    TfrmLogin(Database &db, ValoresPrograma &valores, ControleAcesso &acesso,
              QWidget *parent = nullptr);
    ~TfrmLogin() override;

    // The company form when no company exists (tests replace it).
    std::function<void()> AbreCadastroEmpresa;

    void FormActivate();
    void EdtSenhaExit();
    void BtnOkClick();
    void BtnCancelarClick();
    void LblOpcoesClick();

signals:
    // After a successful check: the user, for the status bar.
    void usuarioEntrou(const QString &usuario);
    // The company is on file: its name, for the main window's title.
    void empresaLida(const QString &razao);

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool LeEmpresa(QString *razao);
    void AtualizaPaineis(QWidget *foco);

    Database &db_;
    ValoresPrograma &valores_;
    ControleAcesso &acesso_;
    bool entrou_ = false;
};
