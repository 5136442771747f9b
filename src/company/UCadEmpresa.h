#pragma once
// The company record: the one row of empresa (code 1) whose name heads the
// printouts and the main window. The form will not close without a row
// unless the clerk agrees that the program ends.

#include "common/CamposFormulario.h"
#include "common/EstadoFormulario.h"
#include "data/Query.h"
#include "records/ServicoEmpresa.h"
#include "reports/ImpressosTexto.h"

#include <QDialog>

#include "ui_UCadEmpresa.h"

class TfrmCadEmpresa : public QDialog, public Ui::TfrmCadEmpresa {
    Q_OBJECT
public:
    TfrmCadEmpresa(Database &db, int codigoEmpresa, QWidget *parent = nullptr);

    Query IBQryEmpresa;
    QString Estado() const { return estado_.Estado(); }

    void FormActivate();
    void btn_GravarClick();
    void btn_AlterarClick();
    void btn_ExcluirClick();
    void btn_CancelarClick();
    void btn_ImprimirClick();
    void btn_FecharClick();

    const CamposFormulario &Campos() const { return campos_; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void CarregaCampos();
    void LimpaCampos();
    void HabilitaBotoes(const QString &estado) { estado_.Define(estado); }
    bool ValidaCampos();
    bool LeRegistro();
    Empresa DadosDaFicha();
    // What the boxes hold, as the record to store under the program's code.
    Empresa EmpresaDigitada() const;
    void Executa(Resultado (ServicoEmpresa::*escrita)(const Empresa &));
    void Registra(const Resultado &r);

    int codigo_;
    ServicoEmpresa servico_;
    CamposFormulario campos_;
    EstadoFormulario estado_;
    bool podeFechar_ = false;
};
