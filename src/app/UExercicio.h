#pragma once
// The working-year dialog: the year under which new death records are
// filed. It insists on a year: closing it without one ends the program if
// the clerk confirms, and otherwise asks again.

#include <QDialog>

#include "ui_UExercicio.h"

struct ValoresPrograma;

// What the clerk reads once Ok has taken a year.
QString TextoExercicioAlterado(int ano);
// The main window's status panel for the working year: "Exercício: 2026";
// empty while no year is given (0).
QString TextoStatusExercicio(int ano);

class TfrmExercicio : public QDialog, public Ui::TfrmExercicio {
    Q_OBJECT
public:
    // The program-wide values whose working year it sets.
    explicit TfrmExercicio(ValoresPrograma &valores, QWidget *parent = nullptr);

    void FormShow();
    void btnOkClick();
    void btnCancelarClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    ValoresPrograma &valores_;
    bool fechando_ = false;
};
