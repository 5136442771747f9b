/*
 * Runs the print dialog of a text-mode job. The constructor fills the controls from the given
 * options and the page count, and Opcoes reads them back into a new OpcoesImpressao. The OK button
 * runs ValidaOpcoes and a file-name check, and it closes the dialog only when both pass. The
 * change handlers keep the mode label and the enabled controls in step with the printer, the page
 * range, the file box and the copy count.
 */
#include "platform/textprint/UConfiguraTexto.h"
#include "ui_UConfiguraTexto.h"

#include "common/EscolheArquivo.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"

#include <QPrinterInfo>

// totalPaginas_ is at least 1, so the page spins always have a valid maximum. A job with no pages
// yet offers page 1 to 1.
TfrmConfiguraTexto::TfrmConfiguraTexto(const ConfiguracaoTexto &config,
                                       const OpcoesImpressao &opcoes, int totalPaginas,
                                       QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmConfiguraTexto>()),
      totalPaginas_(std::max(1, totalPaginas))
{
    ui->setupUi(this);
    setWindowTitle(config.tituloSetup);

    ui->cbbox_Impressora->addItems(QPrinterInfo::availablePrinterNames());
    // The custom model always follows the system printers, so it can be chosen even where no
    // system printer exists.
    ui->cbbox_Impressora->addItem(kModeloPersonalizado);
    QString escolhida = opcoes.impressora;
    // An empty choice falls back to the system default. If that is empty too, i stays -1 and index
    // 0 is selected below: the first system printer, or the custom model when there are none.
    if (escolhida.isEmpty())
        escolhida = QPrinterInfo::defaultPrinterName();
    int i = escolhida.isEmpty() ? -1 : ui->cbbox_Impressora->findText(escolhida);
    // The unknown name goes to the top, and Opcoes returns it as the printer text unchanged.
    if (i < 0 && !escolhida.isEmpty()) {
        // A printer the settings name but this desk does not have is still offered.
        ui->cbbox_Impressora->insertItem(0, escolhida);
        i = 0;
    }
    ui->cbbox_Impressora->setCurrentIndex(std::max(0, i));

    ui->chk_Visualizar->setChecked(opcoes.visualizar);
    ui->spin_Copias->setValue(std::max(1, opcoes.copias));
    ui->spin_De->setMaximum(totalPaginas_);
    ui->spin_Ate->setMaximum(totalPaginas_);
    // The range is on when either end is set. For example, paginaDe 3 and paginaAte 0 with 10
    // pages shows the range 3 to 10. QSpinBox clamps to its maximum, so a stored paginaAte of 12
    // shows as 10.
    const bool intervalo = opcoes.paginaDe > 0 || opcoes.paginaAte > 0;
    ui->RB_Intervalo->setChecked(intervalo);
    ui->RB_Todas->setChecked(!intervalo);
    ui->spin_De->setValue(opcoes.paginaDe > 0 ? opcoes.paginaDe : 1);
    ui->spin_Ate->setValue(opcoes.paginaAte > 0 ? opcoes.paginaAte : totalPaginas_);
    // The cast relies on the combo items being in the enum's order: all, odd, even.
    ui->cbbox_Paridade->setCurrentIndex(int(opcoes.paridade));
    ui->chk_Agrupar->setChecked(opcoes.agrupar);
    ui->chk_Inverter->setChecked(opcoes.inverter);
    ui->chk_Arquivo->setChecked(!opcoes.arquivo.isEmpty());
    ui->edt_Arquivo->setText(opcoes.arquivo);

    connect(ui->btn_Ok, &QPushButton::clicked, this,
            Guarda(this, &TfrmConfiguraTexto::btn_OkClick));
    connect(ui->btn_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btn_Arquivo, &QToolButton::clicked, this,
            Guarda(this, &TfrmConfiguraTexto::btn_ArquivoClick));
    connect(ui->cbbox_Impressora, &QComboBox::currentIndexChanged, this,
            Guarda(this, &TfrmConfiguraTexto::cbbox_ImpressoraChange));
    connect(ui->RB_Intervalo, &QRadioButton::toggled, this,
            Guarda(this, &TfrmConfiguraTexto::HabilitaControles));
    connect(ui->chk_Arquivo, &QCheckBox::toggled, this,
            Guarda(this, &TfrmConfiguraTexto::HabilitaControles));
    connect(ui->spin_Copias, &QSpinBox::valueChanged, this,
            Guarda(this, &TfrmConfiguraTexto::HabilitaControles));
    // The signals fired while the controls were being filled came before these connections, so
    // both handlers run once by hand to match the initial state.
    cbbox_ImpressoraChange();
    HabilitaControles();
}

OpcoesImpressao TfrmConfiguraTexto::Opcoes() const
{
    OpcoesImpressao o;
    o.impressora = ui->cbbox_Impressora->currentText();
    o.visualizar = ui->chk_Visualizar->isChecked();
    o.copias = ui->spin_Copias->value();
    // With "all pages" chosen, the range stays 0 and 0, which means every page.
    if (ui->RB_Intervalo->isChecked()) {
        o.paginaDe = ui->spin_De->value();
        o.paginaAte = ui->spin_Ate->value();
    }
    o.paridade = Paridade(ui->cbbox_Paridade->currentIndex());
    o.agrupar = ui->chk_Agrupar->isChecked();
    o.inverter = ui->chk_Inverter->isChecked();
    // The name is trimmed, so a name of only spaces becomes empty and btn_OkClick rejects it.
    if (ui->chk_Arquivo->isChecked())
        o.arquivo = ui->edt_Arquivo->text().trimmed();
    return o;
}

void TfrmConfiguraTexto::btn_OkClick()
{
    const OpcoesImpressao o = Opcoes();
    QString erro = ValidaOpcoes(o);
    // The missing-file check only runs when ValidaOpcoes found nothing. Either error shows a
    // message and leaves the dialog open.
    if (erro.isEmpty() && ui->chk_Arquivo->isChecked() && o.arquivo.isEmpty())
        erro = QStringLiteral("Informe o arquivo que receberá a impressão.");
    if (!erro.isEmpty()) {
        Mensagem(erro, windowTitle(), Icone::Exclamacao);
        return;
    }
    accept();
}

void TfrmConfiguraTexto::btn_ArquivoClick()
{
    // A printer driven through its driver prints into a PDF file; a
    // text-mode one into a text file, or a printer file of its own bytes.
    const bool grafico = ModoPorNome(ui->cbbox_Impressora->currentText()) == ModoImpressao::Grafico;
    // The filter depends on the mode of the printer selected at the moment of the click.
    const QStringList filtros =
        grafico ? QStringList{QStringLiteral("Arquivo PDF (*.pdf)")}
                : QStringList{QStringLiteral("Arquivo texto (*.txt)"), QStringLiteral("Arquivo de impressora (*.prn)")};
    const QString f =
        EscolheArquivoSalvar(this, QStringLiteral("Imprimir em arquivo"), filtros, ui->edt_Arquivo->text().trimmed());
    // Cancelling the file chooser changes nothing. Choosing a file also ticks the box, and its
    // toggled signal then enables the edit.
    if (!f.isEmpty()) {
        ui->edt_Arquivo->setText(f);
        ui->chk_Arquivo->setChecked(true);
    }
}

void TfrmConfiguraTexto::cbbox_ImpressoraChange()
{
    ui->Lbl_Modo->setText(NomeModo(ModoPorNome(ui->cbbox_Impressora->currentText())));
}

void TfrmConfiguraTexto::HabilitaControles()
{
    ui->spin_De->setEnabled(ui->RB_Intervalo->isChecked());
    ui->spin_Ate->setEnabled(ui->RB_Intervalo->isChecked());
    ui->edt_Arquivo->setEnabled(ui->chk_Arquivo->isChecked());
    // Collating only matters with more than one copy. The box is only disabled, so Opcoes still
    // returns its checked state.
    ui->chk_Agrupar->setEnabled(ui->spin_Copias->value() > 1);
}

TfrmConfiguraTexto::~TfrmConfiguraTexto() = default;
