/*
 * Edits the carta_posse table one possession letter at a time and searches it. On the Cadastro
 * tab, campos_ ties each box to a column, while servico_ does the inserts, changes and deletes.
 * IBQryCartaPosse holds either the single letter looked up by code or the rows of a Pesquisa
 * search, and the grid and the arrows follow it. Every write first closes that record set and then
 * reloads the letter named by CodigoAtual, the code of the letter last loaded. Alterar checks
 * CodigoAtual against the code box, and Excluir deletes it. estado_ switches the buttons between
 * inclusion and alteration.
 */
#include "letters/UCadCartasPosse.h"

#include "common/AoAtivar.h"
#include "common/Ampulheta.h"
#include "common/Convencoes.h"
#include "common/Cores.h"
#include "common/GradeClassica.h"
#include "common/Guarda.h"
#include "base/Mascara.h"
#include "common/Mensagem.h"
#include "base/Estados.h"
#include "common/PesquisaFormulario.h"
#include "data/Comandos.h"
#include "data/QueryModel.h"
#include "reports/ImpressosTexto.h"

#include <QCloseEvent>
#include <algorithm>

namespace {
// Width of cpo_nome and cpo_ender, the columns the text searches read.
constexpr int kLarguraTexto = 60;
// What each mode of the Pesquisa tab reads. A range is given whole or not
// at all, and upwards; a grave-number range keeps the grave-number order,
// whichever title was clicked.
const CriterioPesquisa kPorCodigo{.modo = ModoPesquisa::Numeros, .coluna = QStringLiteral("cpo_codigo"),
                                  .parametro = QStringLiteral("p_codigo"),
                                  .parametroFinal = QStringLiteral("p_codigo1"), .faixaConferida = true,
                                  .nome = QStringLiteral("Código")};
// Name and address searches use the match kind of the radio buttons; a text wider than the column
// is refused.
const CriterioPesquisa kPorNome{.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("cpo_nome"),
                                .parametro = QStringLiteral("p_nome"), .largura = kLarguraTexto};
const CriterioPesquisa kPorEndereco{.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("cpo_ender"),
                                    .parametro = QStringLiteral("p_endereco"), .largura = kLarguraTexto};
const CriterioPesquisa kPorSepultura{.modo = ModoPesquisa::Numeros, .coluna = QStringLiteral("cpo_nro_sepult"),
                                     .parametro = QStringLiteral("p_sepultura"),
                                     .parametroFinal = QStringLiteral("p_sepultura1"), .faixaConferida = true,
                                     .nome = QStringLiteral("Nº de Sepultura"), .faixaNaPropriaOrdem = true};


void Erro(const QString &texto)
{
    Mensagem(texto, kTituloPadrao, Icone::Erro);
}

// Positions here must match ColunaGradeCarta below. MostraColunasDoModo shows each of the last
// three columns only in its own search mode.
const QList<ColunaGrade> kColunas{
    {QStringLiteral("CPO_CODIGO"), QStringLiteral("Código"), 60},
    {QStringLiteral("CPO_NOME"), QStringLiteral("Nome"), 350},
    {QStringLiteral("CPO_TIPO_LOGR"), QStringLiteral("Tipo"), 0},
    {QStringLiteral("CPO_ENDER"), QStringLiteral("Endereço"), 0},
    {QStringLiteral("CPO_NRO_SEPULT"), QStringLiteral("Nº Sepultura"), 0},
};
// These are indices into kColunas. Reordering kColunas means renumbering them, or the wrong
// columns get hidden.
enum ColunaGradeCarta { kColTipo = 2, kColEndereco = 3, kColNSepultura = 4 };

// The grid stops following the record set while a printout walks it, and
// follows it again however the printout ends.
class PausaGrade {
public:
    explicit PausaGrade(GradeClassica *g) : g_(g) { g_->PausaAcompanhamento(); }
    ~PausaGrade() { g_->RetomaAcompanhamento(); }
    // Copying is barred so that one pause is never resumed twice.
    PausaGrade(const PausaGrade &) = delete;
    PausaGrade &operator=(const PausaGrade &) = delete;

private:
    GradeClassica *g_;
};
} // namespace

const QStringList &TfrmCadCartasPosse::CamposDaGrade()
{
    static const QStringList campos = CamposDe(kColunas);
    return campos;
}

TfrmCadCartasPosse::TfrmCadCartasPosse(Database &db, QWidget *parent)
    : QDialog(parent), IBQryCartaPosse(db), db_(db), servico_(db)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmCadCartasPosse"));
    setFixedSize(616, 471);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    cbbox_Tipo->addItems({QStringLiteral("RUA"), QStringLiteral("AVN"), QStringLiteral("ALA"),
                          QStringLiteral("TRV"), QStringLiteral("FAZ"), QStringLiteral("SIT")});
    // Index -1 leaves no street type chosen for a new letter.
    cbbox_Tipo->setCurrentIndex(-1);
    cbbox_UF->addItems(kUFs);
    // The state starts on SP; were SP missing from kUFs, indexOf would give -1 and no state would
    // be chosen.
    cbbox_UF->setCurrentIndex(int(kUFs.indexOf(QStringLiteral("SP"))));

    // The box of each column of carta_posse, in the stored order
    // (records/CartaPosse.cpp says how each is stored). A stored street
    // type or state that no item shows leaves the box as it was.
    const TabelaColunas<CartaPosse> &k = ColunasCartaPosse();
    campos_ = {
        Inteiro(edt_Codigo, k[&CartaPosse::codigo]),
        Texto(edt_Nome, k[&CartaPosse::nome]).Maiusculas(),
        Lista(cbbox_Tipo, k[&CartaPosse::tipoLogradouro]).MantemSemItem(),
        Texto(edt_Endereco, k[&CartaPosse::endereco]).Maiusculas(),
        Texto(edt_Bairro, k[&CartaPosse::bairro]).Maiusculas(),
        Texto(edt_Complemento, k[&CartaPosse::complemento]).Maiusculas(),
        Texto(edt_Cidade, k[&CartaPosse::cidade]).Maiusculas(),
        Lista(cbbox_UF, k[&CartaPosse::uf]).MantemSemItem(),
        Digitos(mskedt_CEP, k[&CartaPosse::cep], kMascaraCEP),
        Digitos(mskedt_Fone, k[&CartaPosse::fone], kMascaraFone),
        Inteiro(edt_Livro, k[&CartaPosse::livro]),
        Inteiro(edt_Carta, k[&CartaPosse::carta]),
        Inteiro(edt_Folha, k[&CartaPosse::folha]),
        Inteiro(edt_NSepultura, k[&CartaPosse::numeroSepultura]),
        Inteiro(edt_NGuia, k[&CartaPosse::numeroGuia]),
        Data(DateEdt_Data, k[&CartaPosse::data]),
        Texto(edt_Escriturario, k[&CartaPosse::escriturario]).Maiusculas(),
        Memo(Memo1, k[&CartaPosse::obs]),
        Texto(EdtQuadra, k[&CartaPosse::quadra]),
        Texto(EdtLote, k[&CartaPosse::lote]),
        Dinheiro(CurrcyEdt_ValorTotal, k[&CartaPosse::valorPago]),
        Data(DateEdt_DtQuitacao, k[&CartaPosse::dataQuitacao]),
    };
    // Each button comes with its flags for inclusion and alteration, as HabilitaBotoes applies
    // them: Gravar in inclusion only, Alterar and Excluir in alteration only, Cancelar in both.
    estado_ = {{btn_Gravar, true, false}, {btn_Alterar, false, true},
               {btn_Excluir, false, true}, {btn_Cancelar, true, true}};
    campos_.InstalaConvencoes();
    InstalaLimiteMemo(Memo1, 1000);
    // Moving into Nome runs the code look-up, so tabbing out of Código loads the letter typed
    // there.
    InstalaAoEntrar(edt_Nome, [this] { ExecutaGuardado([this] { edt_NomeEnter(); }); }, true);
    InstalaAoAtivar(this, [this] { FormActivate(); });
    // A close goes through only when PodeFecharSemGravar agrees; FormClose then runs.
    InstalaAoFechar(this, [this] { FormClose(); }, [this] { return PodeFecharSemGravar(campos_); });

    connect(btn_Gravar, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_GravarClick));
    connect(btn_Alterar, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_AlterarClick));
    connect(btn_Excluir, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_ExcluirClick));
    connect(btn_Cancelar, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_CancelarClick));
    connect(btn_Anterior, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_AnteriorClick));
    connect(btn_Proximo, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_ProximoClick));
    connect(btn_Fechar, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_FecharClick));
    connect(InstalaInsertNovoRegistro(this), &TeclaInsert::novoRegistro, this,
            Guarda(this, &TfrmCadCartasPosse::TeclaInsertNovoRegistro));

    // Pesquisa tab.
    for (QLineEdit *e : {edt_Pesquisa, edt_PesquisaFinal}) {
        InstalaRealce(e);
        InstalaEnterAvanca(e);
        InstalaMaiusculas(e);
    }
    // The final box always takes digits only, and only range modes show it.
    InstalaSoDigitos(edt_PesquisaFinal);
    // A range box the search refuses is named by its label.
    Label18->setBuddy(edt_Pesquisa);
    Label21->setBuddy(edt_PesquisaFinal);
    // Digits only while a range is searched.
    soDigitosPesquisa_ = InstalaSoDigitos(edt_Pesquisa);
    edt_Pesquisa->removeEventFilter(soDigitosPesquisa_);
    InstalaAoEntrar(edt_Pesquisa, [this] { edt_PesquisaEnter(); }, true);
    LigaEscolhas({{RBCodigo, [this] { RBCodigoClick(); }},
                  {RBNome, [this] { RBNomeClick(); }},
                  {RBEndereco, [this] { RBEnderecoClick(); }},
                  {RBNSepultura, [this] { RBNSepulturaClick(); }}});
    connect(RBIniciado, &QRadioButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::RBIniciadoClick));
    connect(RBContendo, &QRadioButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::RBContendoClick));
    connect(RBTerminado, &QRadioButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::RBTerminadoClick));
    connect(btn_Pesquisar, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_PesquisarClick));
    connect(btn_Imprimir, &QPushButton::clicked, this, Guarda(this, &TfrmCadCartasPosse::btn_ImprimirClick));
    // Only the switch to the Pesquisa tab is handled; going back to Cadastro does nothing here.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheetPesquisa)
            ExecutaGuardado([this] { TabSheetPesquisaShow(); });
    });

    modelo_ = new QueryModel(IBQryCartaPosse, DBGrid1);
    modelo_->DefineColunas(kColunas);
    DBGrid1->DefineModelo(modelo_);
    InstalaCorAlternada(DBGrid1, corLinhaPar);
    // Run once now so each mode's own columns start hidden before any search.
    MostraColunasDoModo();
    connect(DBGrid1, &GradeClassica::tituloClicado, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1TitleClick));
    connect(DBGrid1, &QAbstractItemView::clicked, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1CellClick));
    connect(DBGrid1, &GradeClassica::duploClique, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1DblClick));
    connect(DBGrid1, &GradeClassica::enterPressionado, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1KeyPress));
    // Releasing an arrow key in the grid loads the row it landed on, as a click does.
    connect(DBGrid1, &GradeClassica::setaSolta, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1KeyUp));

    HabilitaBotoes(EstadoFormulario::kInclusao);
    // What the form opens with is nothing typed.
    campos_.Marca();
}

// --- routines ---------------------------------------------------------------

void TfrmCadCartasPosse::CarregaCampos()
{
    // Reads the record set's current row; the caller decides whether to clear the boxes first.
    campos_.Carrega(IBQryCartaPosse);
}

void TfrmCadCartasPosse::LimpaCampos()
{
    campos_.Limpa();
}

bool TfrmCadCartasPosse::ValidaCampos()
{
    // Only the name is required; every other box may be left empty.
    if (!edt_Nome->text().isEmpty())
        return true;
    Erro(QStringLiteral("É necessário informar o nome da pessoa."));
    // Entering Nome looks the code up again, as any entry into it does.
    MostraCadastro(edt_Nome);
    return false;
}

void TfrmCadCartasPosse::HabilitaNavegacao()
{
    HabilitaSetas(IBQryCartaPosse, btn_Anterior, btn_Proximo);
}

void TfrmCadCartasPosse::Prepara(const QStringList &sql)
{
    // Closed before the statement changes. Prepara({}) leaves an empty statement, which is how
    // every write leaves the record set closed.
    IBQryCartaPosse.Close();
    IBQryCartaPosse.SetSQL(sql);
}

void TfrmCadCartasPosse::RecarregaCarta()
{
    Prepara(Comandos::kCartaSeleciona);
    // Reloads the letter CodigoAtual names. When no row comes back, the boxes stay empty and
    // printing is off.
    IBQryCartaPosse.ParamByName(QStringLiteral("p_codigo")).AsInteger(CodigoAtual);
    IBQryCartaPosse.Open();
    LimpaCampos();
    if (!IBQryCartaPosse.IsEmpty())
        CarregaCampos();
    btn_Imprimir->setEnabled(!IBQryCartaPosse.IsEmpty());
    HabilitaNavegacao();
}

bool TfrmCadCartasPosse::TemCartas() const
{
    // Callers read cpo_codigo next, so that column must be there as well as a row.
    return IBQryCartaPosse.Active() && !IBQryCartaPosse.IsEmpty()
           && IBQryCartaPosse.HasField(QStringLiteral("cpo_codigo"));
}

void TfrmCadCartasPosse::CarregaLinhaAtual()
{
    // The row is loaded without leaving the current tab.
    CodigoAtual = IBQryCartaPosse.FieldByName(QStringLiteral("cpo_codigo")).AsInteger();
    LimpaCampos();
    CarregaCampos();
    HabilitaNavegacao();
    HabilitaBotoes(EstadoFormulario::kAlteracao);
}

bool TfrmCadCartasPosse::CodigoEhDoRegistroExibido()
{
    // The code box is weighed against CodigoAtual. For example, with letter 12 shown and 15 typed
    // over it, the message appears and the clerk is sent back to Código.
    if (ChaveDoRegistroExibido(edt_Codigo, CodigoAtual,
                               QStringLiteral("O código não corresponde ao registro exibido.\n\n"
                                              "Carregue o registro antes de alterá-lo.")))
        return true;
    MostraCadastro(edt_Codigo);
    return false;
}

void TfrmCadCartasPosse::MostraCadastro(QWidget *foco)
{
    MostraAba(PageControl1, TabSheetCadastro);
    foco->setFocus();
}

// --- window -----------------------------------------------------------------

void TfrmCadCartasPosse::FormActivate()
{
    // Each activation resets the tab, the buttons and the arrows, but not the boxes, which keep
    // what they held.
    MostraAba(PageControl1, TabSheetCadastro);
    HabilitaBotoes(EstadoFormulario::kInclusao);
    btn_Anterior->setEnabled(false);
    btn_Proximo->setEnabled(false);
    edt_Codigo->setFocus();
}

void TfrmCadCartasPosse::FormClose()
{
    // The lookup dialog reads this through TinhaRegistroAoFechar. After a save, RecarregaCarta has
    // reopened the saved letter, so this is true and the code box holds its code; it is also true
    // after a plain look-up.
    tinhaRegistroAoFechar_ = IBQryCartaPosse.Active() && !IBQryCartaPosse.IsEmpty();
    IBQryCartaPosse.Close();
}

void TfrmCadCartasPosse::btn_FecharClick()
{
    if (!PodeFecharSemGravar(campos_))
        return;
    // done() only hides the dialog and sends no close event, so FormClose is run here by hand.
    FormClose();
    done(-1);
}

// --- look-up ----------------------------------------------------------------

void TfrmCadCartasPosse::edt_NomeEnter()
{
    // An empty code means a letter still to be numbered. The record set is emptied so neither the
    // grid nor the arrows bring a stored letter back.
    if (edt_Codigo->text().isEmpty()) {
        Prepara({});
        LimpaCampos();
        HabilitaBotoes(EstadoFormulario::kInclusao);
        HabilitaNavegacao();
        btn_Imprimir->setEnabled(false);
        return;
    }
    const int codigo = CamposFormulario::Valor(*campos_.PorControle(edt_Codigo)).toInt();
    Prepara(Comandos::kCartaSeleciona);
    IBQryCartaPosse.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo);
    IBQryCartaPosse.Open();
    // For example, typing 57 when no letter 57 is on file keeps 57 and empties the rest, ready for
    // Gravar to insert it. CodigoAtual is left as it was.
    if (IBQryCartaPosse.IsEmpty()) {
        // A new letter under the typed code: everything else is emptied.
        const QString digitado = edt_Codigo->text();
        LimpaCampos();
        edt_Codigo->setText(digitado);
        Label19->clear();
        btn_Imprimir->setEnabled(false);
        HabilitaBotoes(EstadoFormulario::kInclusao);
        HabilitaNavegacao();
        return;
    }
    // Found: CodigoAtual takes the stored code and the letter is shown for changing.
    CodigoAtual = IBQryCartaPosse.FieldByName(QStringLiteral("cpo_codigo")).AsInteger();
    LimpaCampos();
    CarregaCampos();
    HabilitaBotoes(EstadoFormulario::kAlteracao);
    HabilitaNavegacao();
    btn_Imprimir->setEnabled(true);
}

// --- saving -----------------------------------------------------------------

CartaPosse TfrmCadCartasPosse::CartaDigitada() const
{
    CartaPosse c;
    // ColunasCartaPosse says which box fills each member of the letter.
    campos_.Preenche(c, ColunasCartaPosse());
    return c;
}

void TfrmCadCartasPosse::btn_GravarClick()
{
    if (!ValidaCampos())
        return;
    // A box that does not convert is told before the question.
    campos_.ConfereValores();
    if (!Confirma(QStringLiteral("Confirma a inclusão do registro?")))
        return;

    // Every write leaves the record set closed.
    Prepara({});
    Resultado r;
    if (!edt_Codigo->text().isEmpty()) {
        // A code the clerk typed is the clerk's: it is used as typed, and a
        // code already on file is refused by the table's key.
        const CartaPosse c = CartaDigitada();
        // For example, with 120 the highest code on file, typing 100 asks first, while typing 120
        // or more asks nothing.
        const int maximo = servico_.MaiorCodigo();
        if (maximo > c.codigo
            && !Confirma(QStringLiteral("O código digitado é menor do que o último cadastrado.\n"
                                   "Último código: %1. Deseja continuar?")
                        .arg(maximo))) {
            edt_Codigo->setFocus();
            return;
        }
        r = servico_.Insere(c);
    } else {
        // With no code typed, servico_ picks one and returns it in r.codigo.
        r = servico_.InsereComProximoCodigo(CartaDigitada());
    }
    // On failure the boxes keep what was typed, and the record set stays closed.
    if (!AvisaResultado(r, campos_, QStringLiteral("Registro incluído com sucesso!")))
        return;
    CodigoAtual = r.codigo;

    MostraCadastro(edt_Codigo);
    HabilitaBotoes(EstadoFormulario::kAlteracao);
    // The box shows the code, including one that servico_ chose, before the reload reads the
    // letter from the table.
    edt_Codigo->setText(QString::number(CodigoAtual));
    Label19->clear();
    RecarregaCarta();
}

// --- changing, deleting, cancelling -------------------------------------------

void TfrmCadCartasPosse::btn_AlterarClick()
{
    // Both checks run before the question: an empty name, or a code typed over the shown letter,
    // stops here.
    if (!ValidaCampos() || !CodigoEhDoRegistroExibido())
        return;
    campos_.ConfereValores();
    if (!Confirma(QStringLiteral("Confirma a alteração do registro?")))
        return;
    Prepara({});
    // The outcome is reported but not acted on: the form reloads CodigoAtual either way, so it
    // shows what the table holds.
    AvisaResultado(servico_.Altera(CartaDigitada()), campos_, QStringLiteral("Alteração efetuada com sucesso!"));

    HabilitaNavegacao();
    Label19->clear();
    RecarregaCarta();
}

void TfrmCadCartasPosse::btn_ExcluirClick()
{
    // Deletes CodigoAtual, the letter last loaded, whatever the code box now holds.
    if (!ConfirmaIrreversivel(QStringLiteral("Deseja realmente excluir este registro?")))
        return;
    Prepara({});
    const Resultado r = servico_.Exclui(CodigoAtual);
    // Citado means the letter was kept, and AvisaResultado tells the clerk why.
    if (r.desfecho == DesfechoGravacao::Citado) {
        AvisaResultado(r, campos_);
        // The letter stays, and so does what the form shows of it; the
        // record set holds the letter again, so the grid and the arrows
        // stand on it.
        Prepara(Comandos::kCartaSeleciona);
        IBQryCartaPosse.ParamByName(QStringLiteral("p_codigo")).AsInteger(CodigoAtual);
        IBQryCartaPosse.Open();
        HabilitaNavegacao();
        edt_Codigo->setFocus();
        return;
    }
    // Deleted here or by another desk before, the letter is gone: the form
    // empties either way, as it always has.
    LimpaCampos();
    btn_Imprimir->setEnabled(false);
    HabilitaNavegacao();
    HabilitaBotoes(EstadoFormulario::kInclusao);
    Label19->clear();
    edt_Codigo->setFocus();
}

void TfrmCadCartasPosse::btn_CancelarClick()
{
    // Empties the record set first, so the grid and the arrows drop the earlier letter or search.
    Prepara({});
    LimpaCampos();
    HabilitaBotoes(EstadoFormulario::kInclusao);
    HabilitaNavegacao();
    MostraCadastro(edt_Codigo);
    Label19->clear();
    btn_Imprimir->setEnabled(false);
}

void TfrmCadCartasPosse::TeclaInsertNovoRegistro()
{
    // As Cancelar: with no letter shown, neither the arrows nor the grid
    // may bring a stored one into the form in state I.
    Prepara({});
    Label19->clear();
    LimpaCampos();
    btn_Imprimir->setEnabled(false);
    HabilitaNavegacao();
    MostraAba(PageControl1, TabSheetCadastro);
    HabilitaBotoes(EstadoFormulario::kInclusao);
    edt_Codigo->setFocus();
}

// --- paging -----------------------------------------------------------------

void TfrmCadCartasPosse::Pagina(void (Query::*passo)())
{
    ::Pagina(IBQryCartaPosse, passo, TemCartas(), btn_Anterior, btn_Proximo, [this] {
        // Runs after a step, given TemCartas() to know there is something to step through. It
        // loads the row reached and makes it CodigoAtual, leaving the buttons' state as it was.
        HabilitaNavegacao();
        LimpaCampos();
        CarregaCampos();
        CodigoAtual = IBQryCartaPosse.FieldByName(QStringLiteral("cpo_codigo")).AsInteger();
        edt_Codigo->setFocus();
    });
}

void TfrmCadCartasPosse::btn_AnteriorClick()
{
    Pagina(&Query::Prior);
}

void TfrmCadCartasPosse::btn_ProximoClick()
{
    Pagina(&Query::Next);
}

// --- Pesquisa tab -------------------------------------------------------------

void TfrmCadCartasPosse::TabSheetPesquisaShow()
{
    // Nome mode refreshes its label and match hints on each visit; the other modes keep what
    // EscolheModo set.
    if (modo_ == Modo::Nome) {
        Label18->setText(QStringLiteral("Nome"));
        Combinacoes().Dicas(QStringLiteral("Nome"));
        Combinacoes().Mostra(true);
    }
    // With rows the grid takes the focus; otherwise the first search box does.
    if (IBQryCartaPosse.Active() && !IBQryCartaPosse.IsEmpty())
        DBGrid1->setFocus();
    else
        edt_Pesquisa->setFocus();
}

void TfrmCadCartasPosse::EscolheModo(Modo m)
{
    struct Escolha {
        Modo modo;
        const char *rotulo;
        const char *rotuloFinal;   // empty: no second box
        const char *sujeito;       // empty: no match kinds
    };
    static const Escolha kEscolhas[] = {
        {Modo::Codigo, "Código Inicial", "Código Final", ""},
        {Modo::Nome, "Nome", "", "Nome"},
        {Modo::Endereco, "Endereço", "", "Endereço"},
        {Modo::NSepultura, "Nº Sepultura Inicial", "Nº Sepultura Final", ""},
    };
    // The dereference relies on each Modo having a row in kEscolhas.
    const Escolha &e = *std::find_if(std::begin(kEscolhas), std::end(kEscolhas),
                                     [m](const Escolha &x) { return x.modo == m; });
    modo_ = m;
    // A mode with a second label searches a range: Código and Nº Sepultura.
    const bool faixa = *e.rotuloFinal != 0;
    if (faixa) {
        // Boxes are cleared only for ranges, so text typed for Nome is still there when Endereço
        // is chosen.
        edt_Pesquisa->clear();
        edt_PesquisaFinal->clear();
    }
    Label18->setText(QString::fromUtf8(e.rotulo));
    edt_Pesquisa->resize(faixa ? 113 : 472, edt_Pesquisa->height());
    // Nine digits for a range keep the largest value, 999999999, within an int; 32767 is
    // QLineEdit's default limit.
    edt_Pesquisa->setMaxLength(faixa ? 9 : 32767);
    Label21->setText(QString::fromUtf8(e.rotuloFinal));
    Label21->setVisible(faixa);
    edt_PesquisaFinal->setVisible(faixa);
    if (faixa)
        DispoeRotulosPesquisa(Label18, edt_Pesquisa, Label21, {edt_PesquisaFinal});
    else
        DispoeRotulosPesquisa(Label18, edt_Pesquisa);
    // Removed first so that text modes never keep it.
    edt_Pesquisa->removeEventFilter(soDigitosPesquisa_);
    if (faixa)
        edt_Pesquisa->installEventFilter(soDigitosPesquisa_);
    else
        Combinacoes().Dicas(QString::fromUtf8(e.sujeito));
    Combinacoes().Mostra(!faixa);
    edt_Pesquisa->setFocus();
}

void TfrmCadCartasPosse::edt_PesquisaEnter()
{
    // Each mode gets hints only for the boxes it uses.
    const auto dica = [](QLineEdit *e, const char *texto) { DefineDica(e, QString::fromUtf8(texto)); };
    switch (modo_) {
    case Modo::Codigo:
        dica(edt_Pesquisa, "Digite o código inicial");
        dica(edt_PesquisaFinal, "Digite o código final");
        break;
    case Modo::Nome:
        dica(edt_Pesquisa, "Digite o nome ou uma parte do nome");
        break;
    case Modo::Endereco:
        dica(edt_Pesquisa, "Digite o endereço ou uma parte do endereço");
        break;
    case Modo::NSepultura:
        dica(edt_Pesquisa, "Digite o nº da sepultura inicial");
        dica(edt_PesquisaFinal, "Digite o nº da sepultura final");
        break;
    }
}

bool TfrmCadCartasPosse::MontaPesquisa(const QString &ordem)
{
    DescricaoPesquisa p;
    // Every column is read, because loading a row fills every box of the form.
    p.selecao = {QStringLiteral("SELECT * FROM carta_posse ")};
    switch (modo_) {
    case Modo::Codigo: p.criterio = kPorCodigo; break;
    case Modo::Nome: p.criterio = kPorNome; break;
    case Modo::Endereco: p.criterio = kPorEndereco; break;
    case Modo::NSepultura: p.criterio = kPorSepultura; break;
    }
    p.combinacao = Combinacoes().Escolhida();
    // Text modes read texto, and range modes read inicial and final; the first box supplies both
    // texto and inicial.
    p.texto = p.inicial = edt_Pesquisa->text();
    p.final = edt_PesquisaFinal->text();
    p.ordem = ordem;
    const CaixasPesquisa caixas{edt_Pesquisa, edt_PesquisaFinal};
    const MontagemPesquisa m = caixas.Monta(p);
    // Only a rule refusal, such as a range given in part or downwards, is handled here; a box
    // whose content is refused goes on to caixas.Comando.
    if (m.recusa && !m.recusa->DoConteudo()) {
        // A range refused by its rule: the count and the printout go with
        // the record set already closed.
        Erro(m.recusa->mensagem);
        caixas.Caixa(*m.recusa)->setFocus();
        Label19->clear();
        btn_Imprimir->setEnabled(false);
        // False tells AbrePesquisa not to open, so the record set stays closed.
        return false;
    }
    Aplica(caixas.Comando(m), IBQryCartaPosse);
    return true;
}

void TfrmCadCartasPosse::MostraColunasDoModo()
{
    // Tipo and Endereço show only in address mode, and Nº Sepultura only in grave-number mode.
    DBGrid1->setColumnHidden(kColTipo, modo_ != Modo::Endereco);
    DBGrid1->setColumnHidden(kColEndereco, modo_ != Modo::Endereco);
    DBGrid1->setColumnHidden(kColNSepultura, modo_ != Modo::NSepultura);
}

bool TfrmCadCartasPosse::AbrePesquisa(const QString &ordem, const QString &nenhum)
{
    // Closed and cleared first, so a refused range leaves nothing open.
    IBQryCartaPosse.Close();
    IBQryCartaPosse.Clear();
    if (!MontaPesquisa(ordem))
        return false;
    {
        // The hourglass lasts only while the query runs.
        Ampulheta ampulheta;
        IBQryCartaPosse.Open();
    }
    // Finding nothing still returns true, so a title click still marks its column.
    if (IBQryCartaPosse.IsEmpty()) {
        Erro(nenhum);
        HabilitaBotoes(EstadoFormulario::kInclusao);
        btn_Imprimir->setEnabled(false);
        Label19->clear();
        edt_Pesquisa->setFocus();
    } else {
        // For example, 3 rows give "3 registro(s) encontrado(s)".
        Label19->setText(QString::number(IBQryCartaPosse.RecordCount())
                         + QStringLiteral(" registro(s) encontrado(s)"));
        HabilitaBotoes(EstadoFormulario::kAlteracao);
        // Not emptied first: a street type or state that no item shows
        // leaves its box as it was.
        CarregaCampos();
        // The row the query stands on after opening becomes the letter shown.
        CodigoAtual = IBQryCartaPosse.FieldByName(QStringLiteral("cpo_codigo")).AsInteger();
        btn_Imprimir->setEnabled(true);
    }
    MostraColunasDoModo();
    HabilitaNavegacao();
    return true;
}

void TfrmCadCartasPosse::btn_PesquisarClick()
{
    AbrePesquisa({}, QStringLiteral("Nenhum registro encontrado."));
}

void TfrmCadCartasPosse::DBGrid1TitleClick(int coluna)
{
    // The ORDER BY names only a field of the grid's own columns.
    if (coluna < 0 || coluna >= CamposDaGrade().size())
        return;
    // Marked also when nothing was found, but not after a range refusal.
    if (AbrePesquisa(CamposDaGrade().at(coluna), QStringLiteral("Não há registro a ser ordenado.")))
        DBGrid1->MarcaTitulo(coluna);
}

void TfrmCadCartasPosse::DBGrid1CellClick()
{
    // A click loads the row but stays on Pesquisa; a double click or Enter also moves to Cadastro.
    if (TemCartas())
        CarregaLinhaAtual();
}

void TfrmCadCartasPosse::DBGrid1DblClick()
{
    if (!TemCartas())
        return;
    CarregaLinhaAtual();
    MostraCadastro(edt_Codigo);
}

void TfrmCadCartasPosse::DBGrid1KeyPress()
{
    // With no rows, CodigoAtual drops to 0 while the boxes keep what they show, so a later Alterar
    // checks the code box against 0.
    if (!IBQryCartaPosse.Active() || IBQryCartaPosse.IsEmpty()) {
        CodigoAtual = 0;
        return;
    }
    if (!TemCartas())
        return;
    CarregaLinhaAtual();
    MostraAba(PageControl1, TabSheetCadastro);
}

void TfrmCadCartasPosse::DBGrid1KeyUp()
{
    if (TemCartas())
        CarregaLinhaAtual();
}

void TfrmCadCartasPosse::btn_ImprimirClick()
{
    // Held for the whole printout; its destructor resumes the grid even if ImprimeCartasPosse
    // throws.
    const PausaGrade pausa(DBGrid1);
    ImprimeCartasPosse(IBQryCartaPosse, this);
}
