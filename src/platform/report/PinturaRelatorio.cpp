/*
 * Draws laid-out report pages with a QPainter, turning the items' millimetre rectangles into
 * device pixels through one pixels-per-millimetre factor. PintaPagina walks a page's items in list
 * order, so later items paint over earlier ones; for each text it asks LinhasVisiveis how many of
 * the item's lines to draw. PreparaImpressora gives the printer the document's paper size,
 * full-page mode and zero margins, which puts the painter's origin at the paper's corner.
 * ImprimeDocumento then paints the printer's page range, one page per sheet, at a scale taken from
 * the printer's resolution.
 */
#include "platform/report/PinturaRelatorio.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {
QFont FonteDesenho(const Fonte &f)
{
    QFont q(metrica::FamiliaReal(f));
    q.setPointSizeF(f.pontos);
    q.setBold(metrica::NegritoReal(f));
    q.setUnderline(f.sublinhado);
    // Unhinted glyphs do not snap to the device's pixel grid, which differs between screen and
    // printer.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

QPen Caneta(const ItemPagina &i, double pxPorMm)
{
    QPen pen(Qt::black);
    pen.setWidthF(metrica::kLinhaNormal * pxPorMm * (i.meiaLargura ? 0.5 : 1.0));
    if (i.traco == Traco::Pontilhado) {
        // Square caps would stretch each dash by half the pen's width at both ends and shrink the
        // gaps.
        pen.setCapStyle(Qt::FlatCap);
        // Dots of about half a millimetre, whatever the line's width.
        const double passo = 0.5 / (metrica::kLinhaNormal * (i.meiaLargura ? 0.5 : 1.0));
        pen.setDashPattern({passo, passo});
    }
    return pen;
}
} // namespace

int LinhasVisiveis(const ItemPagina &item)
{
    const QList<QPointF> pos = PosicoesLinhas(item);
    const double meia = metrica::AlturaLinha(item.fonte) / 2;
    // Starts at 0 for a text with no lines and at 1 otherwise. A line counts while its top plus
    // half a line height stays at or above the item's bottom: with 4 mm lines and a bottom at 10,
    // a line at 7.5 ends at 9.5 and is drawn, one at 8.5 ends at 10.5 and stops the count.
    int n = std::min<int>(1, int(pos.size()));
    while (n < pos.size() && pos[n].y() + meia <= item.ret.bottom())
        ++n;
    return n;
}

void PintaPagina(QPainter &p, const PaginaRelatorio &pagina, double pxPorMm)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    auto px = [pxPorMm](const QRectF &r) {
        return QRectF(r.left() * pxPorMm, r.top() * pxPorMm, r.width() * pxPorMm, r.height() * pxPorMm);
    };
    for (const ItemPagina &i : pagina.itens) {
        // Item rectangles are in millimetres from the page's top-left corner.
        const QRectF r = px(i.ret);
        switch (i.tipo) {
        case TipoItem::LinhaH:
            p.setPen(Caneta(i, pxPorMm));
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
            break;
        case TipoItem::LinhaV:
            p.setPen(Caneta(i, pxPorMm));
            p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
            break;
        case TipoItem::Caixa:
        case TipoItem::Texto:
            // Fill comes first so the frame and the text are drawn over it.
            if (i.preenchimento.isValid())
                p.fillRect(r, i.preenchimento);
            if (i.molduras) {
                p.setPen(Caneta(i, pxPorMm));
                if (i.molduras & LadoEsquerdo)
                    p.drawLine(r.topLeft(), r.bottomLeft());
                if (i.molduras & LadoSuperior)
                    p.drawLine(r.topLeft(), r.topRight());
                if (i.molduras & LadoDireito)
                    p.drawLine(r.topRight(), r.bottomRight());
                if (i.molduras & LadoInferior)
                    p.drawLine(r.bottomLeft(), r.bottomRight());
            }
            if (i.tipo == TipoItem::Texto && !i.texto.isEmpty()) {
                if (i.recortado) {
                    p.save();
                    // Intersecting keeps any clip the caller already set, and the save/restore
                    // pair keeps this clip from reaching later items.
                    p.setClipRect(r, Qt::IntersectClip);
                }
                p.setFont(FonteDesenho(i.fonte));
                p.setPen(Qt::black);
                const QList<QPointF> pos = PosicoesLinhas(i);
                const double asc = metrica::Ascendente(i.fonte);
                for (int n = 0, visiveis = LinhasVisiveis(i); n < visiveis; ++n)
                    p.drawText(QPointF(pos[n].x() * pxPorMm, (pos[n].y() + asc) * pxPorMm), i.linhas[n]);
                if (i.recortado)
                    p.restore();
            }
            break;
        }
    }
    p.restore();
}

void PreparaImpressora(QPrinter &impressora, const DocumentoRelatorio &doc)
{
    impressora.setFullPage(true);
    impressora.setPageLayout(QPageLayout(
        QPageSize(QSizeF(doc.larguraPagina, doc.alturaPagina), QPageSize::Millimeter, QString(),
                  QPageSize::FuzzyOrientationMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool ImprimeDocumento(const DocumentoRelatorio &doc, QPrinter &impressora)
{
    QPainter p;
    if (!p.begin(&impressora))
        return false;
    int de = 1, ate = int(doc.paginas.size());
    // A fromPage of 0 means no range was chosen. The range is clamped to the document: for 5
    // pages, 4–9 prints pages 4 and 5.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        de = std::max(1, impressora.fromPage());
        ate = std::min(ate, impressora.toPage());
    }
    // Dots per inch over 25.4 mm per inch: 600 dpi gives about 23.6 pixels per millimetre.
    const double pxPorMm = impressora.resolution() / 25.4;
    for (int n = de; n <= ate; ++n) {
        // Only between pages, so no blank sheet comes before the first.
        if (n > de)
            impressora.newPage();
        PintaPagina(p, doc.paginas[n - 1], pxPorMm);
    }
    return p.end();
}
