/*
 * Lays out a document's pages in a scroll area as a grid of one column, two, or as many thumbnails
 * as the width holds, each page its size in mm times screen pixels per mm times the zoom, with
 * kEspaco around and between. Nothing about the layout is cached: every rectangle is computed on
 * demand from the zoom, the column count and the scroll bar values, so changing any of them needs
 * only AjustaBarras and a repaint. Scrolling updates the current page (the one showing most) and
 * emits paginaMudou; a press and release without a drag becomes a page number and a point in mm
 * emitted by paginaClicada. The document is read through a pointer the view does not own.
 */
#include "platform/report/VisaoPaginas.h"

#include "platform/report/PinturaRelatorio.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kEspaco = 12;      // px around and between the pages
// Each zoom step multiplies or divides by 1.25: 1.0, 1.25, 1.5625.
constexpr double kPassoZoom = 1.25;
constexpr double kZoomMinimo = 0.05, kZoomMaximo = 10;
constexpr double kLarguraMiniatura = 150;  // px
constexpr int kMargemPonto = 20;  // px kept around a point brought into view
} // namespace

VisaoPaginas::VisaoPaginas(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::OpenHandCursor);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

// AjustaBarras runs before MostraPagina so the scroll range already fits the new document.
void VisaoPaginas::DefineDocumento(const DocumentoRelatorio *doc)
{
    doc_ = doc;
    pintadas_ = 0;
    paginaAtual_ = 1;
    AjustaBarras();
    MostraPagina(1);
    viewport()->update();
}

// A page of 0 or less repaints everything; a page's rectangle is widened by a pixel so fractional
// edges are covered.
void VisaoPaginas::Repinta(int pagina)
{
    if (pagina <= 0)
        viewport()->update();
    else
        viewport()->update(RetanguloPagina(pagina).toAlignedRect().adjusted(-1, -1, 1, 1));
}

int VisaoPaginas::TotalPaginas() const { return doc_ ? int(doc_->paginas.size()) : 0; }

// At 96 logical dpi this is about 3.78 px per mm, so a 210 mm wide page is about 794 px at zoom 1.
double VisaoPaginas::PxPorMmBase() const { return logicalDpiY() / 25.4; }

QSizeF VisaoPaginas::TamanhoPagina() const
{
    if (!doc_)
        return {};
    return {doc_->larguraPagina * PxPorMmBase() * zoom_, doc_->alturaPagina * PxPorMmBase() * zoom_};
}

int VisaoPaginas::Colunas() const
{
    int colunas = 1;
    if (modo_ == Modo::DuasPaginas)
        colunas = 2;
    else if (modo_ == Modo::Miniaturas && doc_)
        // As many as fit across; the small slack keeps a fitted row whole.
        colunas = int(std::floor((viewport()->width() - kEspaco) / (TamanhoPagina().width() + kEspaco) + 1e-6));
    // At least one column even when none fits, and never more columns than pages.
    return std::clamp(colunas, 1, std::max(1, TotalPaginas()));
}

double VisaoPaginas::PassoLinha() const { return TamanhoPagina().height() + kEspaco; }

double VisaoPaginas::EsquerdaConteudo() const
{
    const int colunas = Colunas();
    // One column 794 px wide in a 1000 px view makes a row of 818 px, so pages start at 91 + 12 =
    // 103 px before scrolling.
    const double linha = colunas * TamanhoPagina().width() + (colunas + 1) * kEspaco;
    // Centred when narrower than the view.
    return std::max(0.0, (viewport()->width() - linha) / 2) + kEspaco - horizontalScrollBar()->value();
}

QRectF VisaoPaginas::RetanguloPagina(int pagina) const
{
    if (pagina < 1 || pagina > TotalPaginas())
        return {};
    const int colunas = Colunas();
    const QSizeF tam = TamanhoPagina();
    // With 3 columns page 5 is index 4: row 1, column 1.
    const int linha = (pagina - 1) / colunas, coluna = (pagina - 1) % colunas;
    return {EsquerdaConteudo() + coluna * (tam.width() + kEspaco),
            kEspaco + linha * PassoLinha() - verticalScrollBar()->value(), tam.width(), tam.height()};
}

// Returns 0-based page indices, unlike the 1-based numbers used elsewhere; callers add 1.
QList<int> VisaoPaginas::PaginasEm(const QRectF &area) const
{
    QList<int> r;
    const int total = TotalPaginas();
    if (total == 0 || area.isEmpty())
        return r;
    const int colunas = Colunas();
    const int linhas = (total + colunas - 1) / colunas;
    const double rolagem = verticalScrollBar()->value();
    // The first row is estimated from the scroll position and clamped, since an area above the
    // first row gives a negative row.
    const int primeira = std::clamp(int((rolagem + area.top() - kEspaco) / PassoLinha()), 0, linhas - 1);
    for (int linha = primeira; linha < linhas; ++linha) {
        // Rows are in order, so the first row starting below the area ends the search.
        if (kEspaco + linha * PassoLinha() - rolagem > area.bottom())
            break;
        for (int n = linha * colunas; n < std::min(total, (linha + 1) * colunas); ++n)
            if (RetanguloPagina(n + 1).intersects(area))
                r << n;
    }
    return r;
}

void VisaoPaginas::AjustaBarras()
{
    const int total = TotalPaginas();
    const int colunas = Colunas();
    const int linhas = (total + colunas - 1) / colunas;
    const QSizeF p = TamanhoPagina();
    const int largura = int(std::ceil(colunas * p.width() + (colunas + 1) * kEspaco));
    const int altura = int(std::ceil(kEspaco + linhas * PassoLinha()));
    const QSize v = viewport()->size();
    // A range of 0 leaves no scrolling when the content fits.
    horizontalScrollBar()->setRange(0, std::max(0, largura - v.width()));
    horizontalScrollBar()->setPageStep(v.width());
    verticalScrollBar()->setRange(0, std::max(0, altura - v.height()));
    verticalScrollBar()->setPageStep(v.height());
}

void VisaoPaginas::MudaPaginaAtual(int pagina)
{
    // The signal is emitted only on a real change.
    if (pagina != paginaAtual_) {
        paginaAtual_ = pagina;
        emit paginaMudou(pagina);
    }
}

void VisaoPaginas::MostraPagina(int pagina)
{
    pagina = std::clamp(pagina, 1, std::max(1, TotalPaginas()));
    // Setting the scroll bar calls scrollContentsBy; the flag stops AtualizaPaginaAtual there, so
    // the page asked for stays current even when another shows more, as with a last page that
    // cannot scroll to the top.
    posicionando_ = true;
    // The integer division picks the row: with 2 columns page 4 is row 1, so the scroll goes to
    // one PassoLinha.
    verticalScrollBar()->setValue(int(std::lround((pagina - 1) / Colunas() * PassoLinha())));
    posicionando_ = false;
    MudaPaginaAtual(pagina);
}

void VisaoPaginas::AtualizaPaginaAtual()
{
    if (!doc_ || doc_->paginas.isEmpty() || posicionando_)
        return;
    // The page showing the most; the first of those that show as much.
    const QRectF visor = viewport()->rect();
    int melhor = -1;
    double maior = -1;
    for (int n : PaginasEm(visor)) {
        const QRectF visto = RetanguloPagina(n + 1).intersected(visor);
        const double area = visto.width() * visto.height();
        // An area must beat the best by over half a pixel, so near ties go to the earlier page.
        if (area > maior + 0.5) {
            maior = area;
            melhor = n;
        }
    }
    if (melhor >= 0)
        MudaPaginaAtual(melhor + 1);
}

void VisaoPaginas::DefineZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    // The page is saved first because AjustaBarras may clamp the scroll value and make another
    // page current.
    const int pagina = paginaAtual_;
    AjustaBarras();
    MostraPagina(pagina);
    viewport()->update();
}

void VisaoPaginas::AumentaZoom() { DefineZoom(zoom_ * kPassoZoom); }
void VisaoPaginas::DiminuiZoom() { DefineZoom(zoom_ / kPassoZoom); }

void VisaoPaginas::AjustaLargura()
{
    if (!doc_)
        return;
    const int colunas = Colunas();
    // The zoom that makes the row of columns, with its gaps, exactly as wide as the viewport.
    DefineZoom((viewport()->width() - (colunas + 1) * kEspaco) / (colunas * doc_->larguraPagina * PxPorMmBase()));
}

void VisaoPaginas::AjustaPagina()
{
    if (!doc_)
        return;
    const int colunas = Colunas();
    const double base = PxPorMmBase();
    // The smaller of the zoom fitting the width and the one fitting one page's height with a gap
    // above and below.
    DefineZoom(std::min((viewport()->width() - (colunas + 1) * kEspaco) / (colunas * doc_->larguraPagina * base),
                        (viewport()->height() - 2 * kEspaco) / (doc_->alturaPagina * base)));
}

void VisaoPaginas::DefineModo(Modo modo)
{
    // modo_ is set first because Colunas, used by every zoom below, depends on it.
    modo_ = modo;
    if (!doc_) {
        zoom_ = 1.0;
        return;
    }
    switch (modo) {
    case Modo::UmaPagina:
        DefineZoom(1.0);
        break;
    case Modo::DuasPaginas:
        AjustaPagina();
        break;
    case Modo::Miniaturas:
        // The zoom that makes a page 150 px wide.
        DefineZoom(kLarguraMiniatura / (doc_->larguraPagina * PxPorMmBase()));
        break;
    }
}

std::optional<std::pair<int, QPointF>> VisaoPaginas::PontoNaPagina(QPoint noVisor) const
{
    // A 1 by 1 rectangle lets PaginasEm find the candidate pages for a single point.
    const QRectF ponto(QPointF(noVisor), QSizeF(1, 1));
    for (int n : PaginasEm(ponto)) {
        const QRectF folha = RetanguloPagina(n + 1);
        if (folha.contains(QPointF(noVisor)))
            return std::pair(n + 1, (QPointF(noVisor) - folha.topLeft()) / (PxPorMmBase() * zoom_));
    }
    return std::nullopt;
}

QPoint VisaoPaginas::MostraPonto(int pagina, QPointF mm)
{
    auto naTela = [&] { return RetanguloPagina(pagina).topLeft() + mm * PxPorMmBase() * zoom_; };
    if (pagina < 1 || pagina > TotalPaginas())
        return {};
    // Only as far as needed, so what is in view stays where it is.
    const QPointF p = naTela();
    const QSize v = viewport()->size();
    // The margin is 20 px, or a quarter of the viewport when that is smaller.
    const int mx = std::min(kMargemPonto, v.width() / 4), my = std::min(kMargemPonto, v.height() / 4);
    auto desloca = [](double ponto, int tamanho, int margem) {
        if (ponto < margem)
            return int(std::floor(ponto - margem));
        if (ponto > tamanho - margem)
            return int(std::ceil(ponto - (tamanho - margem)));
        return 0;
    };
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + desloca(p.x(), v.width(), mx));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + desloca(p.y(), v.height(), my));
    // Computed again after scrolling, giving the point's position on screen now.
    return naTela().toPoint();
}

void VisaoPaginas::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    AjustaBarras();
    // Thumbnails flow into as many columns as the new width holds: the
    // current one is looked for again.
    if (modo_ == Modo::Miniaturas)
        MostraPagina(paginaAtual_);
}

void VisaoPaginas::scrollContentsBy(int, int)
{
    // The offsets are ignored: page positions come from the scroll values, so the whole viewport
    // is repainted.
    AtualizaPaginaAtual();
    viewport()->update();
}

void VisaoPaginas::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(e);
    // Press position and scroll values are kept so a drag scrolls relative to where it started.
    pressionado_ = e->position().toPoint();
    rolagemAoPressionar_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    arrastando_ = false;
}

void VisaoPaginas::mouseMoveEvent(QMouseEvent *e)
{
    if (!pressionado_ || !(e->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(e);
    // Dragging the paper scrolls it, as a hand moves a sheet.
    const QPoint delta = e->position().toPoint() - *pressionado_;
    // Movement under the system's drag distance still counts as a click.
    if (!arrastando_ && delta.manhattanLength() >= QApplication::startDragDistance())
        arrastando_ = true;
    if (arrastando_) {
        horizontalScrollBar()->setValue(rolagemAoPressionar_.x() - delta.x());
        verticalScrollBar()->setValue(rolagemAoPressionar_.y() - delta.y());
    }
}

void VisaoPaginas::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !pressionado_)
        return QAbstractScrollArea::mouseReleaseEvent(e);
    // A press that turned into a drag is not a click, so it opens nothing.
    const bool clique = !arrastando_;
    pressionado_.reset();
    arrastando_ = false;
    if (!clique)
        return;
    if (const auto naPagina = PontoNaPagina(e->position().toPoint()))
        emit paginaClicada(naPagina->first, naPagina->second);
}

void VisaoPaginas::paintEvent(QPaintEvent *e)
{
    if (!doc_ || doc_->paginas.isEmpty())
        return;
    QPainter p(viewport());
    const QRectF area = e->rect();
    for (int n : PaginasEm(area)) {
        const QRectF folha = RetanguloPagina(n + 1);
        // A dark copy offset by 3 px is the page's shadow.
        p.fillRect(folha.translated(3, 3), Qt::darkGray);
        p.fillRect(folha, Qt::white);
        p.save();
        // The clip keeps a page's painting inside the page and the exposed area.
        p.setClipRect(folha.intersected(area));
        p.translate(folha.topLeft());
        // Painted at the screen's real size and scaled: fonts are sized in
        // points, which the screen takes at its own resolution.
        p.scale(zoom_, zoom_);
        PintaPagina(p, doc_->paginas[n], PxPorMmBase());
        p.restore();
        // pintadas_ counts pages painted since the document was set.
        ++pintadas_;
    }
}
