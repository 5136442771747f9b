/*
 * Builds the report preview dialog: toolbar actions and menus call the dialog's handlers, a
 * VisaoPaginas lays out and paints the pages, and a page spin box, a page list and a status label
 * follow the page shown. Two copies of the document are held: doc_ is what is shown, printed,
 * exported and saved, and preparado_ is the copy taken at construction or Carrega, which
 * LimpaEdicoes puts back. Navigation goes through MostraPagina, which clamps the page and moves
 * the view, spin box and status together; scrolling in the view reports back through paginaMudou.
 * Page clicks arrive as paginaClicada and either open the edit dialog for the text under the point
 * or open a thumbnail's page.
 */
#include "platform/report/UPreviewRelatorio.h"

#include "common/Ampulheta.h"
#include "common/BarraStatus.h"
#include "common/EscolheArquivo.h"
#include "common/Mensagem.h"
#include "platform/report/ArquivoRelatorio.h"
#include "platform/report/EdicaoPagina.h"
#include "platform/report/PinturaRelatorio.h"
#include "platform/report/UOpcoesTexto.h"

#include <QActionGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Case and accents ignored, as a clerk searches.
QString Simplifica(const QString &s)
{
    // Decomposing to form D splits an accented letter into its base letter and a combining mark;
    // dropping the non-spacing marks and case folding turns "Ação" into "acao", so the search text
    // and each item text compare alike.
    QString r;
    for (QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toCaseFolded();
}

// The text of one item, checked against the item's room before it is taken.
class TfrmEditaTexto : public QDialog {
public:
    // item_ is a copy of the page's item, so a refused or cancelled text leaves the page
    // untouched; the caller reads Item() after the dialog is accepted.
    TfrmEditaTexto(const ItemPagina &item, const QString &titulo, QWidget *parent)
        : QDialog(parent), item_(item), titulo_(titulo)
    {
        setObjectName(QStringLiteral("frmEditaTexto"));
        setWindowTitle(QStringLiteral("Editar texto"));
        auto *aviso = new QLabel(QStringLiteral("O texto muda nas páginas desta visualização, na impressão e nas "
                                                "exportações; os dados cadastrados não mudam."),
                                 this);
        aviso->setWordWrap(true);
        texto_ = new QPlainTextEdit(item.texto, this);
        texto_->setObjectName(QStringLiteral("mem_Texto"));
        auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
        connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(aviso);
        layout->addWidget(texto_);
        layout->addWidget(botoes);
        resize(420, 200);
    }

    const ItemPagina &Item() const { return item_; }

    // Overriding accept keeps the dialog open on OK while the text does not fit, with focus back
    // in the editor.
    void accept() override
    {
        // Nothing on the page moves for an edit, so a text that needs more
        // room than its item has would be cut: the clerk shortens it.
        if (!TrocaTexto(item_, texto_->toPlainText())) {
            Mensagem(QStringLiteral("O texto não cabe no espaço que ocupa na página."), titulo_, Icone::Exclamacao);
            texto_->setFocus();
            return;
        }
        QDialog::accept();
    }

private:
    ItemPagina item_;
    QString titulo_;
    QPlainTextEdit *texto_;
};
} // namespace

TfrmPreviewRelatorio::TfrmPreviewRelatorio(const DocumentoRelatorio &doc, const OpcoesPreview &opcoes,
                                           QWidget *parent)
    : QDialog(parent), doc_(doc), preparado_(doc), opcoes_(opcoes), impressora_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frmPreviewRelatorio"));
    setWindowTitle(opcoes.titulo);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(900, 700);
    // impressora_ is fitted to doc_ here; its page layout is what "Configurar página" edits and
    // what each print copies.
    PreparaImpressora(*impressora_, doc_);
    // Text export uses these options until the text options dialog returns new ones.
    opcoesTexto_ = LeOpcoesTexto(opcoes_.arquivoOpcoes);

    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("BarraPreview"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    visao_ = new VisaoPaginas(this);
    visao_->setObjectName(QStringLiteral("VisaoPaginas"));
    estrutura_ = new QListWidget(this);
    estrutura_->setObjectName(QStringLiteral("Estrutura"));
    estrutura_->setMaximumWidth(140);
    estrutura_->hide();
    spinPagina_ = new QSpinBox(this);
    spinPagina_->setObjectName(QStringLiteral("spin_Pagina"));

    // Adds a toolbar action; f may take the triggered checked flag or nothing, since connect
    // accepts a lambda with fewer arguments than the signal.
    auto acao = [&](const char *nome, const QString &texto, auto &&f, const QKeySequence &atalho = {}) {
        QAction *a = barra->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    // A toolbar button that opens its menu.
    auto botaoMenu = [&](const char *nome, const QString &texto, QMenu *menu) {
        auto *botao = new QToolButton(this);
        botao->setObjectName(QLatin1String(nome));
        botao->setText(texto);
        botao->setMenu(menu);
        botao->setPopupMode(QToolButton::InstantPopup);
        barra->addWidget(botao);
    };
    acao("act_Imprimir", QStringLiteral("Imprimir"), [this] { ImprimirClick(); }, QKeySequence::Print);
    if (opcoes_.abrir) {
        acao("act_Abrir", QStringLiteral("Abrir"), [this] { AbrirClick(); }, QKeySequence::Open);
        acao("act_Salvar", QStringLiteral("Salvar"), [this] { SalvarClick(); }, QKeySequence::Save);
    }
    if (opcoes_.exportar) {
        auto *menu = new QMenu(this);
        const std::pair<QString, FormatoExportacao> formatos[] = {
            {QStringLiteral("Arquivo PDF..."), FormatoExportacao::Pdf},
            {QStringLiteral("Documento RTF..."), FormatoExportacao::Rtf},
            {QStringLiteral("Arquivo texto..."), FormatoExportacao::Texto},
        };
        for (const auto &[texto, formato] : formatos) {
            // The format is copied into a plain local so each menu entry's lambda captures its own
            // value.
            const FormatoExportacao f = formato;
            connect(menu->addAction(texto), &QAction::triggered, this, [this, f] { ExportarClick(f); });
        }
        botaoMenu("btn_Exportar", QStringLiteral("Exportar"), menu);
    }
    if (opcoes_.editar) {
        // actEditar_ exists only when editing is allowed; PaginaClicada checks it for null.
        actEditar_ = acao("act_Editar", QStringLiteral("Editar"), [this](bool marcado) {
            // A click picks the text to change instead of dragging the page.
            visao_->viewport()->setCursor(marcado ? Qt::IBeamCursor : Qt::OpenHandCursor);
        });
        actEditar_->setCheckable(true);
        actEditar_->setToolTip(QStringLiteral("Clique num texto da página para mudá-lo"));
    }
    barra->addSeparator();
    acao("act_Localizar", QStringLiteral("Localizar"), [this] { LocalizarClick(); }, QKeySequence::Find);
    {
        // One button for the zooms: with each on the bar of its own, the bar
        // was wider than the screen at 150 % and hid the page arrows and
        // "Fechar" behind its overflow button.
        auto *menu = new QMenu(this);
        const auto zoom = [&](const char *nome, const QString &texto, auto &&f, const QKeySequence &atalho = {}) {
            QAction *a = menu->addAction(texto);
            a->setObjectName(QLatin1String(nome));
            a->setShortcut(atalho);
            addAction(a);  // the shortcut works with the menu closed
            connect(a, &QAction::triggered, this, f);
        };
        zoom("act_Zoom100", QStringLiteral("100 %"), [this] { DefineZoom(1.0); });
        zoom("act_ZoomMais", QStringLiteral("Zoom +"), [this] { visao_->AumentaZoom(); }, QKeySequence::ZoomIn);
        zoom("act_ZoomMenos", QStringLiteral("Zoom -"), [this] { visao_->DiminuiZoom(); }, QKeySequence::ZoomOut);
        zoom("act_Largura", QStringLiteral("Largura da página"), [this] { visao_->AjustaLargura(); });
        zoom("act_PaginaInteira", QStringLiteral("Página inteira"), [this] { visao_->AjustaPagina(); });
        botaoMenu("btn_Zoom", QStringLiteral("Zoom"), menu);
    }
    QAction *estrutura = acao("act_Estrutura", QStringLiteral("Estrutura"), [this](bool marcado) {
        estrutura_->setVisible(marcado);
    });
    estrutura->setCheckable(true);
    acao("act_Configurar", QStringLiteral("Configurar página"), [this] { ConfigurarClick(); });
    {
        auto *menu = new QMenu(this);
        // The group is exclusive, so checking one view unchecks the others.
        auto *vistas = new QActionGroup(this);
        using Modo = VisaoPaginas::Modo;
        const std::tuple<const char *, QString, Modo> modos[] = {
            {"act_UmaPagina", QStringLiteral("Uma página"), Modo::UmaPagina},
            {"act_DuasPaginas", QStringLiteral("Duas páginas"), Modo::DuasPaginas},
            {"act_TodasPaginas", QStringLiteral("Todas as páginas (miniaturas)"), Modo::Miniaturas},
        };
        for (const auto &[nome, texto, modo] : modos) {
            QAction *a = menu->addAction(texto);
            a->setObjectName(QLatin1String(nome));
            a->setCheckable(true);
            // The view starts in one-page mode, so that entry starts checked.
            a->setChecked(modo == Modo::UmaPagina);
            vistas->addAction(a);
            const Modo m = modo;
            connect(a, &QAction::triggered, this, [this, m] { ModoVisao(m); });
            // Kept so ModoVisao can check it when code, not the menu, switches to one page.
            if (modo == Modo::UmaPagina)
                actUmaPagina_ = a;
        }
        menu->addSeparator();
        QAction *cheia = menu->addAction(QStringLiteral("Tela cheia"));
        cheia->setObjectName(QStringLiteral("act_TelaCheia"));
        cheia->setCheckable(true);
        cheia->setShortcut(QKeySequence::FullScreen);
        addAction(cheia);  // the shortcut works with the menu closed
        connect(cheia, &QAction::triggered, this, [this](bool marcado) { TelaCheiaClick(marcado); });
        if (opcoes_.editar) {
            menu->addSeparator();
            // Disabled until EditaTextoEm changes a text; Carrega and LimpaEdicoes disable it
            // again.
            actLimpar_ = menu->addAction(QStringLiteral("Limpar edições"));
            actLimpar_->setObjectName(QStringLiteral("act_LimparEdicoes"));
            actLimpar_->setEnabled(false);
            connect(actLimpar_, &QAction::triggered, this, [this] { LimpaEdicoes(); });
        }
        botaoMenu("btn_Ferramentas", QStringLiteral("Ferramentas"), menu);
    }
    barra->addSeparator();
    acao("act_Primeira", QStringLiteral("|<"), [this] { MostraPagina(1); });
    // MostraPagina clamps, so "<" on page 1 and ">" on the last page stay where they are.
    acao("act_Anterior", QStringLiteral("<"), [this] { MostraPagina(PaginaAtual() - 1); });
    barra->addWidget(spinPagina_);
    acao("act_Proxima", QStringLiteral(">"), [this] { MostraPagina(PaginaAtual() + 1); });
    acao("act_Ultima", QStringLiteral(">|"), [this] { MostraPagina(TotalPaginas()); });
    barra->addSeparator();
    acao("act_Fechar", QStringLiteral("Fechar"), [this] { reject(); });

    auto *corpo = new QHBoxLayout;
    corpo->addWidget(estrutura_);
    corpo->addWidget(visao_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addLayout(corpo, 1);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("Lbl_Status"));
    InstalaBarraStatus(this)->addPermanentWidget(lblStatus_, 1);

    connect(visao_, &VisaoPaginas::paginaClicada, this, &TfrmPreviewRelatorio::PaginaClicada);
    // The blocker keeps the spin box from emitting valueChanged, which would call MostraPagina and
    // jump the view to the top of the page that scrolling only brought partly into view.
    connect(visao_, &VisaoPaginas::paginaMudou, this, [this](int pagina) {
        const QSignalBlocker b(spinPagina_);
        spinPagina_->setValue(pagina);
        MostraStatus(pagina);
    });
    connect(spinPagina_, &QSpinBox::valueChanged, this, [this](int p) { MostraPagina(p); });
    // currentRowChanged gives -1 when Atualiza clears the list; row 0 is page 1.
    connect(estrutura_, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (linha >= 0)
            MostraPagina(linha + 1);
    });
    // Atualiza fills the list and spin range before the first zoom is set.
    Atualiza();
    DefineZoom(1.0);
}

TfrmPreviewRelatorio::~TfrmPreviewRelatorio() = default;

void TfrmPreviewRelatorio::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A report is read from the top of its first page.
    MostraPagina(1);
}

void TfrmPreviewRelatorio::Atualiza()
{
    // With no pages the range is still 1..1, and MostraStatus shows "Página 1 de 1".
    spinPagina_->setRange(1, std::max(1, TotalPaginas()));
    estrutura_->clear();
    for (int n = 1; n <= TotalPaginas(); ++n)
        estrutura_->addItem(QStringLiteral("Página %1").arg(n));
    // The view keeps the address of doc_, so edits and LimpaEdicoes, which change doc_ in place,
    // reach the screen by repainting alone.
    visao_->DefineDocumento(&doc_);
    MostraPagina(1);
}

int TfrmPreviewRelatorio::PaginaAtual() const { return visao_->PaginaAtual(); }

double TfrmPreviewRelatorio::Zoom() const { return visao_->Zoom(); }

void TfrmPreviewRelatorio::MostraPagina(int pagina)
{
    // With 5 pages, 7 becomes 5 and 0 becomes 1; with none, every value becomes 1.
    pagina = std::clamp(pagina, 1, std::max(1, TotalPaginas()));
    visao_->MostraPagina(pagina);
    const QSignalBlocker b(spinPagina_);
    spinPagina_->setValue(pagina);
    MostraStatus(pagina);
}

void TfrmPreviewRelatorio::MostraStatus(int pagina)
{
    lblStatus_->setText(QStringLiteral("Página %1 de %2").arg(pagina).arg(std::max(1, TotalPaginas())));
}

void TfrmPreviewRelatorio::DefineZoom(double zoom)
{
    visao_->DefineZoom(zoom);
}

bool TfrmPreviewRelatorio::Localiza(const QString &texto)
{
    // An empty search text, or no pages, skips the loop (and the modulo by zero) and goes straight
    // to the not-found message.
    const QString procura = Simplifica(texto);
    const int total = TotalPaginas();
    if (!procura.isEmpty())
        for (int k = 1; k <= total; ++k) {
            // The search starts after localizadoEm_, the page of the last hit: with 5 pages and a
            // hit on 3, pages go 4, 5, 1, 2, 3, so repeating a search walks from hit to hit and
            // the last hit's page is checked last.
            const int pagina = (localizadoEm_ + k - 1) % total + 1;
            for (const ItemPagina &i : doc_.paginas[pagina - 1].itens)
                if (i.tipo == TipoItem::Texto && Simplifica(i.texto).contains(procura)) {
                    localizadoEm_ = pagina;
                    MostraPagina(pagina);
                    return true;
                }
        }
    Mensagem(QStringLiteral("Texto não encontrado: \"%1\".").arg(texto), opcoes_.titulo, Icone::Informacao);
    return false;
}

void TfrmPreviewRelatorio::LocalizarClick()
{
    bool ok = false;
    const QString texto = QInputDialog::getText(this, QStringLiteral("Localizar"), QStringLiteral("Texto:"),
                                                QLineEdit::Normal, QString(), &ok);
    // Cancelling the input dialog or leaving it empty searches nothing.
    if (ok && !texto.isEmpty())
        Localiza(texto);
}

void TfrmPreviewRelatorio::ImprimirClick()
{
    // The system's default printer unless the user picks another.
    QPrinter impressora(QPrinter::HighResolution);
    // A new printer takes the page layout of impressora_, so the chosen printer gets the same
    // paper and margins set in page setup, while impressora_ itself stays as it is.
    impressora.setPageLayout(impressora_->pageLayout());
    impressora.setFullPage(true);
    QPrintDialog dialogo(&impressora, this);
    // The dialog's page range goes from 1 to the page count.
    dialogo.setMinMax(1, TotalPaginas());
    if (dialogo.exec() != QDialog::Accepted)
        return;
    Ampulheta a;
    // The whole of doc_ is printed, edits included.
    if (!ImprimeDocumento(doc_, impressora))
        Mensagem(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(impressora.printerName()),
                 opcoes_.titulo, Icone::Erro);
}

void TfrmPreviewRelatorio::ConfigurarClick()
{
    // The dialog works on impressora_ itself, so what it sets stays for later prints.
    QPageSetupDialog dialogo(impressora_.get(), this);
    dialogo.exec();
}

bool TfrmPreviewRelatorio::ExportaPara(FormatoExportacao formato, const QString &caminho)
{
    // The maximum is at least 1 so an empty report still has a valid range.
    QProgressDialog progresso(QStringLiteral("Exportando..."), QStringLiteral("Cancelar"), 0,
                              std::max(1, TotalPaginas()), this);
    progresso.setWindowTitle(opcoes_.titulo);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    const ResultadoArquivo r = Exporta(
        formato, doc_, caminho,
        [&progresso](int feitas, int) {
            progresso.setValue(feitas);
            return !progresso.wasCanceled();
        },
        opcoesTexto_);
    // A failure message uses the same wording as saving.
    if (r.Falhou())
        MostraFalhaArquivo(QStringLiteral("gravar"), r, opcoes_.titulo);
    return r.Ok();
}

void TfrmPreviewRelatorio::ExportarClick(FormatoExportacao formato)
{
    // For text the options are asked first; cancelling them ends the export before any file is
    // chosen, and the answer is kept for later text exports.
    if (formato == FormatoExportacao::Texto) {
        const auto escolhidas = PerguntaOpcoesTexto(opcoes_.arquivoOpcoes, this);
        if (!escolhidas)
            return;
        opcoesTexto_ = *escolhidas;
    }
    // The file filter follows the format; anything other than PDF or RTF is taken as text.
    const QString filtro = formato == FormatoExportacao::Pdf   ? QStringLiteral("Arquivo PDF (*.pdf)")
                           : formato == FormatoExportacao::Rtf ? QStringLiteral("Documento RTF (*.rtf)")
                                                               : QStringLiteral("Arquivo texto (*.txt)");
    const QString caminho = EscolheArquivoSalvar(this, QStringLiteral("Exportar"), {filtro});
    if (!caminho.isEmpty())
        ExportaPara(formato, caminho);
}

void TfrmPreviewRelatorio::Carrega(const DocumentoRelatorio &doc)
{
    // Both copies are replaced, so LimpaEdicoes afterwards returns to the loaded document, not to
    // the earlier one.
    doc_ = preparado_ = doc;
    editado_ = false;
    if (actLimpar_)
        actLimpar_->setEnabled(false);
    // The next search starts again from page 1.
    localizadoEm_ = 0;
    // The new document may have another page size, so the printer is fitted again.
    PreparaImpressora(*impressora_, doc_);
    Atualiza();
}

bool TfrmPreviewRelatorio::EditaTextoEm(int pagina, QPointF mm)
{
    // A page number outside 1..TotalPaginas() or a disabled editor refuses the click.
    if (!opcoes_.editar || pagina < 1 || pagina > TotalPaginas())
        return false;
    PaginaRelatorio &p = doc_.paginas[pagina - 1];
    // A negative index means no text item lies under the point.
    const int k = TextoNoPonto(p, mm);
    if (k < 0)
        return false;
    TfrmEditaTexto dialogo(p.itens[k], opcoes_.titulo, this);
    // An OK with the text unchanged counts as no edit, so editado_ and "Limpar edições" stay as
    // they were.
    if (dialogo.exec() != QDialog::Accepted || dialogo.Item().texto == p.itens[k].texto)
        return false;
    p.itens[k] = dialogo.Item();
    editado_ = true;
    // opcoes_.editar was checked above, so actLimpar_ was created.
    actLimpar_->setEnabled(true);
    // Only the edited page is repainted.
    visao_->Repinta(pagina);
    return true;
}

void TfrmPreviewRelatorio::LimpaEdicoes()
{
    // doc_ is restored in place, so the view's pointer stays valid and a full repaint shows the
    // prepared pages.
    doc_ = preparado_;
    editado_ = false;
    if (actLimpar_)
        actLimpar_->setEnabled(false);
    visao_->Repinta();
}

void TfrmPreviewRelatorio::ModoVisao(VisaoPaginas::Modo modo)
{
    visao_->DefineModo(modo);
    // Mode changes made by code leave the menu's check marks alone, so the one-page entry is
    // checked here.
    if (modo == VisaoPaginas::Modo::UmaPagina)
        actUmaPagina_->setChecked(true);
}

void TfrmPreviewRelatorio::TelaCheiaClick(bool marcado)
{
    // Only the full-screen flag is toggled, so leaving full screen returns to a maximized window
    // when it was one.
    setWindowState(marcado ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
}

void TfrmPreviewRelatorio::PaginaClicada(int pagina, QPointF mm)
{
    // In edit mode a click edits even in thumbnails; otherwise only a thumbnail click does
    // something.
    if (actEditar_ && actEditar_->isChecked()) {
        EditaTextoEm(pagina, mm);
    } else if (visao_->ModoAtual() == VisaoPaginas::Modo::Miniaturas) {
        // A thumbnail opens its page.
        ModoVisao(VisaoPaginas::Modo::UmaPagina);
        // Switching to one page changes the zoom and scroll, so the clicked page is shown
        // afterwards.
        MostraPagina(pagina);
    }
}

void TfrmPreviewRelatorio::AbrirClick()
{
    const QString caminho =
        EscolheArquivoAbrir(this, QStringLiteral("Abrir relatório"), QStringLiteral("Relatório preparado (*.krp)"));
    if (!caminho.isEmpty())
        AbreDe(caminho);
}

bool TfrmPreviewRelatorio::AbreDe(const QString &caminho)
{
    // On failure the current pages stay as they are.
    const LeituraArquivo<DocumentoRelatorio> lido = CarregaDocumento(caminho);
    if (lido.Ok())
        Carrega(lido.Valor());
    else
        MostraFalhaArquivo(QStringLiteral("abrir"), lido.Resultado(), opcoes_.titulo);
    return lido.Ok();
}

void TfrmPreviewRelatorio::SalvarClick()
{
    const QString caminho = EscolheArquivoSalvar(this, QStringLiteral("Salvar relatório"),
                                                 {QStringLiteral("Relatório preparado (*.krp)")});
    if (!caminho.isEmpty())
        SalvaEm(caminho);
}

// doc_ is saved with the clerk's edits.
bool TfrmPreviewRelatorio::SalvaEm(const QString &caminho)
{
    const ResultadoArquivo r = SalvaDocumento(doc_, caminho);
    if (r.Falhou())
        MostraFalhaArquivo(QStringLiteral("gravar"), r, opcoes_.titulo);
    return r.Ok();
}

void MostraPreview(const DocumentoRelatorio &doc, const OpcoesPreview &opcoes, QWidget *parent)
{
    // The dialog is a local, so the preview and its copies of the document live only while exec
    // runs.
    TfrmPreviewRelatorio preview(doc, opcoes, parent);
    // The whole screen for the page and a toolbar with room for every entry.
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}
