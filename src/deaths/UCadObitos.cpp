/*
 * The dialog for the register of deaths in the table obitos. Each entry of `campos_` ties one box
 * to one column of `Obito`. A record reaches the boxes one way only: the current row of
 * `qObitos1`, through `CarregaCampos`. That row comes from a look-up by grave number, a Pesquisa
 * search, paging or a grid click. Gravar, Alterar and Excluir go through `servico_` and then
 * re-read by code. `qObitos1` is shared by the look-up, the search grid and printing, and
 * `CodigoAtual` holds the code of the record the boxes show.
 */
#include "deaths/UCadObitos.h"

#include "common/CaixaData.h"
#include "common/CaixaMoeda.h"
#include "common/Convencoes.h"
#include "common/Cores.h"
#include "common/EditBotao.h"
#include "base/Estados.h"
#include "common/GradeClassica.h"
#include "common/Ampulheta.h"
#include "common/GradeResultado.h"
#include "common/Guarda.h"
#include "base/Mascara.h"
#include "common/Mensagem.h"
#include "common/PesquisaFormulario.h"
#include "data/Comandos.h"
#include "letters/UBuscaCartaPosse.h"
#include "platform/report/UPreviewRelatorio.h"
#include "reports/GuiaRecolhimento.h"
#include "reports/ImpressosTexto.h"

#include <QCloseEvent>
#include <QStyle>
#include <QTabBar>

namespace {
// `CarregaCampos` adds the deceased's name in brackets after this title, and `LimpaCampos` puts
// the bare title back.
const QString kTitulo = QStringLiteral("KIRO - Cadastro de Óbitos");
// Width of obi_nome and obi_declarante, the columns the text searches read.
constexpr int kLarguraNome = 60;
// What each choice of the Pesquisa tab reads. A range of grave numbers or of
// dates needs both ends; with one missing every record is listed.
const CriterioPesquisa kPorCodigo{.modo = ModoPesquisa::Numeros, .coluna = QStringLiteral("obi_codigo"),
                                  .parametro = QStringLiteral("p_codigo"),
                                  .parametroFinal = QStringLiteral("p_codigo1")};
// The text is held to the column's 60 characters, so a longer name is refused rather than cut.
const CriterioPesquisa kPorNome{.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("obi_nome"),
                                .parametro = QStringLiteral("p_nome"), .largura = kLarguraNome};
// Both date criteria use the same parameter names; only the column read differs.
const CriterioPesquisa kPorFalecimento{.modo = ModoPesquisa::Datas, .coluna = QStringLiteral("obi_dt_falec"),
                                       .parametro = QStringLiteral("data_inicial"),
                                       .parametroFinal = QStringLiteral("data_final")};
const CriterioPesquisa kPorSepultamento{.modo = ModoPesquisa::Datas, .coluna = QStringLiteral("obi_dt_sepult"),
                                        .parametro = QStringLiteral("data_inicial"),
                                        .parametroFinal = QStringLiteral("data_final")};
// Read like the name, over the declarant's column.
const CriterioPesquisa kPorDeclarante{.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("obi_declarante"),
                                      .parametro = QStringLiteral("p_declarante"), .largura = kLarguraNome};

} // namespace

// The form opens on `exercicio`; every record it writes carries that year.
TfrmCadObitos::TfrmCadObitos(Database &db, const int &exercicio, QWidget *parent)
    : QDialog(parent), qObitos1(db), qAux(db), qEmpresa(db), db_(db), exercicio_(exercicio),
      servico_(db)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmCadObitos"));
    // The layout places its buttons at fixed coordinates (see `PageControl1Change`), so the window
    // cannot be resized.
    setFixedSize(690, 489);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Lets the tab bar react to the mouse passing over it.
    PageControl2->tabBar()->setAttribute(Qt::WA_Hover);
    btn_Anterior->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    btn_Proximo->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));

    cbbox_Sexo->addItems({QStringLiteral("M"), QStringLiteral("F")});
    // The five labels line up by position with the one-letter codes given to `Lista` for
    // `estadoCivil` below. For example, VIUVO(A) is fourth and is stored as V, and OUTROS(S) is
    // stored as O.
    cbbox_EstadoCivil->addItems({QStringLiteral("SOLTEIRO(A)"), QStringLiteral("CASADO(A)"),
                                 QStringLiteral("DIVORCIADO(A)"), QStringLiteral("VIUVO(A)"),
                                 QStringLiteral("OUTROS(S)")});
    cbbox_Tipo->addItems({QStringLiteral("RUA"), QStringLiteral("AVN"), QStringLiteral("ALA"),
                          QStringLiteral("TRV"), QStringLiteral("FAZ"), QStringLiteral("SIT")});
    // The same list of states serves the deceased's address and the taxpayer's.
    cbbox_UF->addItems(kUFs);
    CbBxUFContribuinte->addItems(kUFs);

    // The box of each column of obitos that one shows, in the stored order
    // (records/Obito.cpp says how each is stored).
    const TabelaColunas<Obito> &k = ColunasObito();
    // The code box is marked `NaoLimpa`. That is why Excluir and Cancelar clear `edt_Codigo`
    // themselves after `LimpaCampos`, and why a look-up that finds nothing still keeps the typed
    // number.
    campos_ = {
        Inteiro(edt_Codigo, k[&Obito::codigo]).NaoLimpa(),
        Inteiro(edt_Folha, k[&Obito::folha]),
        Data(DateEdt_DataFalecimento, k[&Obito::dataFalecimento]),
        Data(DateEdt_DataSepultamento, k[&Obito::dataSepultamento]),
        Texto(edt_Nome, k[&Obito::nome]).Maiusculas(),
        Lista(cbbox_Sexo, k[&Obito::sexo]),
        Texto(edt_Cor, k[&Obito::cor]).Maiusculas(),
        Texto(edt_Naturalidade, k[&Obito::naturalidade]).Maiusculas(),
        Texto(edt_Profissao, k[&Obito::profissao]).Maiusculas(),
        Lista(cbbox_EstadoCivil, k[&Obito::estadoCivil],
              {QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("V"),
               QStringLiteral("O")}),
        Inteiro(edt_Anos, k[&Obito::anos]),
        Inteiro(edt_Mes, k[&Obito::meses]),
        Inteiro(edt_Dias, k[&Obito::dias]),
        Texto(edt_Pai, k[&Obito::pai]).Maiusculas(),
        Texto(edt_Mae, k[&Obito::mae]).Maiusculas(),
        Texto(edt_CausaMorte, k[&Obito::causaMorte]).Maiusculas(),
        Texto(edt_NomeDeclarante, k[&Obito::declarante]).Maiusculas(),
        Dinheiro(CurrcyEdt_ValorTaxa, k[&Obito::valorTaxa]),
        Inteiro(edt_NGuia, k[&Obito::numeroGuia]),
        Data(DateEdt_DataRecolhimento, k[&Obito::dataRecolhimento]),
        Inteiro(edt_NRegistro, k[&Obito::registroNumero]),
        Texto(edt_RegLivro, k[&Obito::registroLivro]).Maiusculas(),
        Inteiro(edt_RegFolha, k[&Obito::registroFolha]),
        Data(DateEdt_RegData, k[&Obito::registroData]),
        Texto(edt_RegLocal, k[&Obito::registroLocal]).Maiusculas(),
        Texto(edt_RegMedico, k[&Obito::medico]).Maiusculas(),
        Texto(edt_CodigoSaude, k[&Obito::codigoSaude]).Maiusculas(),
        Texto(edt_TipoSepultamento, k[&Obito::tipoSepultamento]).Maiusculas(),
        Inteiro(edt_NSepultamento, k[&Obito::numeroSepultamento]),
        Texto(edt_Setor, k[&Obito::setor]),
        Texto(edt_Quadra, k[&Obito::quadra]),
        Texto(edt_Lote, k[&Obito::lote]),
        Texto(edt_Rua, k[&Obito::rua]).Maiusculas(),
        Inteiro(edt_NRequerimento, k[&Obito::numeroRequerimento]),
        Data(DateEdt_DataRequerimento, k[&Obito::dataRequerimento]),
        Inteiro(ComboEdt_CodCartaPosse, k[&Obito::cartaPosse]).QualquerCaractere(),
        Memo(Memo1, k[&Obito::obs]),
        Lista(cbbox_Tipo, k[&Obito::tipoLogradouro]),
        Texto(edt_Endereco, k[&Obito::endereco]).Maiusculas(),
        Texto(edt_Bairro, k[&Obito::bairro]).Maiusculas(),
        Texto(edt_Complemento, k[&Obito::complemento]).Maiusculas(),
        Texto(edt_Cidade, k[&Obito::cidade]).Maiusculas(),
        Lista(cbbox_UF, k[&Obito::uf]),
        Digitos(mskedt_CEP, k[&Obito::cep], kMascaraCEP),
        Texto(EdtRG, k[&Obito::rg]).Maiusculas(),
        Digitos(MaskEdtCPF, k[&Obito::cpf], kMascaraCPF).Cpf(),
        Digitos(mskedt_Fone, k[&Obito::fone], kMascaraFone),
        Texto(EdtNomeDeclaranteCartorio, k[&Obito::declaranteCartorio]).Maiusculas(),
        Texto(EdtNomeRequerente, k[&Obito::requerente]).Maiusculas(),
        Texto(EdtNomeContribuinte, k[&Obito::nomeContribuinte]).Maiusculas(),
        Texto(EdtEnderecoContribuinte, k[&Obito::enderecoContribuinte]).Maiusculas(),
        Texto(EdtComplementoContribuinte, k[&Obito::complementoContribuinte]).Maiusculas(),
        Texto(EdtBairroContribuinte, k[&Obito::bairroContribuinte]).Maiusculas(),
        Texto(EdtCidadeContribuinte, k[&Obito::cidadeContribuinte]).Maiusculas(),
        Digitos(MaskEdtCEPContribuinte, k[&Obito::cepContribuinte], kMascaraCEP),
        Lista(CbBxUFContribuinte, k[&Obito::ufContribuinte]),
        Digitos(MaskEdtFoneContribuinte, k[&Obito::foneContribuinte], kMascaraFone),
        Texto(EdtRGContribuinte, k[&Obito::rgContribuinte]).Maiusculas(),
        Digitos(MaskEdtCPFContribuinte, k[&Obito::cpfContribuinte], kMascaraCPF).Cpf(),
        Texto(EdtOrdem, k[&Obito::ordem]),
        Memo(MemoObs, k[&Obito::obs2]),
    };
    // Each button comes with a flag for each form state: Gravar in the first state only, Alterar
    // and Excluir in the second only, Cancelar in both.
    estado_ = {{btn_Gravar, true, false}, {btn_Alterar, false, true},
               {btn_Excluir, false, true}, {btn_Cancelar, true, true}};
    // The conventions go on before the first clear, so the form opens empty under them.
    campos_.InstalaConvencoes();
    LimpaCampos();
    // Both CPF boxes are checked, the deceased's and the taxpayer's.
    InstalaVerificaCPF(MaskEdtCPF);
    InstalaVerificaCPF(MaskEdtCPFContribuinte);
    // Moving into Folha looks up the grave number just typed. The call goes through
    // `ExecutaGuardado`, since it does not come from a button.
    InstalaAoEntrar(edt_Folha, [this] { ExecutaGuardado([this] { edt_FolhaEnter(); }); });
    InstalaRodaComoSetas(this);
    // Closing the window asks `PodeFecharSemGravar` first; `FormClose` runs only when closing goes
    // ahead.
    InstalaAoFechar(this, [this] { FormClose(); }, [this] { return PodeFecharSemGravar(campos_); });

    // Each button's handler is wrapped by `Guarda` for this form.
    connect(btn_Gravar, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::btn_GravarClick));
    connect(btn_Alterar, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::btn_AlterarClick));
    connect(btn_Excluir, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::btn_ExcluirClick));
    connect(btn_Cancelar, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::btn_CancelarClick));
    connect(btn_Anterior, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::btn_AnteriorClick));
    connect(btn_Proximo, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::btn_ProximoClick));
    connect(btn_Fechar, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::btn_FecharClick));
    connect(ComboEdt_CodCartaPosse, &EditBotao::botaoClicado, this,
            Guarda(this, &TfrmCadObitos::ComboEdt_CodCartaPosseButtonClick));
    // A tab change rearranges the buttons; the tab index itself is not used.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int) { ExecutaGuardado([this] { PageControl1Change(); }); });
    // The Insert key starts a new record, as `TeclaInsertNovoRegistro` does.
    connect(InstalaInsertNovoRegistro(this), &TeclaInsert::novoRegistro, this,
            Guarda(this, &TfrmCadObitos::TeclaInsertNovoRegistro));
    connect(btn_Imprimir, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::btn_ImprimirClick));
    connect(BtnImprimirGuia, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::BtnImprimirGuiaClick));

    // Pesquisa tab.
    for (QWidget *w : {static_cast<QWidget *>(Edt_Pesquisa), static_cast<QWidget *>(DateEdtInicial),
                       static_cast<QWidget *>(DateEdtFinal), static_cast<QWidget *>(edt_ExercicioFinal)}) {
        // Each search box is highlighted while it has focus, and Enter moves to the next box.
        InstalaRealce(w);
        InstalaEnterAvanca(w);
    }
    InstalaMaiusculas(Edt_Pesquisa);
    // The end box of a grave-number range takes only digits and only characters the code page
    // holds.
    InstalaSoDigitos(edt_ExercicioFinal);
    InstalaTextoWin1252(edt_ExercicioFinal);
    // A box the search refuses is named by the label shown beside it.
    lbl_Pesquisa->setBuddy(Edt_Pesquisa);
    // The end label names the end box until `EscolheCriterio` assigns buddies for the chosen
    // criterion.
    lbl_PesquisaFinal->setBuddy(edt_ExercicioFinal);
    // Digits only while the choice is the grave number.
    soDigitosPesquisa_ = InstalaSoDigitos(Edt_Pesquisa);
    Edt_Pesquisa->removeEventFilter(soDigitosPesquisa_);
    DateEdtInicial->DefineTituloCalendario(QStringLiteral("Selecione uma data"));
    DateEdtFinal->DefineTituloCalendario(QStringLiteral("Selecione uma data"));
    // On entering the search box, `Edt_PesquisaEnter` sets the hint for the current criterion.
    InstalaAoEntrar(Edt_Pesquisa, [this] { Edt_PesquisaEnter(); }, true);
    // Each radio button calls its own handler for its criterion.
    LigaEscolhas({{RBCodigo, [this] { RBCodigoClick(); }},
                  {RBNome, [this] { RBNomeClick(); }},
                  {RBDataFalecimento, [this] { RBDataFalecimentoClick(); }},
                  {RBDataSepultamento, [this] { RBDataSepultamentoClick(); }},
                  {RBDeclarante, [this] { RBDeclaranteClick(); }}});
    connect(BitBtnPesquisar, &QPushButton::clicked, this, Guarda(this, &TfrmCadObitos::BitBtnPesquisarClick));
    // An empty grid shows this text instead of rows.
    cxGridObitos->DefineTextoVazio(QStringLiteral("<Nenhum registro encontrado>"));
    cxGridObitos->DefineCorAlternada(corLinhaPar);
    // One click shows the chosen row in the boxes.
    connect(cxGridObitos, &GradeResultado::linhaEscolhida, this,
            Guarda(this, &TfrmCadObitos::cxGridObitosDBTableView1CellClick));
    // Confirming a row (double click) only switches to the Cadastro tab, since the click has
    // already loaded the row.
    connect(cxGridObitos, &GradeResultado::linhaConfirmada, this,
            Guarda(this, &TfrmCadObitos::cxGridObitosDBTableView1DblClick));
}

// --- routines ---------------------------------------------------------------

void TfrmCadObitos::LimpaCampos()
{
    // Every box except the code box empties, as marked in `campos_`.
    campos_.Limpa();
    setWindowTitle(kTitulo);
    // No stored record is shown now, so there is no voucher to print.
    BtnImprimirGuia->setEnabled(false);
}

// Builds the record from the boxes through the same column table `CarregaCampos` reads with.
Obito TfrmCadObitos::ObitoDigitado() const
{
    Obito o;
    campos_.Preenche(o, ColunasObito());
    // The year comes from the form, not from any box.
    o.exercicio = exercicio_;
    return o;
}

// Fills the boxes from the current row of `qObitos1`, so the set must be open and positioned on a
// row.
void TfrmCadObitos::CarregaCampos()
{
    campos_.Carrega(ServicoObitos::Le(qObitos1), ColunasObito());
    setWindowTitle(kTitulo + QStringLiteral(" [") + qObitos1.FieldByName(QStringLiteral("obi_nome")).AsString()
                   + QStringLiteral("]"));
    // The voucher needs both a tax above zero and a voucher number. A tax of 0,00, or a number of
    // blanks, leaves the button off.
    BtnImprimirGuia->setEnabled(CurrcyEdt_ValorTaxa->Centavos() > 0
                                && !edt_NGuia->text().trimmed().isEmpty());
}

bool TfrmCadObitos::ValidaCampos()
{
    // Neither check trims: a name of blanks passes.
    if (edt_Codigo->text().isEmpty()) {
        // The two refusals use different window titles.
        Mensagem(QStringLiteral("Informe o NÚMERO DA SEPULTURA."), kTituloAtencao, Icone::Erro);
        // `MostraCadastro` brings the box into view before it takes focus.
        MostraCadastro(edt_Codigo);
        return false;
    }
    if (edt_Nome->text().isEmpty()) {
        Mensagem(QStringLiteral("É necessário informar o NOME DO FALECIDO."), kTituloPadrao, Icone::Erro);
        MostraCadastro(edt_Nome);
        return false;
    }
    return true;
}

void TfrmCadObitos::HabilitaNavegacao()
{
    // The arrows follow the position of `qObitos1` within its rows.
    HabilitaSetas(qObitos1, btn_Anterior, btn_Proximo);
}

// Replaces whatever `qObitos1` held, including a search result, with the rows for this one code.
void TfrmCadObitos::CarregaObito(int codigo)
{
    qObitos1.Close();
    qObitos1.SetSQL(Comandos::kObitoSeleciona);
    qObitos1.ParamByName(QStringLiteral("p_codigo")).AsInteger(codigo);
    qObitos1.Open();
    // The boxes empty before loading. If the code is not found, they stay empty and the code box
    // keeps the typed number.
    LimpaCampos();
    if (!qObitos1.IsEmpty())
        CarregaCampos();
    // Printing is offered only when the code was found.
    btn_Imprimir->setEnabled(!qObitos1.IsEmpty());
    HabilitaNavegacao();
}

// Shows the highest grave number stored, read from the query's `Ultimo` column.
void TfrmCadObitos::MostraUltimoNumero()
{
    qAux.Close();
    qAux.SetSQL(Comandos::kUltimoCodigo);
    qAux.ParamByName(QStringLiteral("p1")).AsInteger(1);
    qAux.Open();
    LblUltimo->setText(QStringLiteral("Último Nro. de Sepultura: ")
                       + QString::number(qAux.FieldByName(QStringLiteral("Ultimo")).AsLargeInt()));
}

int TfrmCadObitos::CodigoDigitado() const
{
    // Reads the number through the code box's column conversion rather than its raw text.
    return CamposFormulario::Valor(*campos_.PorControle(edt_Codigo)).toInt();
}

// Alterar and Excluir must act on the record whose data is shown. Say record 12 is shown and the
// clerk has typed 15 in the code box without looking it up: the action is refused and focus
// returns to the box.
bool TfrmCadObitos::CodigoEhDoRegistroExibido()
{
    if (ChaveDoRegistroExibido(edt_Codigo, CodigoAtual,
                               QStringLiteral("O número da sepultura não corresponde ao registro exibido.\n\n"
                                              "Carregue o registro antes de alterá-lo ou excluí-lo.")))
        return true;
    MostraCadastro(edt_Codigo);
    return false;
}

void TfrmCadObitos::MostraCadastro(QWidget *foco)
{
    // Not through Folha: entering it would look the number up again.
    MostraAba(PageControl1, TabCadastro);
    // Always opens the first inner tab, where the code box sits.
    MostraAba(PageControl2, PageControl2->widget(0));
    if (foco)
        foco->setFocus();
}

// --- window -----------------------------------------------------------------

void TfrmCadObitos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // `showEvent` runs on every show; `FormShow`'s setup must run only on the first.
    if (mostrado_)
        return;
    mostrado_ = true;
    ExecutaGuardado([this] { FormShow(); });
}

// Runs on the first show: a blank form in the inclusion state, with the highest stored number
// shown.
void TfrmCadObitos::FormShow()
{
    MostraUltimoNumero();
    PageControl1->setCurrentIndex(0);
    // The search label starts as Nome, matching the free-text mode `Edt_Pesquisa` starts in.
    lbl_Pesquisa->setText(QStringLiteral("Nome"));
    HabilitaBotoes(EstadoFormulario::kInclusao);
    HabilitaNavegacao();
    PageControl2->setCurrentIndex(0);
    edt_Codigo->setFocus();
}

void TfrmCadObitos::FormClose()
{
    // The record set goes with the window; the grid over it lets go first.
    qObitos1.Close();
}

// On Pesquisa, the editing and paging buttons hide and the two print buttons slide left. They keep
// the same 79-pixel gap, at 2 and 81 instead of 323 and 402.
void TfrmCadObitos::PageControl1Change()
{
    const bool pesquisa = PageControl1->currentWidget() == TabPesquisa;
    for (QWidget *w : {static_cast<QWidget *>(btn_Gravar), static_cast<QWidget *>(btn_Alterar),
                       static_cast<QWidget *>(btn_Excluir), static_cast<QWidget *>(btn_Cancelar),
                       static_cast<QWidget *>(btn_Anterior), static_cast<QWidget *>(btn_Proximo),
                       static_cast<QWidget *>(Bevel1), static_cast<QWidget *>(Bevel2),
                       static_cast<QWidget *>(Bevel3)})
        w->setVisible(!pesquisa);
    btn_Imprimir->move(pesquisa ? 2 : 323, btn_Imprimir->y());
    BtnImprimirGuia->move(pesquisa ? 81 : 402, BtnImprimirGuia->y());
    // Fechar stays visible on both tabs.
    btn_Fechar->setVisible(true);
    lblRegistrosEncontrados->setVisible(pesquisa);
    if (pesquisa)
        TabSheetPesquisaShow();
}

// --- look-up ----------------------------------------------------------------

void TfrmCadObitos::edt_FolhaEnter()
{
    // An empty code means a new record: the result set goes away, so nothing can page a stored
    // record into the blank form.
    if (edt_Codigo->text().isEmpty()) {
        qObitos1.Close();
        qObitos1.Clear();
        LimpaCampos();
        HabilitaBotoes(EstadoFormulario::kInclusao);
        HabilitaNavegacao();
        btn_Imprimir->setEnabled(false);
        return;
    }
    // The same re-read as after a save, then the state the look-up decides.
    CarregaObito(CodigoDigitado());
    // Nothing stored under this number, so the form is ready to insert it under the number typed.
    if (qObitos1.IsEmpty()) {
        HabilitaBotoes(EstadoFormulario::kInclusao);
        return;
    }
    // `CodigoAtual` changes only when the number was found; `CodigoEhDoRegistroExibido` checks
    // against it.
    CodigoAtual = qObitos1.FieldByName(QStringLiteral("obi_codigo")).AsInteger();
    HabilitaBotoes(EstadoFormulario::kAlteracao);
    PageControl2->setCurrentIndex(0);
    // After the focus-in's own cursor placing (a click puts the cursor).
    QMetaObject::invokeMethod(edt_Folha, &QLineEdit::selectAll, Qt::QueuedConnection);
}

// --- saving -----------------------------------------------------------------

void TfrmCadObitos::btn_GravarClick()
{
    // `ValidaCampos` does not trim, so a code of blanks passes there and is caught by the next
    // check.
    if (!ValidaCampos())
        return;
    if (edt_Codigo->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o NÚMERO DA SEPULTURA."), kTituloAtencao, Icone::Erro);
        // Gravar is often pressed on the Guia tab, where the box is hidden.
        MostraEFoca(edt_Codigo);
        return;
    }
    // A box that does not convert is told before the question.
    campos_.ConfereValores();
    // Nothing is written unless the clerk confirms.
    if (!Confirma(QStringLiteral("Confirma a inclusão do registro?")))
        return;

    // The code `r` reports becomes `CodigoAtual` and is put back into the code box.
    const Resultado r = servico_.Insere(ObitoDigitado());
    // On failure the form keeps what was typed, and focus goes to the code box.
    if (!AvisaResultado(r, campos_, QStringLiteral("Registro incluído com sucesso!"))) {
        MostraEFoca(edt_Codigo);
        return;
    }
    CodigoAtual = r.codigo;

    MostraCadastro(edt_Codigo);
    HabilitaBotoes(EstadoFormulario::kAlteracao);
    edt_Codigo->setText(QString::number(CodigoAtual));
    lblRegistrosEncontrados->clear();
    // Re-reads the record as stored, which also switches the form to the inclusion record's data
    // and enables printing and the voucher. The last-number label then updates to include it.
    CarregaObito(CodigoAtual);
    MostraUltimoNumero();
}

// --- changing, deleting, cancelling -------------------------------------------

void TfrmCadObitos::btn_AlterarClick()
{
    // Both checks run before the confirmation, so nothing is asked about a record that cannot be
    // changed.
    if (!ValidaCampos() || !CodigoEhDoRegistroExibido())
        return;
    campos_.ConfereValores();
    if (!Confirma(QStringLiteral("Confirma a alteração do registro?")))
        return;
    // Takes the code from the row actually open in `qObitos1` when there is one.
    if (qObitos1.Active() && !qObitos1.IsEmpty())
        CodigoAtual = qObitos1.FieldByName(QStringLiteral("obi_codigo")).AsInteger();

    // The re-read below runs whether or not the change was accepted, so the boxes end up showing
    // the record as stored.
    AvisaResultado(servico_.Altera(ObitoDigitado()), campos_, QStringLiteral("Alteração efetuada com sucesso!"));

    HabilitaNavegacao();
    lblRegistrosEncontrados->clear();
    CarregaObito(CodigoAtual);
}

void TfrmCadObitos::btn_ExcluirClick()
{
    // Once this check passes, the code box and `CodigoAtual` hold the same number, so either could
    // name the record to delete.
    if (!CodigoEhDoRegistroExibido())
        return;
    if (!ConfirmaIrreversivel(QStringLiteral("Deseja realmente excluir este registro?")))
        return;
    // Deleted here or by another desk before, the record is gone: the form
    // empties either way, as it always has.
    servico_.Exclui(CodigoDigitado());

    // The code box is cleared here because `LimpaCampos` leaves it.
    edt_Codigo->clear();
    LimpaCampos();
    MostraUltimoNumero();
    btn_Imprimir->setEnabled(false);
    HabilitaNavegacao();
    HabilitaBotoes(EstadoFormulario::kInclusao);
    lblRegistrosEncontrados->clear();
    MostraCadastro(edt_Codigo);
}

// Closes and clears the shared record set, then turns the arrows off accordingly.
void TfrmCadObitos::FechaResultado()
{
    // With no record shown, nothing may page or pick a stored one into the
    // form: it would stand there in state I, and Gravar would refuse it.
    qObitos1.Close();
    qObitos1.Clear();
    HabilitaNavegacao();
}

// A full reset: both print buttons go off and the search result is dropped.
void TfrmCadObitos::btn_CancelarClick()
{
    edt_Codigo->clear();
    LimpaCampos();
    HabilitaBotoes(EstadoFormulario::kInclusao);
    FechaResultado();
    MostraCadastro(edt_Codigo);
    lblRegistrosEncontrados->clear();
    btn_Imprimir->setEnabled(false);
    BtnImprimirGuia->setEnabled(false);
}

// Like Cancelar, except that the code box keeps what it had.
void TfrmCadObitos::TeclaInsertNovoRegistro()
{
    lblRegistrosEncontrados->clear();
    LimpaCampos();
    btn_Imprimir->setEnabled(false);
    FechaResultado();
    HabilitaBotoes(EstadoFormulario::kInclusao);
    MostraCadastro(edt_Codigo);
}

// --- paging -----------------------------------------------------------------

void TfrmCadObitos::Pagina(void (Query::*passo)())
{
    ::Pagina(qObitos1, passo, qObitos1.Active(), btn_Anterior, btn_Proximo, [this] { MostraLinhaAtual(); });
}

// Shows the row `qObitos1` is on, for paging, grid clicks and a fresh search alike; `CodigoAtual`
// follows that row.
void TfrmCadObitos::MostraLinhaAtual()
{
    CodigoAtual = qObitos1.FieldByName(QStringLiteral("obi_codigo")).AsInteger();
    LimpaCampos();
    CarregaCampos();
    HabilitaNavegacao();
}

void TfrmCadObitos::btn_AnteriorClick()
{
    // `Pagina` moves `qObitos1` one row back and shows the row it lands on.
    Pagina(&Query::Prior);
}

void TfrmCadObitos::btn_ProximoClick()
{
    // One row forward, the same way.
    Pagina(&Query::Next);
}

void TfrmCadObitos::btn_FecharClick()
{
    // The same question as closing from the title bar; the dialog then ends with -1.
    if (!PodeFecharSemGravar(campos_))
        return;
    FormClose();
    done(-1);
}

void TfrmCadObitos::ComboEdt_CodCartaPosseButtonClick()
{
    // The lookup writes the chosen code into the letter box, and nothing
    // else of this form.
    TfrmBuscaCartaPosse frmBuscaCartaPosse(
        db_, [this](const QString &codigo) { ComboEdt_CodCartaPosse->setText(codigo); }, this);
    // Modal: the form waits until the lookup closes.
    frmBuscaCartaPosse.exec();
}

void TfrmCadObitos::btn_ImprimirClick()
{
    // Prints from `qObitos1`. The two calls pause the grid's following before printing and resume
    // it after.
    ImprimeObitos(qObitos1,
                  {[this] { cxGridObitos->PausaAcompanhamento(); },
                   [this] { cxGridObitos->RetomaAcompanhamento(); }},
                  this);
}

void TfrmCadObitos::BtnImprimirGuiaClick()
{
    // The hourglass shows only while the voucher is being prepared, not while the preview is open.
    DocumentoRelatorio guia;
    {
        Ampulheta a;
        // Re-read, so a company name changed since the form opened is used.
        qEmpresa.Clear();
        qEmpresa.Add(QStringLiteral("select * from empresa"));
        qEmpresa.Open();
        // The voucher is built from the current row of `qObitos1`, the company row, the form's
        // year, the voucher number box and the current time.
        guia = PreparaGuiaRecolhimento(qObitos1, qEmpresa, exercicio_, edt_NGuia->text(),
                                       QDateTime::currentDateTime());
    }
    OpcoesPreview opcoes;
    opcoes.titulo = QStringLiteral("Guia de Recolhimento");
    opcoes.editar = false;  // the voucher is printed as the record stands
    MostraPreview(guia, opcoes, this);
}

// --- Pesquisa tab -------------------------------------------------------------

void TfrmCadObitos::TabSheetPesquisaShow()
{
    // Focus goes to the first box of the current criterion. For the grave number it goes to the
    // grid, and for the two text criteria the match-mode hints are set again.
    switch (criterio_) {
    case Criterio::Nome:
        Combinacoes().Dicas(QStringLiteral("Nome"));
        Edt_Pesquisa->setFocus();
        break;
    case Criterio::Declarante:
        Combinacoes().Dicas(QStringLiteral("Declarante"));
        Edt_Pesquisa->setFocus();
        break;
    case Criterio::DataFalecimento:
    case Criterio::DataSepultamento:
        DateEdtInicial->setFocus();
        break;
    case Criterio::Codigo:
        cxGridObitos->setFocus();
        break;
    }
}

// Reshapes the Pesquisa tab for one criterion, taking labels and hints from `kEscolhas`; each
// `Criterio` has exactly one row there.
void TfrmCadObitos::EscolheCriterio(Criterio c)
{
    struct Escolha {
        Criterio criterio;
        const char *rotulo;
        const char *rotuloFinal;   // empty: no second box
        const char *dicaInicial;
        const char *dicaFinal;
        const char *sujeito;       // empty: no match mode
    };
    // An empty `rotuloFinal`, `dicaInicial` or `sujeito` means that part does not apply to the
    // criterion.
    static const Escolha kEscolhas[] = {
        {Criterio::Codigo, "Nro. da Sepult. Inicial", "Nro. da Sepult. Final",
         "Digite o Nro. da Sepultura Inicial", "Digite o Nro. da Sepultura Final", ""},
        {Criterio::Nome, "Nome", "", "", "", "Nome"},
        {Criterio::DataFalecimento, "Data Falecimento Inicial", "Data Falecimento Final",
         "Data de Falecimento Inicial", "Data de Falecimento Final", ""},
        {Criterio::DataSepultamento, "Data Sepultamento Inicial", "Data Sepultamento Final",
         "Data de Sepultamento Inicial", "Data de Sepultamento Final", ""},
        {Criterio::Declarante, "Declarante", "", "", "", "Declarante"},
    };
    const Escolha &e = *std::find_if(std::begin(kEscolhas), std::end(kEscolhas),
                                     [c](const Escolha &x) { return x.criterio == c; });
    criterio_ = c;
    const bool codigo = c == Criterio::Codigo;
    const bool datas = c == Criterio::DataFalecimento || c == Criterio::DataSepultamento;
    // Only Nome and Declarante have a subject, so only they show match modes.
    const bool modos = *e.sujeito != 0;

    // All search boxes empty, so values typed under another criterion are not carried over.
    Edt_Pesquisa->clear();
    edt_ExercicioFinal->clear();
    DateEdtInicial->Limpa();
    DateEdtFinal->Limpa();
    lbl_Pesquisa->setText(QString::fromUtf8(e.rotulo));
    lbl_PesquisaFinal->setText(QString::fromUtf8(e.rotuloFinal));
    lbl_PesquisaFinal->setVisible(codigo || datas);
    Edt_Pesquisa->setVisible(!datas);
    // The grave number gets a short box of at most 9 digits. The text criteria get a wide box with
    // the line edit's usual limit of 32767.
    Edt_Pesquisa->resize(codigo ? 123 : 445, Edt_Pesquisa->height());
    Edt_Pesquisa->setMaxLength(codigo ? 9 : 32767);
    edt_ExercicioFinal->setVisible(codigo);
    // The end of a grave-number range is limited to 9 digits, like its start.
    edt_ExercicioFinal->setMaxLength(9);
    DateEdtInicial->setVisible(datas);
    DateEdtFinal->setVisible(datas);
    // A range lays out two labels over the start and end boxes; a text criterion has one label
    // over one box.
    if (codigo || datas)
        DispoeRotulosPesquisa(lbl_Pesquisa, datas ? static_cast<QWidget *>(DateEdtInicial) : Edt_Pesquisa,
                              lbl_PesquisaFinal, {DateEdtFinal, edt_ExercicioFinal});
    else
        DispoeRotulosPesquisa(lbl_Pesquisa, Edt_Pesquisa);
    // The filter is removed for every choice and put back only for the grave number, so leaving
    // that criterion lifts the digits-only rule.
    Edt_Pesquisa->removeEventFilter(soDigitosPesquisa_);
    if (codigo)
        Edt_Pesquisa->installEventFilter(soDigitosPesquisa_);
    QWidget *inicial = datas ? static_cast<QWidget *>(DateEdtInicial) : Edt_Pesquisa;
    QWidget *final = datas ? static_cast<QWidget *>(DateEdtFinal) : edt_ExercicioFinal;
    // A box the search refuses is named by the label shown beside it.
    lbl_Pesquisa->setBuddy(inicial);
    lbl_PesquisaFinal->setBuddy(final);
    // Hints are set only for the range criteria, the only ones with a starting hint.
    if (*e.dicaInicial) {
        DefineDica(inicial, QString::fromUtf8(e.dicaInicial));
        DefineDica(final, QString::fromUtf8(e.dicaFinal));
    }
    // The match modes show only for the text criteria, and their hints name the subject.
    Combinacoes().Mostra(modos);
    if (modos)
        Combinacoes().Dicas(QString::fromUtf8(e.sujeito));

    // The result set, the grid and the record shown stay as they are.
    btn_Imprimir->setEnabled(false);
    BtnImprimirGuia->setEnabled(false);
    lblRegistrosEncontrados->clear();
    // Focus goes to the first visible box of the new criterion.
    inicial->setFocus();
}

void TfrmCadObitos::Edt_PesquisaEnter()
{
    // The dates have no hint here, since the text box is hidden while they are chosen.
    const char *dica = criterio_ == Criterio::Codigo   ? "Digite o Código Inicial"
                       : criterio_ == Criterio::Nome ? "Digite o nome ou uma parte do nome"
                       : criterio_ == Criterio::Declarante ? "Digite o nome do declarante ou uma parte dele"
                                                          : nullptr;
    if (dica)
        DefineDica(Edt_Pesquisa, QString::fromUtf8(dica));
}

// Builds the search command from the current criterion and boxes; it is not run here.
ComandoPesquisa TfrmCadObitos::MontaPesquisa() const
{
    DescricaoPesquisa p;
    p.selecao = {QStringLiteral("SELECT * FROM obitos ")};
    switch (criterio_) {
    case Criterio::Codigo: p.criterio = kPorCodigo; break;
    case Criterio::Nome: p.criterio = kPorNome; break;
    case Criterio::DataFalecimento: p.criterio = kPorFalecimento; break;
    case Criterio::DataSepultamento: p.criterio = kPorSepultamento; break;
    case Criterio::Declarante: p.criterio = kPorDeclarante; break;
    }
    p.combinacao = Combinacoes().Escolhida();
    // The text and the start of a range are read from the same box; the criterion decides which
    // one counts.
    p.texto = p.inicial = Edt_Pesquisa->text();
    p.final = edt_ExercicioFinal->text();
    p.dataInicial = DigitadaDe(DateEdtInicial);
    p.dataFinal = DigitadaDe(DateEdtFinal);
    const bool datas = p.criterio.modo == ModoPesquisa::Datas;
    // The boxes that were read are handed over, so a refused value can be pointed at in the box
    // that holds it.
    return CaixasPesquisa{datas ? static_cast<QWidget *>(DateEdtInicial) : Edt_Pesquisa,
                          datas ? static_cast<QWidget *>(DateEdtFinal) : edt_ExercicioFinal}
        .Comando(p);
}

// The form as after a search that finds nothing: empty boxes, inclusion state, no printing.
void TfrmCadObitos::MostraSemResultado()
{
    lblRegistrosEncontrados->clear();
    HabilitaBotoes(EstadoFormulario::kInclusao);
    LimpaCampos();
    HabilitaNavegacao();
    btn_Imprimir->setEnabled(false);
    BtnImprimirGuia->setEnabled(false);
}

void TfrmCadObitos::BitBtnPesquisarClick()
{
    Ampulheta ampulheta;
    // What the clerk must mend (a date that does not exist, a number past
    // 32 bits, a text too long) is refused before the record set is
    // touched: the form then stays exactly as it was.
    const ComandoPesquisa comando = MontaPesquisa();
    // The record set is closed and cleared only after `MontaPesquisa` has accepted the input.
    qObitos1.Close();
    qObitos1.Clear();
    Aplica(comando, qObitos1);
    try {
        qObitos1.Open();
    } catch (...) {
        // The record set is closed now: the form says so, as when nothing
        // is found, rather than keep the last search's count and buttons.
        MostraSemResultado();
        // The error still goes on to the caller.
        throw;
    }
    // The model is made once over `qObitos1`; later searches reopen the same set under it.
    if (!modeloObitos_) {
        // The first search binds the grid; until then it shows nothing.
        modeloObitos_ = new QueryModel(qObitos1, cxGridObitos);
        modeloObitos_->DefineColunas({{QStringLiteral("obi_codigo"), QStringLiteral("Sepultura"), 0},
                                      {QStringLiteral("obi_nome"), QStringLiteral("Nome"), 325},
                                      {QStringLiteral("obi_dt_falec"), QStringLiteral("Dt. Falecimento"), 82},
                                      {QStringLiteral("obi_dt_sepult"), QStringLiteral("Dt. Sepultamento"), 94},
                                      {QStringLiteral("obi_declarante"), QStringLiteral("Declarante"), 325}});
        cxGridObitos->DefineModelo(modeloObitos_);
    }

    // Nothing found: the clerk is told, and the form goes to the inclusion state with empty boxes.
    if (qObitos1.IsEmpty()) {
        Mensagem(QStringLiteral("Nenhum registro encontrado."), kTituloPadrao, Icone::Erro);
        MostraSemResultado();
        return;
    }
    // For example, a search that opens three rows shows "3 registro(s) encontrado(s)".
    lblRegistrosEncontrados->setText(QString::number(qObitos1.RecordCount())
                                     + QStringLiteral(" registro(s) encontrado(s)"));
    // The first row is shown at once, so Alterar and Excluir act on it.
    MostraLinhaAtual();
    HabilitaBotoes(EstadoFormulario::kAlteracao);
    btn_Imprimir->setEnabled(true);
    cxGridObitos->setFocus();
}

void TfrmCadObitos::cxGridObitosDBTableView1CellClick()
{
    // Does nothing when the set is closed or empty, as after `FechaResultado` or a search that
    // found nothing.
    if (qObitos1.Active() && !qObitos1.IsEmpty())
        MostraLinhaAtual();
}

void TfrmCadObitos::cxGridObitosDBTableView1DblClick()
{
    // The click has already loaded the row; this only brings the Cadastro tab forward.
    MostraCadastro(edt_Codigo);
}
