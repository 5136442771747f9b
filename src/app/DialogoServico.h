#pragma once
// What the backup and the restore dialogs share: a dialog that follows a
// service task (closing it while the task runs asks the task to stop, and
// the dialog closes once it has ended), and the refusal while another
// user's desk is connected.

#include "data/CopiaSeguranca.h"

#include <QDialog>

class Query;
class QAbstractButton;
class QCloseEvent;
class QPlainTextEdit;

class DialogoServico : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // A task runs now; and the request that it stop (called from the close).
    virtual bool TarefaEmAndamento() const = 0;
    virtual void PedeParada() = 0;

    void closeEvent(QCloseEvent *e) override;
    void reject() override;

    // Where the progress goes: what the clerk reads, and behind the
    // "Detalhes" toggle every line as the service wrote it.
    void DefineProgresso(QPlainTextEdit *resumo, QPlainTextEdit *detalhes, QAbstractButton *botaoDetalhes);
    // Lines taken from the task's Acompanhamento.
    void MostraLinhas(const QStringList &linhas);
    // A line of the window's own, in both views.
    void AnotaProgresso(const QString &linha);
    void LimpaProgresso();

private:
    bool fechando_ = false;
    QPlainTextEdit *resumo_ = nullptr;
    QPlainTextEdit *detalhes_ = nullptr;
    ProgressoLegivel legivel_;
};

// Runs the other-users query (`q1`, on the main connection) for the
// logged-in user; when another user's desk is listed in ativos, says so
// under `titulo` and answers true.
bool RecusaComOutrasMesas(Query &q1, const QString &usuarioLogado, const QString &titulo);
