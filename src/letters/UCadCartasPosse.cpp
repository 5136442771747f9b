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
const CriterioPesquisa kPorNome{.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("cpo_nome"),
                                .parametro = QStringLiteral("p_nome"), .largura = kLarguraTexto};
const CriterioPesquisa kPorEndereco{.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("cpo_ender"),
                                    .parametro = QStringLiteral("p_endereco"), .largura = kLarguraTexto};
const CriterioPesquisa kPorSepultura{.modo = ModoPesquisa::Numeros, .coluna = QStringLiteral("cpo_nro_sepult"),
                                     .parametro = QStringLiteral("p_sepultura"),
                                     .parametroFinal = QStringLiteral("p_sepultura1"), .faixaConferida = true,
                                     .nome = QStringLiteral("Nº de Sepultura"), .faixaNaPropriaOrdem = true};
// SQLCODEs of a key the table already holds, and of a row that others cite.
constexpr int kChaveDuplicada = -803;
constexpr int kChaveEstrangeira = -530;
// How many times a code taken as MAX + 1 is taken again when another desk
// saved it first.
constexpr int kTentativasCodigo = 5;


void Erro(const QString &texto)
{
    Mensagem(texto, kTituloPadrao, Icone::Erro);
}

const QList<ColunaGrade> kColunas{
    {QStringLiteral("CPO_CODIGO"), QStringLiteral("Código"), 60},
    {QStringLiteral("CPO_NOME"), QStringLiteral("Nome"), 350},
    {QStringLiteral("CPO_TIPO_LOGR"), QStringLiteral("Tipo"), 0},
    {QStringLiteral("CPO_ENDER"), QStringLiteral("Endereço"), 0},
    {QStringLiteral("CPO_NRO_SEPULT"), QStringLiteral("Nº Sepultura"), 0},
};
enum ColunaGradeCarta { kColTipo = 2, kColEndereco = 3, kColNSepultura = 4 };

// The grid stops following the record set while a printout walks it, and
// follows it again however the printout ends.
class PausaGrade {
public:
    explicit PausaGrade(GradeClassica *g) : g_(g) { g_->PausaAcompanhamento(); }
    ~PausaGrade() { g_->RetomaAcompanhamento(); }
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
    : QDialog(parent), IBQryCartaPosse(db), db_(db)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmCadCartasPosse"));
    setFixedSize(616, 471);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    cbbox_Tipo->addItems({QStringLiteral("RUA"), QStringLiteral("AVN"), QStringLiteral("ALA"),
                          QStringLiteral("TRV"), QStringLiteral("FAZ"), QStringLiteral("SIT")});
    cbbox_Tipo->setCurrentIndex(-1);
    cbbox_UF->addItems(kUFs);
    cbbox_UF->setCurrentIndex(int(kUFs.indexOf(QStringLiteral("SP"))));

    // The 22 columns of carta_posse in their stored order, which is the
    // order of the insert's values. Texts go as the empty text when empty,
    // but Quadra and Lote, which go as NULL; a stored street type or state
    // that no item shows leaves the box as it was.
    campos_ = {
        Inteiro(edt_Codigo, "cpo_codigo", "p_codigo"),
        Texto(edt_Nome, "cpo_nome", "p_nome").Maiusculas().VazioComoTexto(),
        Lista(cbbox_Tipo, "cpo_tipo_logr", "p_tipo").VazioComoTexto().MantemSemItem(),
        Texto(edt_Endereco, "cpo_ender", "p_endereco").Maiusculas().VazioComoTexto(),
        Texto(edt_Bairro, "cpo_bairro", "p_bairro").Maiusculas().VazioComoTexto(),
        Texto(edt_Complemento, "cpo_compl", "p_complemento").Maiusculas().VazioComoTexto(),
        Texto(edt_Cidade, "cpo_cidade", "p_cidade").Maiusculas().VazioComoTexto(),
        Lista(cbbox_UF, "cpo_uf", "p_uf").VazioComoTexto().MantemSemItem(),
        Digitos(mskedt_CEP, "cpo_cep", "p_cep", kMascaraCEP).VazioComoTexto(),
        Digitos(mskedt_Fone, "cpo_fone", "p_fone", kMascaraFone).VazioComoTexto(),
        Inteiro(edt_Livro, "cpo_livro", "p_livro"),
        Inteiro(edt_Carta, "cpo_carta", "p_carta"),
        Inteiro(edt_Folha, "cpo_folha", "p_folha"),
        Inteiro(edt_NSepultura, "cpo_nro_sepult", "p_nro_sepult"),
        Inteiro(edt_NGuia, "cpo_nro_guia", "p_nro_guia"),
        Data(DateEdt_Data, "cpo_data", "p_data"),
        Texto(edt_Escriturario, "cpo_escritur", "p_escriturario").Maiusculas().VazioComoTexto(),
        Memo(Memo1, "cpo_obs", "p_obs"),
        Texto(EdtQuadra, "cpo_quadra", "p1"),
        Texto(EdtLote, "cpo_lote", "p2"),
        Dinheiro(CurrcyEdt_ValorTotal, "cpo_vrpago", "p3"),
        Data(DateEdt_DtQuitacao, "cpo_dtquitacao", "p4"),
    };
    estado_ = {{btn_Gravar, true, false}, {btn_Alterar, false, true},
               {btn_Excluir, false, true}, {btn_Cancelar, true, true}};
    campos_.InstalaConvencoes();
    InstalaLimiteMemo(Memo1, 1000);
    InstalaAoEntrar(edt_Nome, [this] { ExecutaGuardado([this] { edt_NomeEnter(); }); }, true);
    InstalaAoAtivar(this, [this] { FormActivate(); });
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
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheetPesquisa)
            ExecutaGuardado([this] { TabSheetPesquisaShow(); });
    });

    modelo_ = new QueryModel(IBQryCartaPosse, DBGrid1);
    modelo_->DefineColunas(kColunas);
    DBGrid1->DefineModelo(modelo_);
    InstalaCorAlternada(DBGrid1, corLinhaPar);
    MostraColunasDoModo();
    connect(DBGrid1, &GradeClassica::tituloClicado, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1TitleClick));
    connect(DBGrid1, &QAbstractItemView::clicked, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1CellClick));
    connect(DBGrid1, &GradeClassica::duploClique, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1DblClick));
    connect(DBGrid1, &GradeClassica::enterPressionado, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1KeyPress));
    connect(DBGrid1, &GradeClassica::setaSolta, this, Guarda(this, &TfrmCadCartasPosse::DBGrid1KeyUp));

    HabilitaBotoes(EstadoFormulario::kInclusao);
    // What the form opens with is nothing typed.
    campos_.Marca();
}

// --- routines ---------------------------------------------------------------

void TfrmCadCartasPosse::CarregaCampos()
{
    campos_.Carrega(IBQryCartaPosse);
}

void TfrmCadCartasPosse::LimpaCampos()
{
    campos_.Limpa();
}

bool TfrmCadCartasPosse::ValidaCampos()
{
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
    IBQryCartaPosse.Close();
    IBQryCartaPosse.SetSQL(sql);
}

void TfrmCadCartasPosse::RecarregaCarta()
{
    Prepara(Comandos::kCartaSeleciona);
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
    return IBQryCartaPosse.Active() && !IBQryCartaPosse.IsEmpty()
           && IBQryCartaPosse.HasField(QStringLiteral("cpo_codigo"));
}

void TfrmCadCartasPosse::CarregaLinhaAtual()
{
    CodigoAtual = IBQryCartaPosse.FieldByName(QStringLiteral("cpo_codigo")).AsInteger();
    LimpaCampos();
    CarregaCampos();
    HabilitaNavegacao();
    HabilitaBotoes(EstadoFormulario::kAlteracao);
}

bool TfrmCadCartasPosse::CodigoEhDoRegistroExibido()
{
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
    MostraAba(PageControl1, TabSheetCadastro);
    HabilitaBotoes(EstadoFormulario::kInclusao);
    btn_Anterior->setEnabled(false);
    btn_Proximo->setEnabled(false);
    edt_Codigo->setFocus();
}

void TfrmCadCartasPosse::FormClose()
{
    tinhaRegistroAoFechar_ = IBQryCartaPosse.Active() && !IBQryCartaPosse.IsEmpty();
    IBQryCartaPosse.Close();
}

void TfrmCadCartasPosse::btn_FecharClick()
{
    if (!PodeFecharSemGravar(campos_))
        return;
    FormClose();
    done(-1);
}

// --- look-up ----------------------------------------------------------------

void TfrmCadCartasPosse::edt_NomeEnter()
{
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
    CodigoAtual = IBQryCartaPosse.FieldByName(QStringLiteral("cpo_codigo")).AsInteger();
    LimpaCampos();
    CarregaCampos();
    HabilitaBotoes(EstadoFormulario::kAlteracao);
    HabilitaNavegacao();
    btn_Imprimir->setEnabled(true);
}

// --- saving -----------------------------------------------------------------

int TfrmCadCartasPosse::MaiorCodigo()
{
    Prepara(Comandos::kCartaMaximo);
    IBQryCartaPosse.Open();
    return IBQryCartaPosse.FieldByName(QStringLiteral("Maximo")).AsInteger();
}

void TfrmCadCartasPosse::Inclui(int codigo)
{
    Prepara(Comandos::kCartaInsere);
    campos_.Vincula(IBQryCartaPosse, Operacao::Inclusao);
    IBQryCartaPosse.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo);
    IBQryCartaPosse.ExecSQL();
}

void TfrmCadCartasPosse::btn_GravarClick()
{
    if (!ValidaCampos())
        return;
    // A box that does not convert is told before the question.
    campos_.ConfereValores();
    if (!Confirma(QStringLiteral("Confirma a inclusão do registro?")))
        return;

    const int maximo = MaiorCodigo();
    int codigo = 0;
    if (!edt_Codigo->text().isEmpty()) {
        // A code the clerk typed is the clerk's: it is used as typed, and a
        // code already on file is refused by the table's key.
        codigo = CamposFormulario::Valor(*campos_.PorControle(edt_Codigo)).toInt();
        if (maximo > codigo
            && !Confirma(QStringLiteral("O código digitado é menor do que o último cadastrado.\n"
                                   "Último código: %1. Deseja continuar?")
                        .arg(maximo))) {
            edt_Codigo->setFocus();
            return;
        }
        Inclui(codigo);
    } else {
        // MAX + 1 is taken without a lock, so another desk may have saved the
        // same code a moment before. The clerk did not choose it: take the
        // next one and try again.
        codigo = maximo + 1;
        for (int tentativa = 1;; ++tentativa) {
            try {
                Inclui(codigo);
                break;
            } catch (const DbError &e) {
                if (e.SqlCode() != kChaveDuplicada || tentativa == kTentativasCodigo)
                    throw;
            }
            codigo = MaiorCodigo() + 1;
        }
    }
    db_.Commit();
    CodigoAtual = codigo;
    Mensagem(QStringLiteral("Registro incluído com sucesso!"), kTituloPadrao, Icone::Exclamacao);

    MostraCadastro(edt_Codigo);
    HabilitaBotoes(EstadoFormulario::kAlteracao);
    edt_Codigo->setText(QString::number(codigo));
    Label19->clear();
    RecarregaCarta();
}

// --- changing, deleting, cancelling -------------------------------------------

void TfrmCadCartasPosse::btn_AlterarClick()
{
    if (!ValidaCampos() || !CodigoEhDoRegistroExibido())
        return;
    campos_.ConfereValores();
    if (!Confirma(QStringLiteral("Confirma a alteração do registro?")))
        return;
    Prepara(Comandos::kCartaAltera);
    campos_.Vincula(IBQryCartaPosse, Operacao::Alteracao);
    IBQryCartaPosse.ExecSQL();
    // Another desk may have deleted the letter since it was shown.
    const bool alterou = IBQryCartaPosse.RowsAffected() > 0;
    db_.Commit();
    if (alterou)
        Mensagem(QStringLiteral("Alteração efetuada com sucesso!"), kTituloPadrao, Icone::Exclamacao);
    else
        Mensagem(kRegistroNaoExisteMais, kTituloAtencao, Icone::Erro);

    HabilitaNavegacao();
    Label19->clear();
    RecarregaCarta();
}

void TfrmCadCartasPosse::btn_ExcluirClick()
{
    if (!Confirma(QStringLiteral("Deseja realmente excluir este registro?")))
        return;
    try {
        Prepara(Comandos::kCartaExclui);
        IBQryCartaPosse.ParamByName(QStringLiteral("p_codigo")).AsInteger(CodigoAtual);
        IBQryCartaPosse.ExecSQL();
        db_.Commit();
    } catch (const DbError &e) {
        // Death records that cite the letter are named; any other refusal
        // is a failure like every other.
        if (e.SqlCode() != kChaveEstrangeira)
            throw;
        Prepara(Comandos::kCartaCitadaPor);
        IBQryCartaPosse.ParamByName(QStringLiteral("p_codigo")).AsInteger(CodigoAtual);
        IBQryCartaPosse.Open();
        if (IBQryCartaPosse.IsEmpty())
            throw;
        MostraCitacoes();
        return;
    }
    LimpaCampos();
    btn_Imprimir->setEnabled(false);
    HabilitaNavegacao();
    HabilitaBotoes(EstadoFormulario::kInclusao);
    Label19->clear();
    edt_Codigo->setFocus();
}

void TfrmCadCartasPosse::MostraCitacoes()
{
    for (IBQryCartaPosse.First(); !IBQryCartaPosse.Eof(); IBQryCartaPosse.Next())
        Erro(QStringLiteral("Este registro está vinculado ao registro de óbito: \n\n%1 - %2\n\n"
                            "Não é possível excluir.")
                 .arg(IBQryCartaPosse.FieldByName(QStringLiteral("obi_codigo")).AsString(),
                      IBQryCartaPosse.FieldByName(QStringLiteral("obi_nome")).AsString()));
    // The letter stays, and so does what the form shows of it; the record
    // set holds the letter again, so the grid and the arrows never stand on
    // death records that no letter control can show.
    Prepara(Comandos::kCartaSeleciona);
    IBQryCartaPosse.ParamByName(QStringLiteral("p_codigo")).AsInteger(CodigoAtual);
    IBQryCartaPosse.Open();
    HabilitaNavegacao();
    edt_Codigo->setFocus();
}

void TfrmCadCartasPosse::btn_CancelarClick()
{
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
    if (modo_ == Modo::Nome) {
        Label18->setText(QStringLiteral("Nome"));
        Combinacoes().Dicas(QStringLiteral("Nome"));
        Combinacoes().Mostra(true);
    }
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
    const Escolha &e = *std::find_if(std::begin(kEscolhas), std::end(kEscolhas),
                                     [m](const Escolha &x) { return x.modo == m; });
    modo_ = m;
    const bool faixa = *e.rotuloFinal != 0;
    if (faixa) {
        edt_Pesquisa->clear();
        edt_PesquisaFinal->clear();
    }
    Label18->setText(QString::fromUtf8(e.rotulo));
    edt_Pesquisa->resize(faixa ? 113 : 472, edt_Pesquisa->height());
    edt_Pesquisa->setMaxLength(faixa ? 9 : 32767);
    Label21->setText(QString::fromUtf8(e.rotuloFinal));
    Label21->setVisible(faixa);
    edt_PesquisaFinal->setVisible(faixa);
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
    p.selecao = {QStringLiteral("SELECT * FROM carta_posse ")};
    switch (modo_) {
    case Modo::Codigo: p.criterio = kPorCodigo; break;
    case Modo::Nome: p.criterio = kPorNome; break;
    case Modo::Endereco: p.criterio = kPorEndereco; break;
    case Modo::NSepultura: p.criterio = kPorSepultura; break;
    }
    p.combinacao = Combinacoes().Escolhida();
    p.texto = p.inicial = edt_Pesquisa->text();
    p.final = edt_PesquisaFinal->text();
    p.ordem = ordem;
    const CaixasPesquisa caixas{edt_Pesquisa, edt_PesquisaFinal};
    const MontagemPesquisa m = caixas.Monta(p);
    if (m.recusa && !m.recusa->DoConteudo()) {
        // A range refused by its rule: the count and the printout go with
        // the record set already closed.
        Erro(m.recusa->mensagem);
        caixas.Caixa(*m.recusa)->setFocus();
        Label19->clear();
        btn_Imprimir->setEnabled(false);
        return false;
    }
    Aplica(caixas.Comando(m), IBQryCartaPosse);
    return true;
}

void TfrmCadCartasPosse::MostraColunasDoModo()
{
    DBGrid1->setColumnHidden(kColTipo, modo_ != Modo::Endereco);
    DBGrid1->setColumnHidden(kColEndereco, modo_ != Modo::Endereco);
    DBGrid1->setColumnHidden(kColNSepultura, modo_ != Modo::NSepultura);
}

bool TfrmCadCartasPosse::AbrePesquisa(const QString &ordem, const QString &nenhum)
{
    IBQryCartaPosse.Close();
    IBQryCartaPosse.Clear();
    if (!MontaPesquisa(ordem))
        return false;
    {
        Ampulheta ampulheta;
        IBQryCartaPosse.Open();
    }
    if (IBQryCartaPosse.IsEmpty()) {
        Erro(nenhum);
        HabilitaBotoes(EstadoFormulario::kInclusao);
        btn_Imprimir->setEnabled(false);
        Label19->clear();
        edt_Pesquisa->setFocus();
    } else {
        Label19->setText(QString::number(IBQryCartaPosse.RecordCount())
                         + QStringLiteral(" registro(s) encontrado(s)"));
        HabilitaBotoes(EstadoFormulario::kAlteracao);
        // Not emptied first: a street type or state that no item shows
        // leaves its box as it was.
        CarregaCampos();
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
    const PausaGrade pausa(DBGrid1);
    ImprimeCartasPosse(IBQryCartaPosse, this);
}
