#pragma once
// The pages of a laid-out report one under the other, as on paper, at a
// zoom factor (1.0 is the page at its real size on this screen). A page is
// painted only when some of it is in view: a report of hundreds of pages
// opens as fast as one of a single page, since laying out is cheap and
// painting is not.

#include "platform/report/Diagramacao.h"

#include <QAbstractScrollArea>

class VisaoPaginas : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit VisaoPaginas(QWidget *parent = nullptr);

    // The document stays the caller's and must outlive its showing here.
    void DefineDocumento(const DocumentoRelatorio *doc);

    // 1-based; the page at the top of the view.
    int PaginaAtual() const { return paginaAtual_; }
    // Brings the page's top to the top of the view.
    void MostraPagina(int pagina);

    double Zoom() const { return zoom_; }
    void DefineZoom(double zoom);
    void AumentaZoom();
    void DiminuiZoom();
    // The page's width, or the whole page, fills the view.
    void AjustaLargura();
    void AjustaPagina();

    // How many times a page has been painted since the document was set.
    int PaginasPintadas() const { return pintadas_; }

signals:
    void paginaMudou(int pagina);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double PxPorMm() const;
    QSizeF TamanhoPagina() const;  // px at the zoom
    double TopoPagina(int indice) const;
    void AjustaBarras();
    void AtualizaPaginaAtual();

    const DocumentoRelatorio *doc_ = nullptr;
    double zoom_ = 1.0;
    int paginaAtual_ = 1;
    int pintadas_ = 0;
    bool posicionando_ = false;
};
