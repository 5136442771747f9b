/*
 * Dialog for the deaths report. The constructor sets fonts, colours, key behaviour and two
 * exclusive sets of radio buttons, then starts in the date criterion. Criterio switches which
 * criterion's fields are usable. BtnImprimirClick writes the statement into the reused
 * IBQryRelatorio in pieces and adds the filter from a search description. It then opens the
 * statement and stops with a message on an empty name or on no rows. Only after rows are found is
 * the company query opened and the report prepared. The preview opens once the hourglass scope has
 * ended.
 */
#include "reports/URelatFalecimentos.h"

#include "common/Ampulheta.h"
#include "common/Convencoes.h"
#include "common/Cores.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "common/PesquisaFormulario.h"
#include "platform/report/UPreviewRelatorio.h"
#include "reports/RelatorioFalecimentos.h"

#include <QButtonGroup>
#include <QScreen>

namespace {
// The report's two criteria. The name is not checked against its column's
// width here: a name too long reaches the server, as it always has.
const CriterioPesquisa kPorFalecimento{.modo = ModoPesquisa::Datas, .coluna = QStringLiteral("obi_dt_falec"),
                                       .parametro = QStringLiteral("p1"), .parametroFinal = QStringLiteral("p2")};
// The date criterion binds both ends of the range to p1 and p2; the name criterion binds only p1.
const CriterioPesquisa kPorNome{.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("obi_nome"),
                                .parametro = QStringLiteral("p1")};
} // namespace

TfrmRelatFalecimentos::TfrmRelatFalecimentos(Database &db, const QString &arquivoIni, QWidget *parent)
    : QDialog(parent), IBQryRelatorio(db), IBQryEmpresa(db), arquivoIni_(arquivoIni)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Called after setupUi, so the dialog is fixed at the size the form file gives it.
    setFixedSize(size());

    // The group's title and the two criteria are bold; what they hold is not.
    DefineNegrito(GrpBxBuscarRegistros, true);
    // Every child of the group box loses bold except the two criterion buttons, so the three name
    // options and the fields read in the normal weight.
    for (QWidget *w : GrpBxBuscarRegistros->findChildren<QWidget *>())
        DefineNegrito(w, w == RBDtFalecimento || w == RBNome);

    for (QWidget *w : {static_cast<QWidget *>(DtIni), static_cast<QWidget *>(DtFim),
                       static_cast<QWidget *>(EdtNome)})
        InstalaRealce(w, clWindow);
    // Only widgets that take Tab focus get Enter-to-advance, so labels and other passive children
    // are left alone.
    for (QWidget *w : GrpBxBuscarRegistros->findChildren<QWidget *>())
        if (w->focusPolicy() & Qt::TabFocus)
            InstalaEnterAvanca(w);
    InstalaMaiusculas(EdtNome);

    // Two sets of choices: Qt would make every radio button of the group
    // box one set, the three name options included.
    for (const QList<QRadioButton *> &escolhas :
         {QList<QRadioButton *>{RBDtFalecimento, RBNome}, QList<QRadioButton *>{RBIniciado, RBContendo, RBTerminado}}) {
        // The group's parent is the dialog, which deletes it. A QButtonGroup is exclusive by
        // default, so one button per set stays checked.
        auto *grupo = new QButtonGroup(this);
        for (QRadioButton *rb : escolhas)
            grupo->addButton(rb);
    }
    LigaEscolhas({{RBDtFalecimento, [this] { RBDtFalecimentoClick(); }}, {RBNome, [this] { RBNomeClick(); }}});
    connect(BtnImprimir, &QPushButton::clicked, this, Guarda(this, &TfrmRelatFalecimentos::BtnImprimirClick));
    connect(BtnFechar, &QPushButton::clicked, this, Guarda(this, &TfrmRelatFalecimentos::BtnFecharClick));

    // Initial state: by date; the name's options wait, greyed.
    Criterio(true);
}

void TfrmRelatFalecimentos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centring happens once the dialog is shown, because only then is its screen known. With no
    // screen, the position is left as it is.
    if (QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    ExecutaGuardado([this] { FormShow(); });
}

void TfrmRelatFalecimentos::FormShow() { DtIni->setFocus(); }

void TfrmRelatFalecimentos::Criterio(bool porData)
{
    for (QWidget *w : {static_cast<QWidget *>(LblDtInicial), static_cast<QWidget *>(DtIni),
                       static_cast<QWidget *>(LblDtFinal), static_cast<QWidget *>(DtFim)})
        w->setEnabled(porData);
    // The background follows the enabled state: the active criterion's fields get clWindow, the
    // greyed ones clBtnFace.
    PintaFundo(DtIni, porData ? clWindow : clBtnFace);
    PintaFundo(DtFim, porData ? clWindow : clBtnFace);
    PintaFundo(EdtNome, porData ? clBtnFace : clWindow);
    EdtNome->setEnabled(!porData);
    for (QRadioButton *rb : {RBIniciado, RBContendo, RBTerminado})
        rb->setEnabled(!porData);
}

void TfrmRelatFalecimentos::RBDtFalecimentoClick()
{
    Criterio(true);
    DtIni->setFocus();
}

void TfrmRelatFalecimentos::RBNomeClick()
{
    Criterio(false);
    EdtNome->setFocus();
}

QDate TfrmRelatFalecimentos::DataDoCampo(const CaixaData *campo)
{
    const QDate d = campo->Data();
    return d.isValid() ? d : QDate(1899, 12, 30);
}

void TfrmRelatFalecimentos::BtnImprimirClick()
{
    // Declared outside the block so the prepared document outlives the hourglass, which ends with
    // the block.
    DocumentoRelatorio relatorio;
    {
        Ampulheta ampulheta;
        IBQryRelatorio.Clear();
        // NULL, and any letter but 'M', falls to the ELSE branch and reads "Feminino".
        IBQryRelatorio.Add(QStringLiteral(
            "select obi_codigo, obi_exercicio, obi_dt_falec, obi_dt_sepult, obi_nome, "
            "case obi_sexo when 'M' then 'Masculino' else 'Feminino' end as obi_sexo,"));
        // The marital status agrees with the sex printed beside it: the
        // masculine word for 'M', the feminine for anything else, as the
        // sex column reads "Feminino" for anything but 'M'.
        IBQryRelatorio.Add(QStringLiteral(
            "obi_natural, case obi_est_civ when 'S' then iif(obi_sexo = 'M', 'Solteiro', 'Solteira') "
            "when 'C' then iif(obi_sexo = 'M', 'Casado', 'Casada') "
            "when 'D' then iif(obi_sexo = 'M', 'Divorciado', 'Divorciada') "
            "when 'V' then iif(obi_sexo = 'M', 'Viúvo', 'Viúva') when 'O' then 'Outro(s)' end as obi_est_civ,"));
        IBQryRelatorio.Add(
            QStringLiteral("obi_anos, obi_causa_morti, obi_tipo_sepult, obi_quadra_sepult, obi_lote_sepult"));
        IBQryRelatorio.Add(QStringLiteral("from obitos"));
        // Read once and used three times: for the criterion, for the field handed to
        // CaixasPesquisa, and for where focus returns after "no rows".
        const bool porData = RBDtFalecimento->isChecked();
        DescricaoPesquisa p;
        p.minusculas = true;
        QString pesquisa;
        if (porData) {
            p.criterio = kPorFalecimento;
            p.dataInicial = DataDigitada::Em(DataDoCampo(DtIni));
            p.dataFinal = DataDigitada::Em(DataDoCampo(DtFim));
            // The search text uses displayText, so it shows what the clerk typed even when
            // DataDoCampo has replaced an invalid date with the zero date.
            pesquisa = QStringLiteral("Data de falecimento: ") + DtIni->displayText() + QStringLiteral(" a ")
                       + DtFim->displayText();
        } else {
            // Only the name criterion is checked before the query. The date criterion always
            // proceeds, with invalid dates turned into the zero date.
            if (EdtNome->text().isEmpty()) {
                Mensagem(QStringLiteral("Informe o nome do falecido."), kTituloAtencao, Icone::Erro);
                EdtNome->setFocus();
                return;
            }
            p.criterio = kPorNome;
            p.combinacao = BotoesCombinacao{RBIniciado, RBContendo, RBTerminado}.Escolhida();
            p.texto = EdtNome->text();
            pesquisa = QStringLiteral("Nome do falecido: ") + EdtNome->text();
        }
        Aplica(CaixasPesquisa{porData ? static_cast<QWidget *>(DtIni) : EdtNome, DtFim}.Comando(p), IBQryRelatorio);
        IBQryRelatorio.Open();
        // Returning here leaves the company query unopened and `relatorio` empty, so no preview
        // appears.
        if (IBQryRelatorio.IsEmpty()) {
            Mensagem(QStringLiteral("Nenhum registro encontrado."), kTituloAtencao, Icone::Informacao);
            (porData ? static_cast<QWidget *>(DtIni) : EdtNome)->setFocus();
            return;
        }
        IBQryEmpresa.Clear();
        IBQryEmpresa.Add(QStringLiteral("select emp_razao, emp_ender, emp_bairro, emp_compl, emp_cidade, emp_cnpj, emp_fone"));
        IBQryEmpresa.Add(QStringLiteral("from empresa"));
        IBQryEmpresa.Open();
        // The current time is read only at this point, after both queries are open.
        relatorio = PreparaRelatorioFalecimentos(IBQryRelatorio, IBQryEmpresa, pesquisa, QDateTime::currentDateTime());
    }
    // The pointer is the normal one again while the clerk reads the pages.
    OpcoesPreview opcoes;
    opcoes.titulo = QStringLiteral("Relatório de Falecimentos");
    opcoes.abrir = true;
    opcoes.arquivoOpcoes = arquivoIni_;
    // Runs outside the hourglass block, so the preview opens with the normal pointer.
    MostraPreview(relatorio, opcoes, this);
}

void TfrmRelatFalecimentos::BtnFecharClick() { close(); }
