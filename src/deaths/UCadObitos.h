#pragma once
// The death record form: entering, looking up by grave number, saving,
// changing, deleting and paging through the death and burial records of
// obitos. The grave number (obi_codigo) is typed by the clerk and is the
// record's key.

#include "common/CamposFormulario.h"
#include "common/EstadoFormulario.h"
#include "common/PesquisaFormulario.h"
#include "data/Query.h"
#include "data/QueryModel.h"
#include "records/ServicoObitos.h"

#include <QDialog>

#include "ui_UCadObitos.h"

class TfrmCadObitos : public QDialog, public Ui::TfrmCadObitos {
    Q_OBJECT
public:
    // exercicio: the program's working year, read at each save and voucher,
    // so a year changed while the form is open is the one used. The form is
    // given nothing else of the program's values (the database password
    // among them).
    TfrmCadObitos(Database &db, const int &exercicio, QWidget *parent = nullptr);
    // A temporary year would be gone before the form reads it.
    TfrmCadObitos(Database &db, int &&exercicio, QWidget *parent = nullptr) = delete;

    Query qObitos1;      // the record set: a look-up, a search or nothing
    Query qAux;          // the last grave number
    Query qEmpresa;      // the fee voucher's heading

    int CodigoAtual = 0;
    QString Estado() const { return estado_.Estado(); }
    const CamposFormulario &Campos() const { return campos_; }

    void FormShow();
    void FormClose();
    void PageControl1Change();
    void edt_FolhaEnter();
    void btn_GravarClick();
    void btn_AlterarClick();
    void btn_ExcluirClick();
    void btn_CancelarClick();
    void btn_AnteriorClick();
    void btn_ProximoClick();
    void btn_FecharClick();
    void ComboEdt_CodCartaPosseButtonClick();
    void TeclaInsertNovoRegistro();
    void btn_ImprimirClick();
    void BtnImprimirGuiaClick();

    // Pesquisa tab.
    enum class Criterio { Codigo, Nome, DataFalecimento, DataSepultamento, Declarante };
    Criterio CriterioEscolhido() const { return criterio_; }
    void TabSheetPesquisaShow();
    void RBCodigoClick() { EscolheCriterio(Criterio::Codigo); }
    void RBNomeClick() { EscolheCriterio(Criterio::Nome); }
    void RBDataFalecimentoClick() { EscolheCriterio(Criterio::DataFalecimento); }
    void RBDataSepultamentoClick() { EscolheCriterio(Criterio::DataSepultamento); }
    void RBDeclaranteClick() { EscolheCriterio(Criterio::Declarante); }
    void Edt_PesquisaEnter();
    void BitBtnPesquisarClick();
    // A row picked in the grid (click, keys, wheel), and a row confirmed
    // (double click, Enter).
    void cxGridObitosDBTableView1CellClick();
    void cxGridObitosDBTableView1DblClick();
    // The statement a search sends (tests and the benchmark read it).
    QStringList TextoPesquisa() const { return qObitos1.SQL().split(QLatin1Char('\n')); }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void CarregaCampos();
    void LimpaCampos();
    void HabilitaBotoes(const QString &estado) { estado_.Define(estado); }
    bool ValidaCampos();
    // What the boxes hold, as the record to store (the working year stamped in).
    Obito ObitoDigitado() const;
    void HabilitaNavegacao();
    void CarregaObito(int codigo);
    void MostraUltimoNumero();
    // The grave number in edt_Codigo; throws NumeroInvalido when it is none.
    int CodigoDigitado() const;
    // Alterar and Excluir act on the record shown, never on another number
    // typed over it.
    bool CodigoEhDoRegistroExibido();
    void MostraCadastro(QWidget *foco);
    void Pagina(void (Query::*passo)());
    // The record set's current row into the form: CodigoAtual, the
    // controls and the arrows (paging, picking a row, a search).
    void MostraLinhaAtual();
    void EscolheCriterio(Criterio c);
    // The search's statement and parameters, from the criterion and its
    // boxes; throws a CampoInvalido for a box that cannot be used.
    ComandoPesquisa MontaPesquisa() const;
    // A search that found nothing, or failed once the record set was closed.
    void MostraSemResultado();
    // Cancelar and Insert: the record set closed, the arrows off.
    void FechaResultado();
    BotoesCombinacao Combinacoes() const { return {RBIniciado, RBContendo, RBTerminado}; }

    Database &db_;
    const int &exercicio_;
    ServicoObitos servico_;
    CamposFormulario campos_;
    EstadoFormulario estado_;
    bool mostrado_ = false;
    Criterio criterio_ = Criterio::Nome;
    QObject *soDigitosPesquisa_ = nullptr;
    QueryModel *modeloObitos_ = nullptr;
};
