/*
 * Checks exported reports through the pdftotext, pdfinfo and pdftoppm tools and through the pages
 * held in memory. Word boxes from pdftotext -bbox are converted from points to millimetres so they
 * can be compared with report coordinates. Frase and Dentro search those words. TextosAusentes
 * exports a document and looks for each fixed text in both the PDF and the plain text.
 * Sobreposicoes measures the ink of every text line and reports any that overlap other text or
 * strokes. TintaNaArea rasterises a page and returns the darkest gray inside an area.
 */
#include "PdfTeste.h"

#include "platform/report/ExportaRelatorio.h"
#include "platform/report/PinturaRelatorio.h"

#include <QDebug>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <QtMath>
#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

QString Executa(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    // On a timeout of 60 seconds or a nonzero exit, stderr is only logged. Whatever stdout held is
    // still returned, so callers see empty or partial output rather than an error.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qWarning() << programa << p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<Palavra> Palavras(const QString &pdf, int pagina)
{
    const QString html = Executa(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                                  QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    // The attributes must come in the order xMin, yMin, xMax, yMax. The word text is HTML-escaped,
    // so fromHtml turns entities such as &amp; back into characters.
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Palavra> r;
    // One point is 1/72 inch, about 0.3528 mm, so a word box 72 points from the top edge starts at
    // 25.4 mm.
    constexpr double mm = 25.4 / 72;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r << Palavra{QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(),
                     QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                            QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm))};
    }
    return r;
}

QRectF Frase(const QList<Palavra> &palavras, const QString &frase, double topoPerto)
{
    const QStringList alvo = frase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A phrase matches consecutive words whose tops lie within 1 mm of the first word's top, so a
    // phrase wrapped onto a second line is not found.
    for (int i = 0; i + alvo.size() <= palavras.size(); ++i) {
        bool ok = true;
        for (int k = 0; k < alvo.size() && ok; ++k)
            ok = palavras[i + k].texto == alvo[k] && qAbs(palavras[i + k].ret.top() - palavras[i].ret.top()) < 1;
        // A negative topoPerto accepts any height; otherwise the first word's top must be within 2
        // mm of it. The result spans the first to the last word, and an empty rect means not
        // found.
        if (ok && (topoPerto < 0 || qAbs(palavras[i].ret.top() - topoPerto) < 2))
            return palavras[i].ret.united(palavras[i + alvo.size() - 1].ret);
    }
    return {};
}

QStringList Dentro(const QList<Palavra> &palavras, const QRectF &area)
{
    QStringList r;
    for (const Palavra &p : palavras)
        if (area.contains(p.ret.center()))
            r << p.texto;
    return r;
}

int PaginasPdf(const QString &pdf)
{
    static const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(Executa(QStringLiteral("pdfinfo"), {pdf}));
    // -1 when the pdfinfo output has no Pages line.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList TextosFixos(const ModeloRelatorio &modelo)
{
    QStringList r;
    for (const Banda &b : modelo.bandas)
        for (const ItemModelo &i : b.itens)
            if (i.tipo == TipoItem::Texto && !i.texto.contains(QLatin1Char('[')))
                r << i.texto.split(QLatin1Char('\n'));
    return r;
}

QStringList TextosAusentes(const QStringList &textos, const DocumentoRelatorio &doc, const QString &pasta)
{
    const QString pdf = QDir(pasta).filePath(QStringLiteral("textos.pdf"));
    // A failed export yields one entry, so the caller still sees a non-empty list.
    if (!Exporta(FormatoExportacao::Pdf, doc, pdf).Ok())
        return {QStringLiteral("no PDF")};
    QList<QList<Palavra>> paginas;
    for (int n = 1; n <= doc.paginas.size(); ++n)
        paginas << Palavras(pdf, n);
    // Both the plain text and each searched text are simplified, so differences in spacing or line
    // breaks do not count. One text can be reported twice, once per output.
    const QString texto = QString::fromUtf8(TextoSimples(doc)).simplified();
    QStringList faltam;
    for (const QString &t : textos) {
        const bool noPdf = std::any_of(paginas.cbegin(), paginas.cend(),
                                       [&t](const QList<Palavra> &p) { return !Frase(p, t).isNull(); });
        if (!noPdf)
            faltam << QStringLiteral("pdf: ") + t;
        if (!texto.contains(t.simplified()))
            faltam << QStringLiteral("texto: ") + t;
    }
    return faltam;
}

namespace {
// The glyphs' own box (mm) of a line drawn from (0, baseline 0), measured
// on the font the outputs embed at a large size, so no hinting bends it.
QRectF TintaDoTexto(const Fonte &f, const QString &texto)
{
    QFont q(metrica::FamiliaReal(f));
    q.setPixelSize(1000);
    q.setBold(metrica::NegritoReal(f));
    q.setHintingPreference(QFont::PreferNoHinting);
    const QRectF r = QFontMetricsF(q).tightBoundingRect(texto);
    // Measuring at 1000 px avoids rounding. A 10-point font scales by 10 × 25.4 / 72 / 1000 ≈
    // 0.00353 mm per px, so a 700 px tall ink box is about 2.47 mm.
    const double escala = f.pontos * 25.4 / 72 / 1000;
    return QRectF(r.left() * escala, r.top() * escala, r.width() * escala, r.height() * escala);
}
} // namespace

QStringList Sobreposicoes(const PaginaRelatorio &pagina)
{
    struct Tinta {
        QRectF ret;
        QString texto;
    };
    QList<Tinta> tintas;
    QList<QLineF> tracos;
    for (const ItemPagina &i : pagina.itens) {
        const QRectF &r = i.ret;
        // Rules and frame sides are collected before the text test, so non-text items add strokes
        // only.
        if (i.tipo == TipoItem::LinhaH)
            tracos << QLineF(r.topLeft(), r.topRight());
        else if (i.tipo == TipoItem::LinhaV)
            tracos << QLineF(r.topLeft(), r.bottomLeft());
        if (i.molduras & LadoEsquerdo)
            tracos << QLineF(r.topLeft(), r.bottomLeft());
        if (i.molduras & LadoDireito)
            tracos << QLineF(r.topRight(), r.bottomRight());
        if (i.molduras & LadoSuperior)
            tracos << QLineF(r.topLeft(), r.topRight());
        if (i.molduras & LadoInferior)
            tracos << QLineF(r.bottomLeft(), r.bottomRight());
        if (i.tipo != TipoItem::Texto || i.texto.isEmpty())
            continue;
        const QList<QPointF> pos = PosicoesLinhas(i);
        for (int n = 0, vistas = LinhasVisiveis(i); n < vistas; ++n) {
            if (i.linhas[n].trimmed().isEmpty())
                continue;
            // Line positions are top-left corners, while the measured box sits on the baseline.
            // Adding the ascent moves it down to where the line is painted. Only visible lines
            // count.
            QRectF tinta = TintaDoTexto(i.fonte, i.linhas[n]).translated(pos[n].x(), pos[n].y() + metrica::Ascendente(i.fonte));
            if (i.recortado)
                tinta = tinta.intersected(r);
            tintas << Tinta{tinta, i.linhas[n]};
        }
    }
    // Touching is not painting over: a hair of tolerance.
    constexpr double kFolga = 0.02;
    QStringList r;
    for (int a = 0; a < tintas.size(); ++a) {
        // Only the first box of each pair shrinks by 0.02 mm per side, so boxes that merely share
        // an edge do not intersect. Each pair is tested once.
        const QRectF ta = tintas[a].ret.adjusted(kFolga, kFolga, -kFolga, -kFolga);
        for (int b = a + 1; b < tintas.size(); ++b)
            if (ta.intersects(tintas[b].ret))
                r << QStringLiteral("\"%1\" over \"%2\"").arg(tintas[a].texto, tintas[b].texto);
        for (const QLineF &l : tracos) {
            // A stroke with y1 == y2 is taken as horizontal and any other as vertical. It must
            // pass strictly inside the shrunk ink box.
            const bool cruza = l.y1() == l.y2()
                                   ? l.y1() > ta.top() && l.y1() < ta.bottom()
                                         && std::max(l.x1(), l.x2()) > ta.left() && std::min(l.x1(), l.x2()) < ta.right()
                                   : l.x1() > ta.left() && l.x1() < ta.right()
                                         && std::max(l.y1(), l.y2()) > ta.top() && std::min(l.y1(), l.y2()) < ta.bottom();
            if (cruza)
                r << QStringLiteral("\"%1\" over a line at %2, %3").arg(tintas[a].texto).arg(l.x1()).arg(l.y1());
        }
    }
    return r;
}

int TintaNaArea(const QString &pdf, int pagina, const QRectF &area)
{
    QTemporaryDir pasta;
    const QString raiz = pasta.filePath(QStringLiteral("p"));
    // At 300 dpi in gray, -singlefile names the output p.pgm without a page suffix. The temporary
    // folder is removed on return.
    Executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                         QString::number(pagina), QStringLiteral("-singlefile"), pdf, raiz});
    const QImage imagem(raiz + QStringLiteral(".pgm"));
    if (imagem.isNull())
        return -1;
    constexpr double pxPorMm = 300 / 25.4;
    int menor = 255;
    // One millimetre is about 11.81 px, and only pixels wholly inside the area are read. An area
    // from 10 to 11 mm covers pixels 119 to 129. The result runs from 0 for black to 255 when
    // nothing darker is found.
    for (int y = qCeil(area.top() * pxPorMm); y <= qFloor(area.bottom() * pxPorMm); ++y)
        for (int x = qCeil(area.left() * pxPorMm); x <= qFloor(area.right() * pxPorMm); ++x)
            menor = std::min(menor, qGray(imagem.pixel(x, y)));
    return menor;
}
