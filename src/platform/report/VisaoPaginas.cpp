#include "platform/report/VisaoPaginas.h"

#include "platform/report/PinturaRelatorio.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kEspaco = 12;      // px around and between the pages
constexpr double kPassoZoom = 1.25;
constexpr double kZoomMinimo = 0.1, kZoomMaximo = 10;
} // namespace

VisaoPaginas::VisaoPaginas(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void VisaoPaginas::DefineDocumento(const DocumentoRelatorio *doc)
{
    doc_ = doc;
    pintadas_ = 0;
    paginaAtual_ = 1;
    AjustaBarras();
    MostraPagina(1);
    viewport()->update();
}

double VisaoPaginas::PxPorMm() const { return logicalDpiY() / 25.4 * zoom_; }

QSizeF VisaoPaginas::TamanhoPagina() const
{
    if (!doc_)
        return {};
    return {doc_->larguraPagina * PxPorMm(), doc_->alturaPagina * PxPorMm()};
}

double VisaoPaginas::TopoPagina(int indice) const
{
    return kEspaco + indice * (TamanhoPagina().height() + kEspaco);
}

void VisaoPaginas::AjustaBarras()
{
    const int paginas = doc_ ? int(doc_->paginas.size()) : 0;
    const QSizeF p = TamanhoPagina();
    const int largura = int(std::ceil(p.width() + 2 * kEspaco));
    const int altura = int(std::ceil(TopoPagina(paginas)));
    const QSize v = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, largura - v.width()));
    horizontalScrollBar()->setPageStep(v.width());
    verticalScrollBar()->setRange(0, std::max(0, altura - v.height()));
    verticalScrollBar()->setPageStep(v.height());
}

void VisaoPaginas::MostraPagina(int pagina)
{
    const int total = doc_ ? int(doc_->paginas.size()) : 0;
    pagina = std::clamp(pagina, 1, std::max(1, total));
    posicionando_ = true;
    verticalScrollBar()->setValue(int(std::lround(TopoPagina(pagina - 1) - kEspaco)));
    posicionando_ = false;
    if (pagina != paginaAtual_) {
        paginaAtual_ = pagina;
        emit paginaMudou(pagina);
    }
}

void VisaoPaginas::AtualizaPaginaAtual()
{
    if (!doc_ || doc_->paginas.isEmpty() || posicionando_)
        return;
    // The page that holds the line a third of the way down the view.
    const double y = verticalScrollBar()->value() + viewport()->height() / 3.0;
    const int pagina = std::clamp(int((y - kEspaco / 2) / (TamanhoPagina().height() + kEspaco)) + 1, 1,
                                  int(doc_->paginas.size()));
    if (pagina != paginaAtual_) {
        paginaAtual_ = pagina;
        emit paginaMudou(pagina);
    }
}

void VisaoPaginas::DefineZoom(double zoom)
{
    zoom_ = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    const int pagina = paginaAtual_;
    AjustaBarras();
    MostraPagina(pagina);
    viewport()->update();
}

void VisaoPaginas::AumentaZoom() { DefineZoom(zoom_ * kPassoZoom); }
void VisaoPaginas::DiminuiZoom() { DefineZoom(zoom_ / kPassoZoom); }

void VisaoPaginas::AjustaLargura()
{
    if (doc_)
        DefineZoom((viewport()->width() - 2 * kEspaco) / (doc_->larguraPagina * logicalDpiY() / 25.4));
}

void VisaoPaginas::AjustaPagina()
{
    if (!doc_)
        return;
    const double base = logicalDpiY() / 25.4;
    DefineZoom(std::min((viewport()->width() - 2 * kEspaco) / (doc_->larguraPagina * base),
                        (viewport()->height() - 2 * kEspaco) / (doc_->alturaPagina * base)));
}

void VisaoPaginas::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    AjustaBarras();
}

void VisaoPaginas::scrollContentsBy(int, int)
{
    AtualizaPaginaAtual();
    viewport()->update();
}

void VisaoPaginas::paintEvent(QPaintEvent *e)
{
    if (!doc_ || doc_->paginas.isEmpty())
        return;
    QPainter p(viewport());
    const QSizeF tam = TamanhoPagina();
    const double passo = tam.height() + kEspaco;
    const double rolagemY = verticalScrollBar()->value();
    // Centred when narrower than the view.
    const double x = std::max(kEspaco, (viewport()->width() - tam.width()) / 2) - horizontalScrollBar()->value();
    const QRectF area = e->rect();
    const int total = int(doc_->paginas.size());
    const int primeira = std::clamp(int((rolagemY + area.top() - kEspaco) / passo), 0, total - 1);
    for (int n = primeira; n < total; ++n) {
        const QRectF folha(x, TopoPagina(n) - rolagemY, tam.width(), tam.height());
        if (folha.top() > area.bottom())
            break;
        if (!folha.intersects(area))
            continue;
        p.fillRect(folha.translated(3, 3), Qt::darkGray);
        p.fillRect(folha, Qt::white);
        p.save();
        p.setClipRect(folha.intersected(area));
        p.translate(folha.topLeft());
        // Painted at the screen's real size and scaled: fonts are sized in
        // points, which the screen takes at its own resolution.
        p.scale(zoom_, zoom_);
        PintaPagina(p, doc_->paginas[n], logicalDpiY() / 25.4);
        p.restore();
        ++pintadas_;
    }
}
