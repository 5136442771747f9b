#pragma once
// The pages of a laid-out report as on a desk: one under the other, two
// side by side, or as many small ones as fit across the view (thumbnails),
// at a zoom factor (1.0 is the page at its real size on this screen). A
// page is painted only when some of it is in view, in every arrangement:
// a report of hundreds of pages opens, and shows its thumbnails, as fast
// as one of a single page, since laying out is cheap and painting is not.
// A click on a page (not the end of a drag, which scrolls) is reported with
// the page and the point in mm on it.

#include "platform/report/Diagramacao.h"

#include <QAbstractScrollArea>
#include <optional>
#include <utility>

class VisaoPaginas : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Modo { UmaPagina, DuasPaginas, Miniaturas };

    explicit VisaoPaginas(QWidget *parent = nullptr);

    // The document stays the caller's and must outlive its showing here.
    void DefineDocumento(const DocumentoRelatorio *doc);
    // The document's pages changed in place (an edit): the page given, or
    // every page with 0, painted again when in view.
    void Repinta(int pagina = 0);

    // Each arrangement opens at its own zoom: one page at 100 %, two pages
    // fitted to the view, thumbnails at a small fixed size; the current
    // page stays in view.
    void DefineModo(Modo modo);
    Modo ModoAtual() const { return modo_; }

    // 1-based; the page that shows most in the view.
    int PaginaAtual() const { return paginaAtual_; }
    // Brings the top of the page's row to the top of the view.
    void MostraPagina(int pagina);

    double Zoom() const { return zoom_; }
    void DefineZoom(double zoom);
    void AumentaZoom();
    void DiminuiZoom();
    // A row of pages fills the view's width, or the view whole.
    void AjustaLargura();
    void AjustaPagina();

    // Where a page lies on the viewport now (it may be out of view).
    QRectF RetanguloPagina(int pagina) const;
    // The page and the point in mm from its top-left corner under a point
    // of the viewport; nothing off the paper.
    std::optional<std::pair<int, QPointF>> PontoNaPagina(QPoint noVisor) const;
    // Scrolls a point of a page into view when it is not, and returns where
    // it lies on the viewport.
    QPoint MostraPonto(int pagina, QPointF mm);

    // How many times a page has been painted since the document was set.
    int PaginasPintadas() const { return pintadas_; }

signals:
    void paginaMudou(int pagina);
    void paginaClicada(int pagina, QPointF mm);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int TotalPaginas() const;
    double PxPorMmBase() const;  // at zoom 1
    QSizeF TamanhoPagina() const;  // px at the zoom
    int Colunas() const;
    double PassoLinha() const;
    double EsquerdaConteudo() const;  // x of the first column's page, scrolled
    // The pages (0-based) some of which lies in an area of the viewport,
    // found from the geometry alone: none of the others is looked at.
    QList<int> PaginasEm(const QRectF &area) const;
    void AjustaBarras();
    void AtualizaPaginaAtual();
    void MudaPaginaAtual(int pagina);

    const DocumentoRelatorio *doc_ = nullptr;
    Modo modo_ = Modo::UmaPagina;
    double zoom_ = 1.0;
    int paginaAtual_ = 1;
    int pintadas_ = 0;
    bool posicionando_ = false;
    // A press of the left button: where, the scroll then, and whether it
    // has become a drag.
    std::optional<QPoint> pressionado_;
    QPoint rolagemAoPressionar_;
    bool arrastando_ = false;
};
