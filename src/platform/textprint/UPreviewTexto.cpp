/*
 * Shows a text job's pages on screen. The dialog holds its own copies of the pages, settings and
 * options, and VisaoPaginaTexto paints one page at a zoom inside the scroll area. Every change
 * goes through MostraPagina, DefineZoom or Atualiza: turning a page, zooming, finding, new options
 * or loading a file. Atualiza repaints the view and resyncs the page spin, the labels, the status
 * bar and the buttons. The place of the last find lives in marcaPagina_ and in estilo_'s mark
 * fields, so both painting and the next search use it. Printing, saving and loading hand the
 * current pages to ImprimePaginas, SalvaPaginas and CarregaPaginas.
 */
#include "platform/textprint/UPreviewTexto.h"
#include "ui_UPreviewTexto.h"

#include "common/BarraStatus.h"
#include "common/EscolheArquivo.h"
#include "common/Guarda.h"
#include "common/Mensagem.h"
#include "platform/textprint/ArquivoTexto.h"
#include "platform/textprint/ImpressoraTexto.h"
#include "platform/textprint/UConfiguraTexto.h"

#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QStatusBar>

namespace {
// These are the zoom steps, in ascending order. DefineZoom clamps to the first and last, and the
// zoom buttons move to the neighbouring step.
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
// This gray border, in pixels, is added on every side of the painted paper.
constexpr int kBordaPx = 12;

// The search text and each page row both go through this, so a difference of case or accent does
// not break a match.
QString Comparavel(const QString &s)
{
    return Translitera(s).toUpper();
}
} // namespace

VisaoPaginaTexto::VisaoPaginaTexto(QWidget *parent) : QWidget(parent) {}

// The view keeps a pointer to the page, not a copy, so the page must live until the next call.
// resize makes the scroll area follow the new zoom.
void VisaoPaginaTexto::Mostra(const PaginaTexto *pagina, const ConfiguracaoTexto &config,
                              const EstiloPintura &estilo, double zoom)
{
    pagina_ = pagina;
    config_ = config;
    estilo_ = estilo;
    zoom_ = zoom;
    resize(sizeHint());
    update();
}

QSize VisaoPaginaTexto::sizeHint() const
{
    const QSizeF mm = TamanhoPapelMm(config_, estilo_.formularioContinuo);
    // This is pixels per millimetre. At 96 dpi and zoom 1.0 it is about 3.78, so paper 200 mm wide
    // becomes 755 px, plus 24 for the borders: 779.
    const double pxMm = logicalDpiX() / 25.4 * zoom_;
    return QSize(int(mm.width() * pxMm) + 2 * kBordaPx, int(mm.height() * pxMm) + 2 * kBordaPx);
}

void VisaoPaginaTexto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // With no page set, only this gray fill is shown.
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!pagina_)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PintaPagina(p, *pagina_, QRectF(rect()).adjusted(kBordaPx, kBordaPx, -kBordaPx, -kBordaPx),
                config_, estilo_);
}

TfrmPreviewTexto::TfrmPreviewTexto(const QList<PaginaTexto> &paginas,
                                   const ConfiguracaoTexto &config, const OpcoesImpressao &opcoes,
                                   QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmPreviewTexto>()), paginas_(paginas),
      config_(config), opcoes_(opcoes)
{
    ui->setupUi(this);
    setWindowTitle(config_.tituloPreview);
    // An empty job gets one blank page. That way pagina_ = 1 always indexes a page, and
    // TotalPaginas is at least 1. CarregaDe refuses empty files to keep this true.
    if (paginas_.isEmpty())
        paginas_.append(PaginaTexto());
    visao_ = new VisaoPaginaTexto;
    ui->scr_Pagina->setWidget(visao_);
    // formularioContinuo is copied once here. translitera is recomputed by each Atualiza, because
    // the options can change the printer.
    estilo_.formularioContinuo = config_.formularioContinuo;
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("Lbl_Status"));
    InstalaBarraStatus(this)->addPermanentWidget(lblStatus_, 1);

    // The find box is hidden together with its button.
    ui->btn_Salvar->setVisible(config_.botoesArquivo);
    ui->btn_Abrir->setVisible(config_.botoesArquivo);
    ui->btn_Configurar->setVisible(config_.botaoSetup);
    ui->btn_Imprimir->setVisible(config_.botaoImprimir);
    ui->btn_Localizar->setVisible(config_.botaoLocalizar);
    ui->edt_Localizar->setVisible(config_.botaoLocalizar);

    connect(ui->btn_Primeira, &QToolButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_PrimeiraClick));
    connect(ui->btn_Anterior, &QToolButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_AnteriorClick));
    connect(ui->btn_Proxima, &QToolButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_ProximaClick));
    connect(ui->btn_Ultima, &QToolButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_UltimaClick));
    connect(ui->spin_Pagina, &QSpinBox::valueChanged, this,
            Guarda(this, &TfrmPreviewTexto::spin_PaginaChange));
    connect(ui->btn_ZoomMais, &QToolButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_ZoomMaisClick));
    connect(ui->btn_ZoomMenos, &QToolButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_ZoomMenosClick));
    connect(ui->btn_Localizar, &QPushButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_LocalizarClick));
    connect(ui->edt_Localizar, &QLineEdit::returnPressed, this,
            Guarda(this, &TfrmPreviewTexto::btn_LocalizarClick));
    connect(ui->btn_Configurar, &QPushButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_ConfigurarClick));
    connect(ui->btn_Imprimir, &QPushButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_ImprimirClick));
    connect(ui->btn_Salvar, &QPushButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_SalvarClick));
    connect(ui->btn_Abrir, &QPushButton::clicked, this,
            Guarda(this, &TfrmPreviewTexto::btn_AbrirClick));
    connect(ui->btn_Fechar, &QPushButton::clicked, this, &QDialog::reject);

    // Enter in the find box finds; it must not also press a button of the dialog.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);

    // Page keys turn pages wherever the focus is.
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
            Guarda(this, &TfrmPreviewTexto::btn_ProximaClick));
    // The shortcuts use the same handlers as the buttons. At either end, MostraPagina's clamp
    // keeps the page where it is.
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
            Guarda(this, &TfrmPreviewTexto::btn_AnteriorClick));
    Atualiza();
}

void TfrmPreviewTexto::MostraPagina(int pagina)
{
    // For example, Next on page 5 of 5 asks for 6 and stays on 5.
    pagina_ = std::clamp(pagina, 1, TotalPaginas());
    Atualiza();
}

void TfrmPreviewTexto::DefineZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kZooms[0], kZooms[std::size(kZooms) - 1]);
    Atualiza();
}

void TfrmPreviewTexto::Atualiza()
{
    // As a text-mode printer prints the page: accents go where it cannot print them.
    estilo_.translitera = config_.transliterar
                          && ModoPorNome(ImpressoraEfetiva(opcoes_)) != ModoImpressao::Grafico;
    // Only this copy loses the mark when another page is shown. estilo_ keeps the place, so going
    // back shows it again and Localiza can continue from it.
    EstiloPintura estilo = estilo_;
    if (marcaPagina_ != pagina_)
        estilo.marcaLinha = 0;
    // The index is valid because paginas_ is never empty and pagina_ is clamped to
    // 1..TotalPaginas.
    visao_->Mostra(&paginas_[pagina_ - 1], config_, estilo, zoom_);

    // Blocking the spin stops setValue from calling spin_PaginaChange and re-entering Atualiza.
    // The maximum is set first so that, after a larger file is loaded, the value is not clamped to
    // the old count.
    const QSignalBlocker bloqueio(ui->spin_Pagina);
    ui->spin_Pagina->setMaximum(TotalPaginas());
    ui->spin_Pagina->setValue(pagina_);
    ui->Lbl_Total->setText(QStringLiteral("de %1").arg(TotalPaginas()));
    // For example, a zoom of 0.75 shows as "75%".
    ui->Lbl_Zoom->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
    const QString impressora = ImpressoraEfetiva(opcoes_);
    lblStatus_->setText(QStringLiteral("Página %1 de %2").arg(pagina_).arg(TotalPaginas())
                        + (impressora.isEmpty() ? QString() : QStringLiteral("    Impressora: ") + impressora));
    ui->btn_Primeira->setEnabled(pagina_ > 1);
    ui->btn_Anterior->setEnabled(pagina_ > 1);
    ui->btn_Proxima->setEnabled(pagina_ < TotalPaginas());
    ui->btn_Ultima->setEnabled(pagina_ < TotalPaginas());
    ui->btn_ZoomMenos->setEnabled(zoom_ > kZooms[0]);
    ui->btn_ZoomMais->setEnabled(zoom_ < kZooms[std::size(kZooms) - 1]);
}

void TfrmPreviewTexto::btn_PrimeiraClick() { MostraPagina(1); }
void TfrmPreviewTexto::btn_AnteriorClick() { MostraPagina(pagina_ - 1); }
void TfrmPreviewTexto::btn_ProximaClick() { MostraPagina(pagina_ + 1); }
void TfrmPreviewTexto::btn_UltimaClick() { MostraPagina(TotalPaginas()); }
void TfrmPreviewTexto::spin_PaginaChange(int pagina) { MostraPagina(pagina); }

void TfrmPreviewTexto::btn_ZoomMaisClick()
{
    for (double z : kZooms)
        if (z > zoom_ + 1e-9) {
            DefineZoom(z);
            return;
        }
}

void TfrmPreviewTexto::btn_ZoomMenosClick()
{
    // The reverse scan finds the largest step below the current zoom. At the lowest step nothing
    // is smaller and nothing happens.
    for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it)
        if (*it < zoom_ - 1e-9) {
            DefineZoom(*it);
            return;
        }
}

bool TfrmPreviewTexto::Localiza(const QString &texto)
{
    // An empty search returns false with no message and keeps the previous mark.
    const QString procura = Comparavel(texto);
    if (procura.isEmpty())
        return false;
    // From just after the last place found while its page is shown, otherwise
    // from the top of the page shown.
    const bool continua = marcaPagina_ == pagina_;
    int pagina = pagina_;
    int linha = continua ? estilo_.marcaLinha : 1;
    int de = continua ? estilo_.marcaColuna : 0; // 0-based start of the search
    // The search only runs forward to the last page, with no wrap. Each new row restarts at index
    // 0 and each new page at row 1.
    for (; pagina <= TotalPaginas(); ++pagina, linha = 1, de = 0) {
        for (; linha <= kLinhasPagina; ++linha, de = 0) {
            // Whole rows are searched, so a match never spans two rows. The index within the row
            // plus one becomes the cell column.
            const QString s = Comparavel(paginas_[pagina - 1].Texto(linha, 1, kCelulasLinha));
            const qsizetype i = s.indexOf(procura, de);
            if (i >= 0) {
                marcaPagina_ = pagina;
                estilo_.marcaLinha = linha;
                estilo_.marcaColuna = int(i) + 1;
                estilo_.marcaN = int(procura.size());
                MostraPagina(pagina);
                return true;
            }
        }
    }
    // When nothing is found the mark is cleared, so the next search starts at the top of the page
    // shown. The page is repainted without the mark before the message appears.
    marcaPagina_ = 0;
    estilo_.marcaLinha = 0;
    Atualiza();
    Mensagem(QStringLiteral("Texto não encontrado: \"%1\".").arg(texto), windowTitle(),
             Icone::Informacao);
    return false;
}

bool TfrmPreviewTexto::SalvaEm(const QString &caminho)
{
    // This saves the preview's current pages, which may be pages loaded from another file.
    const ResultadoArquivo r = SalvaPaginas(caminho, paginas_);
    if (r.Falhou())
        MostraFalhaArquivo(QStringLiteral("salvar"), r, windowTitle());
    return r.Ok();
}

bool TfrmPreviewTexto::CarregaDe(const QString &caminho)
{
    const LeituraArquivo<QList<PaginaTexto>> lido = CarregaPaginas(caminho);
    // A saved job with no page has nothing to show: refused with no reason.
    if (!lido.Ok() || lido.Valor().isEmpty()) {
        // A file that loads but has no pages is reported as a content failure, with no reason
        // text.
        MostraFalhaArquivo(QStringLiteral("abrir"),
                           lido.Ok() ? ResultadoArquivo::Falha(caminho, {}, ResultadoArquivo::Etapa::Conteudo)
                                     : lido.Resultado(),
                           windowTitle());
        return false;
    }
    // The view still points into the old list, so MostraPagina must re-point it right after the
    // assignment. The old find place is dropped because it belonged to the old pages.
    paginas_ = lido.Valor();
    marcaPagina_ = 0;
    estilo_.marcaLinha = 0;
    MostraPagina(1);
    return true;
}

void TfrmPreviewTexto::btn_LocalizarClick()
{
    Localiza(ui->edt_Localizar->text());
}

void TfrmPreviewTexto::btn_ConfigurarClick()
{
    // The dialog starts from the current options. Accepting it replaces them, and Atualiza then
    // recomputes transliteration and the printer shown in the status bar. Cancelling keeps them.
    TfrmConfiguraTexto dlg(config_, opcoes_, TotalPaginas(), this);
    if (dlg.exec() == QDialog::Accepted) {
        opcoes_ = dlg.Opcoes();
        Atualiza();
    }
}

void TfrmPreviewTexto::btn_ImprimirClick()
{
    // This prints the pages and options currently held, including any loaded file and any options
    // changed in the dialog.
    ImprimePaginas(paginas_, opcoes_, config_, this);
}

void TfrmPreviewTexto::btn_SalvarClick()
{
    const QString f = EscolheArquivoSalvar(this, QStringLiteral("Salvar"), {QStringLiteral("Impressão (*.kpt)")});
    if (!f.isEmpty())
        SalvaEm(f);
}

void TfrmPreviewTexto::btn_AbrirClick()
{
    const QString f = EscolheArquivoAbrir(this, QStringLiteral("Abrir"), QStringLiteral("Impressão (*.kpt)"));
    if (!f.isEmpty())
        CarregaDe(f);
}

TfrmPreviewTexto::~TfrmPreviewTexto() = default;
