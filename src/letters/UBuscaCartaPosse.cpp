#include "letters/UBuscaCartaPosse.h"

#include "common/CamposFormulario.h"
#include "common/Convencoes.h"
#include "common/Cores.h"
#include "common/GradeClassica.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "common/PesquisaFormulario.h"
#include "data/QueryModel.h"
#include "letters/UCadCartasPosse.h"

#include <QKeyEvent>

namespace {
// Width of cpo_nome, the column the search reads.
constexpr int kLarguraNome = 60;
// Only the grid's three columns are read. The trailing space keeps the table name apart from the
// next clause once EmUmaLinha joins the lines with no separator.
const QString kSelecao = QStringLiteral("SELECT cpo_codigo, cpo_nome, cpo_data FROM carta_posse ");
const CriterioPesquisa kPorNome{.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("cpo_nome"),
                                .parametro = QStringLiteral("p_nome"), .largura = kLarguraNome};
// It has no parameter. Called with no ORDER BY field, Lista orders this list by cpo_nome, the
// criterion's own column.
const CriterioPesquisa kTodas{.modo = ModoPesquisa::Todos, .coluna = QStringLiteral("cpo_nome")};

// The list made by a title click or by Todos goes as one line, as it always
// has; the one made by Enter as two.
ComandoPesquisa EmUmaLinha(ComandoPesquisa c)
{
    // Lines are joined with no separator, so two lines A and B become the single line AB; each
    // line must end in its own space, as kSelecao does.
    c.linhas = QStringList{c.linhas.join(QString())};
    return c;
}

// The order here gives the index a title click reports, so CamposDaGrade().at(2) is CPO_DATA.
const QList<ColunaGrade> kColunas{
    {QStringLiteral("CPO_CODIGO"), QStringLiteral("Código"), 40},
    {QStringLiteral("CPO_NOME"), QStringLiteral("Nome"), 300},
    {QStringLiteral("CPO_DATA"), QStringLiteral("Data"), 65},
};

void Erro(const QString &texto)
{
    Mensagem(texto, kTituloPadrao, Icone::Erro);
}
} // namespace

const QStringList &TfrmBuscaCartaPosse::CamposDaGrade()
{
    // Built once, on the first call, from kColunas.
    static const QStringList campos = CamposDe(kColunas);
    return campos;
}

TfrmBuscaCartaPosse::TfrmBuscaCartaPosse(Database &db, EscreveCodigo escreveCodigo, QWidget *parent)
    : QDialog(parent), IBQuery1(db), db_(db), escreveCodigo_(std::move(escreveCodigo))
{
    setupUi(this);
    setObjectName(QStringLiteral("frmBuscaCartaPosse"));
    setFixedSize(448, 439);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    InstalaRealce(edt_Nome);
    InstalaMaiusculas(edt_Nome);
    Label1->setBuddy(edt_Nome);   // names the box in a refusal
    // Enter in the name box searches; every other key types as usual.
    edt_Nome->installEventFilter(this);

    // The model has DBGrid1 as its parent, so it is deleted with the grid.
    auto *modelo = new QueryModel(IBQuery1, DBGrid1);
    modelo->DefineColunas(kColunas);
    DBGrid1->DefineModelo(modelo);
    InstalaCorAlternada(DBGrid1, corLinhaPar);

    connect(DBGrid1, &GradeClassica::tituloClicado, this, Guarda(this, &TfrmBuscaCartaPosse::DBGrid1TitleClick));
    connect(DBGrid1, &GradeClassica::enterPressionado, this, Guarda(this, &TfrmBuscaCartaPosse::DBGrid1KeyPress));
    connect(DBGrid1, &GradeClassica::duploClique, this, Guarda(this, &TfrmBuscaCartaPosse::DBGrid1DblClick));
    connect(btnVoltar, &QPushButton::clicked, this, Guarda(this, &TfrmBuscaCartaPosse::btnVoltarClick));
    connect(btn_Todos, &QPushButton::clicked, this, Guarda(this, &TfrmBuscaCartaPosse::btn_TodosClick));
    connect(btn_Cadastrar, &QPushButton::clicked, this, Guarda(this, &TfrmBuscaCartaPosse::btn_CadastrarClick));
    connect(btnFechar, &QPushButton::clicked, this, Guarda(this, &TfrmBuscaCartaPosse::btnFecharClick));
}

void TfrmBuscaCartaPosse::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only the first show runs FormShow; a dialog shown again keeps the focus it had.
    if (mostrado_)
        return;
    mostrado_ = true;
    ExecutaGuardado([this] { FormShow(); });
}

bool TfrmBuscaCartaPosse::eventFilter(QObject *obj, QEvent *e)
{
    // Only a Return or Enter with no modifier is taken. Returning true keeps it from both the box
    // and the dialog, while Shift+Enter passes on.
    if (obj == edt_Nome && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            ExecutaGuardado([this] { edt_NomeKeyPress(); });
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}

void TfrmBuscaCartaPosse::FormShow()
{
    edt_Nome->setFocus();
}

ComandoPesquisa TfrmBuscaCartaPosse::Lista(const CriterioPesquisa &criterio, const QString &ordem) const
{
    // The match kind (starting, containing, ending) comes from the three radio buttons, and the
    // text from the name box, whatever the criterion.
    DescricaoPesquisa p;
    p.selecao = {kSelecao};
    p.criterio = criterio;
    p.combinacao = BotoesCombinacao{RBIniciado, RBContendo, RBTerminado}.Escolhida();
    p.texto = edt_Nome->text();
    p.ordem = ordem;
    return CaixasPesquisa{edt_Nome}.Comando(p);
}

void TfrmBuscaCartaPosse::MontaLista(const QString &ordem)
{
    // Closed and cleared so no earlier statement or parameter is left in the query; the caller
    // opens it.
    IBQuery1.Close();
    IBQuery1.Clear();
    Aplica(EmUmaLinha(Lista(kPorNome, ordem)), IBQuery1);
}

void TfrmBuscaCartaPosse::edt_NomeKeyPress()
{
    MoveFoco(edt_Nome, true);
    IBQuery1.Close();
    IBQuery1.Clear();
    // Unlike MontaLista, the statement goes as two lines with no ORDER BY field, so it is ordered
    // by cpo_nome. An empty result sends the focus back to the name box for another try.
    Aplica(Lista(kPorNome), IBQuery1);
    IBQuery1.Open();
    if (IBQuery1.IsEmpty()) {
        Erro(QStringLiteral("Nenhum registro encontrado."));
        edt_Nome->setFocus();
    }
}

void TfrmBuscaCartaPosse::btn_TodosClick()
{
    IBQuery1.Close();
    IBQuery1.Clear();
    // kTodas carries no parameter; the list still goes as one line.
    Aplica(EmUmaLinha(Lista(kTodas)), IBQuery1);
    IBQuery1.Open();
    if (IBQuery1.IsEmpty())
        Erro(QStringLiteral("Nenhum registro encontrado."));
}

void TfrmBuscaCartaPosse::DBGrid1TitleClick(int coluna)
{
    // The ORDER BY names only a field of the grid's own columns.
    if (coluna < 0 || coluna >= CamposDaGrade().size())
        return;
    // The name box still filters. For example, clicking the third title gives the name search
    // ordered by CPO_DATA. The title is marked even when nothing came back, and the message
    // differs only by whether the box is empty.
    MontaLista(CamposDaGrade().at(coluna));
    IBQuery1.Open();
    if (IBQuery1.IsEmpty())
        Erro(edt_Nome->text().isEmpty() ? QStringLiteral("Não há registro a ser ordenado.")
                                        : QStringLiteral("Não há nehum registro a ser ordenado."));
    DBGrid1->MarcaTitulo(coluna);
}

void TfrmBuscaCartaPosse::Escolhe()
{
    // An empty list writes the empty text, which empties the opener's box. done(-1) ends every
    // path, so the opener learns the choice only through the writer.
    escreveCodigo_(IBQuery1.IsEmpty() ? QString()
                                      : QString::number(IBQuery1.FieldByName(QStringLiteral("cpo_codigo")).AsInteger()));
    done(-1);
}

void TfrmBuscaCartaPosse::DBGrid1KeyPress()
{
    // Before any list was made there is nothing to choose.
    if (IBQuery1.Active())
        Escolhe();
}

void TfrmBuscaCartaPosse::DBGrid1DblClick()
{
    if (IBQuery1.Active())
        Escolhe();
}

void TfrmBuscaCartaPosse::btnVoltarClick()
{
    // With rows, Voltar acts as a confirmed choice; with none, or before any list, it ends the
    // dialog writing nothing.
    if (IBQuery1.Active() && !IBQuery1.IsEmpty()) {
        Escolhe();
        return;
    }
    done(-1);
}

void TfrmBuscaCartaPosse::btnFecharClick()
{
    // Fechar never writes a code, whatever the list holds.
    done(-1);
}

void TfrmBuscaCartaPosse::Localiza(int codigo)
{
    // Names are upper-cased so the match below does not depend on the case the query reports them
    // in.
    const QStringList campos = [this] {
        QStringList c;
        for (const Query::Coluna &coluna : IBQuery1.Colunas())
            c << coluna.nome.toUpper();
        return c;
    }();
    const int c = int(campos.indexOf(QStringLiteral("CPO_CODIGO")));
    // A linear scan: SetRecNo counts from 1, so a match at row index 4 becomes record 5. With no
    // cpo_codigo column or no match, the current row stays where it was.
    for (int linha = 0; c >= 0 && linha < IBQuery1.RecordCount(); ++linha)
        if (!IBQuery1.At(linha, c).IsNull() && IBQuery1.At(linha, c).AsInteger() == codigo) {
            IBQuery1.SetRecNo(linha + 1);
            return;
        }
}

void TfrmBuscaCartaPosse::btn_CadastrarClick()
{
    // Reset so that a form closed without a save leaves 0 here.
    NovoCodigo = 0;
    // Taken before the letter form runs.
    const bool vazia = !IBQuery1.Active() || IBQuery1.IsEmpty();
    {
        // The inner block ends the form's life before the list is remade.
        TfrmCadCartasPosse frmCadCartasPosse(db_, this);
        frmCadCartasPosse.exec();
        // After a save the Código box holds the new letter's code.
        if (frmCadCartasPosse.TinhaRegistroAoFechar())
            NovoCodigo = frmCadCartasPosse.edt_Codigo->text().toInt();
    }
    // The save committed, which closed the list: it is made again, and the
    // clerk still confirms the choice.
    MontaLista(QStringLiteral("cpo_nome"));
    IBQuery1.Open();
    // The new code is looked for only when the list had rows before Cadastrar.
    if (!vazia)
        Localiza(NovoCodigo);
    DBGrid1->setFocus();
}
