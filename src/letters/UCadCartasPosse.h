#pragma once
// The possession-letter form: entering, changing, deleting and paging
// through the letters of carta_posse (tab Cadastro), and finding, listing
// and printing them (tab Pesquisa). Everything works on one record set,
// IBQryCartaPosse: the letter loaded by code, a search result, or nothing;
// the grid shows it, the arrows page through it and the listing prints it.

#include "common/CamposFormulario.h"
#include "common/EstadoFormulario.h"
#include "common/PesquisaFormulario.h"
#include "data/Query.h"

#include <QDialog>

#include "ui_UCadCartasPosse.h"

class QueryModel;

class TfrmCadCartasPosse : public QDialog, public Ui::TfrmCadCartasPosse {
    Q_OBJECT
public:
    explicit TfrmCadCartasPosse(Database &db, QWidget *parent = nullptr);

    Query IBQryCartaPosse;
    int CodigoAtual = 0;
    QString Estado() const { return estado_.Estado(); }
    const CamposFormulario &Campos() const { return campos_; }

    // Whether the record set held a letter when the window closed (the
    // close empties it), for the lookup dialog that opened this form: the
    // code then left in edt_Codigo is the letter just saved.
    bool TinhaRegistroAoFechar() const { return tinhaRegistroAoFechar_; }

    // Cadastro tab.
    void FormActivate();
    void edt_NomeEnter();
    void btn_GravarClick();
    void btn_AlterarClick();
    void btn_ExcluirClick();
    void btn_CancelarClick();
    void btn_AnteriorClick();
    void btn_ProximoClick();
    void btn_FecharClick();
    void TeclaInsertNovoRegistro();

    // Pesquisa tab.
    enum class Modo { Codigo, Nome, Endereco, NSepultura };
    Modo ModoEscolhido() const { return modo_; }
    void TabSheetPesquisaShow();
    void RBCodigoClick() { EscolheModo(Modo::Codigo); }
    void RBNomeClick() { EscolheModo(Modo::Nome); }
    void RBEnderecoClick() { EscolheModo(Modo::Endereco); }
    void RBNSepulturaClick() { EscolheModo(Modo::NSepultura); }
    void RBIniciadoClick() { edt_Pesquisa->setFocus(); }
    void RBContendoClick() { edt_Pesquisa->setFocus(); }
    void RBTerminadoClick() { edt_Pesquisa->setFocus(); }
    void edt_PesquisaEnter();
    void btn_PesquisarClick();
    void DBGrid1TitleClick(int coluna);
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void DBGrid1KeyPress();
    void DBGrid1KeyUp();
    void btn_ImprimirClick();

    // The field of each grid column, in the grid's order: the only names a
    // title click may put into ORDER BY.
    static const QStringList &CamposDaGrade();

private:
    void CarregaCampos();
    void LimpaCampos();
    void HabilitaBotoes(const QString &estado) { estado_.Define(estado); }
    bool ValidaCampos();
    void HabilitaNavegacao();
    void RecarregaCarta();
    void FormClose();
    // The record set holds letters (not the result of MAX, say).
    bool TemCartas() const;
    void CarregaLinhaAtual();
    void Pagina(void (Query::*passo)());
    // Alterar acts on the letter shown, never on another code typed over it.
    bool CodigoEhDoRegistroExibido();
    void Prepara(const QStringList &sql);
    int MaiorCodigo();
    void Inclui(int codigo);
    void MostraCitacoes();
    void MostraCadastro(QWidget *foco);

    void EscolheModo(Modo m);
    BotoesCombinacao Combinacoes() const { return {RBIniciado, RBContendo, RBTerminado}; }
    // The search statement of the current mode, ordered by the mode's own
    // column or by ordem (a grid field). False when a range check refused.
    bool MontaPesquisa(const QString &ordem);
    // Runs the search; false when a range check stopped it.
    bool AbrePesquisa(const QString &ordem, const QString &nenhum);
    void MostraColunasDoModo();

    Database &db_;
    CamposFormulario campos_;
    EstadoFormulario estado_;
    Modo modo_ = Modo::Nome;
    QObject *soDigitosPesquisa_ = nullptr;
    QueryModel *modelo_ = nullptr;
    bool tinhaRegistroAoFechar_ = false;
};
