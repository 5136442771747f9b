#pragma once
// The restore dialog: a backup file of the desk chosen and examined (a trial
// restore says when it was written and what it holds, or refuses it), then
// put back as the whole database once no other desk is connected and the
// clerk has confirmed. The restore itself makes a verified backup of the
// current database first and puts it back when anything fails. Every
// service operation runs on a thread of its own that a timer follows, so
// the window never blocks and can always be cancelled.

#include "data/CopiaSeguranca.h"
#include "data/Query.h"

#include <QDialog>
#include <QTimer>
#include <memory>
#include <optional>

#include "ui_U_Restaura.h"

class ControleAcesso;
class Database;
class QFileInfo;
struct ValoresPrograma;

inline const QString kTituloRestauracao = QStringLiteral("Restaurar Cópia de Segurança");

// What the clerk reads of a backup's date: the one its header gives, or,
// when it gives none, the file's own modification time, said to be that.
QString TextoDataCopia(const ConteudoCopia &conteudo, const QFileInfo &arquivo);
// The clerk's name of a counted table.
QString NomeTabelaCopia(const QString &tabela);
// The question asked before the database is replaced.
QString TextoConfirmaRestauracao(const QString &banco, const QString &arquivo,
                                 const QString &dataCopia, const QString &pastaSeguranca);
// What the clerk reads once the restore has ended well.
QString TextoRestauracaoConcluida(const ResultadoRestauracao &r);
// Where the backup of the current database goes: beside the file restored.
QString PastaSegurancaDe(const QString &arquivo);
// The folder the file dialog opens in.
QString PastaInicialRestauracao();

class TF_Restaura : public QDialog, public Ui::TF_Restaura {
    Q_OBJECT
public:
    // The main connection (closed for the restore and opened again after
    // it), the settings' database, user and password, and the access
    // control that knows the logged-in user.
    TF_Restaura(Database &db, const ValoresPrograma &valores, const ControleAcesso &acesso,
                QWidget *parent = nullptr);
    ~TF_Restaura() override;

    Query q1;
    // The running examination or restore; none in between.
    std::unique_ptr<TarefaServico> tarefa;
    // Follows the running task.
    QTimer TimerTarefa;

    void edt_ArquivoChange();
    void btn_ProcurarClick();
    void btn_ExaminarClick();
    void btn_RestaurarClick();
    void btn_CancelarClick();
    void TimerTarefaTimer();

    // What the last examination found, for the file it examined; none
    // until one succeeded, and again once the path changes.
    const std::optional<ConteudoCopia> &Examinado() const { return examinado_; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    enum class Etapa { Exame, Restauracao };

    AcessoBanco Banco() const;
    QString Arquivo() const;
    void Inicia(Etapa etapa, std::function<void(Acompanhamento &)> trabalho);
    void MostraConteudo();
    void FimExame(TarefaServico &fim);
    void FimRestauracao(TarefaServico &fim);
    void Reconecta(bool registraEntrada);
    void AjustaControles();
    void CancelaTarefa();

    Database &db_;
    const ValoresPrograma &valores_;
    const ControleAcesso &acesso_;
    Etapa etapa_ = Etapa::Exame;
    // Written by the task's thread, read once it has ended.
    std::shared_ptr<std::optional<ConteudoCopia>> exame_;
    std::shared_ptr<std::optional<ResultadoRestauracao>> restauracao_;
    std::optional<ConteudoCopia> examinado_;
    QString arquivoExaminado_;
    // Asked to close while a task ran: closes once it has ended.
    bool fechaAoTerminar_ = false;
    // How it closes then: Accepted once a restore has ended well.
    int fechaResultado_ = QDialog::Rejected;
    bool fechando_ = false;
};
