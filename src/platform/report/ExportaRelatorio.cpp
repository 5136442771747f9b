#include "platform/report/ExportaRelatorio.h"

#include "base/Win1252.h"
#include "platform/report/PinturaRelatorio.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

namespace {
constexpr double kTwipsPorMm = 1440.0 / 25.4;

int Twips(double mm) { return int(std::lround(mm * kTwipsPorMm)); }

// RTF text: ASCII as it stands (its three special characters escaped),
// the rest of code page 1252 as \'hh, anything beyond as \uN with a '?'.
// A space after a space is a fixed one: Writer widens a run of plain
// spaces beyond their sum, and the templates' titles have double spaces.
QByteArray EscapaRtf(const QString &texto)
{
    QByteArray r;
    for (qsizetype n = 0; n < texto.size(); ++n) {
        const QChar c = texto[n];
        const char16_t u = c.unicode();
        if (u == u' ' && n > 0 && texto[n - 1] == u' ') {
            r += "\\~";
        } else if (u == u'\\' || u == u'{' || u == u'}') {
            r += '\\';
            r += char(u);
        } else if (u == u'\n') {
            r += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            r += char(u);
        } else if (CabeEmWin1252(c)) {
            r += "\\'" + ParaWin1252(QString(c)).toHex();
        } else {
            r += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return r;
}

// Font families as the document's font table numbers them; Arial first, the
// document's default.
class TabelaFontes {
public:
    explicit TabelaFontes(const DocumentoRelatorio &doc)
    {
        familias_ << QStringLiteral("Arial");
        for (const PaginaRelatorio &p : doc.paginas)
            for (const ItemPagina &i : p.itens)
                if (i.tipo == TipoItem::Texto && Indice(i.fonte.familia) < 0)
                    familias_ << i.fonte.familia;
    }
    int Indice(const QString &familia) const
    {
        for (int n = 0; n < familias_.size(); ++n)
            if (familias_[n].compare(familia, Qt::CaseInsensitive) == 0)
                return n;
        return -1;
    }
    QByteArray Rtf() const
    {
        QByteArray r = "{\\fonttbl";
        for (int n = 0; n < familias_.size(); ++n)
            r += "{\\f" + QByteArray::number(n) + "\\fswiss\\fcharset0 " + EscapaRtf(familias_[n]) + ";}";
        return r + "}\n";
    }

private:
    QStringList familias_;
};

// Sizes go in half points; a size between them (the templates' 12.75, 9.75,
// 8.25 and 6.75 pt) takes the nearest one, its width scaled back to the
// size's, so a line keeps its length. Writer keeps a scaled width in whole
// twips, cut down: the scale is the one whose cut width comes nearest.
long EscalaLargura(double pontos, long meios)
{
    const long alvo = std::lround(pontos * 20), altura = meios * 10;
    if (altura == alvo)
        return 100;
    auto erro = [&](long s) { return std::abs(altura * s / 100 - alvo); };
    // Within a tenth either way; on a tie the wider.
    long melhor = 100;
    for (long s = 90; s <= 110; ++s)
        if (erro(s) <= erro(melhor))
            melhor = s;
    return melhor;
}

QByteArray FormatoFonte(const TabelaFontes &fontes, const Fonte &f)
{
    QByteArray r = "\\f" + QByteArray::number(std::max(0, fontes.Indice(f.familia)));
    const long meios = std::max(1L, std::lround(f.pontos * 2));
    r += "\\fs" + QByteArray::number(qint64(meios));
    if (const long escala = EscalaLargura(f.pontos, meios); escala != 100)
        r += "\\charscalex" + QByteArray::number(qint64(escala));
    if (f.negrito)
        r += "\\b";
    if (f.sublinhado)
        r += "\\ul";
    return r + ' ';
}

// Writer sets a line of exact height with its baseline at four fifths of
// the height (and clips glyphs that do not fit above or below it). A line
// of 1.15 em holds Arial's ascent (0.905 em) and descent (0.212 em) so.
constexpr double kFracaoBase = 0.8;
double AlturaExata(const Fonte &f) { return 1.15 * f.pontos * 25.4 / 72; }

QByteArray Num(long v) { return QByteArray::number(qint64(v)); }

QByteArray Propriedade(const char *nome, long valor)
{
    return QByteArray("{\\sp{\\sn ") + nome + "}{\\sv " + Num(valor) + "}}";
}

// Line widths in EMU (914400 an inch).
long LarguraLinhaEmu(const ItemPagina &i)
{
    return std::lround(metrica::kLinhaNormal * (i.meiaLargura ? 0.5 : 1.0) / 25.4 * 914400);
}

// Drawing shapes placed on the page (not in the text's flow), in front of
// the text and letting it run through, numbered as they are written.
class Formas {
public:
    QByteArray Linha(const ItemPagina &i, const QPointF &de, const QPointF &ate, bool noCabecalho)
    {
        if (i.traco == Traco::Pontilhado)
            return Pontilhado(i, de, ate, noCabecalho);
        return Inicio(QRectF(de, ate), noCabecalho) + Propriedade("shapeType", 20)
               + Propriedade("lineWidth", LarguraLinhaEmu(i)) + "}}\n";
    }

    QByteArray Preenchimento(const QRectF &ret, const QColor &c, bool noCabecalho)
    {
        return Inicio(ret, noCabecalho) + Propriedade("shapeType", 1)
               + Propriedade("fillColor", c.red() | c.green() << 8 | c.blue() << 16) + Propriedade("fLine", 0)
               + "}}\n";
    }

    // A text box without margins or border around `conteudo`'s paragraphs;
    // `resultado` stands for it in readers that know no drawing shapes.
    QByteArray CaixaTexto(const QRectF &ret, const QByteArray &conteudo, bool noCabecalho,
                          const QByteArray &resultado = {})
    {
        return Inicio(ret, noCabecalho) + Propriedade("shapeType", 202) + Propriedade("fFilled", 0)
               + Propriedade("fLine", 0) + Propriedade("dxTextLeft", 0) + Propriedade("dyTextTop", 0)
               + Propriedade("dxTextRight", 0) + Propriedade("dyTextBottom", 0)
               + Propriedade("fFitShapeToText", 0) + "{\\shptxt " + conteudo + "}}"
               + (resultado.isEmpty() ? QByteArray() : "{\\shprslt " + resultado + '}') + "}\n";
    }

private:
    // Word processors draw a line shape's dashes their own way or not at
    // all (Writer ignores them), while a paragraph's dotted border is
    // drawn by all: a dotted line is the top (or left) border of an empty
    // paragraph as long as the line, in a text box where the line lies.
    QByteArray Pontilhado(const ItemPagina &i, const QPointF &de, const QPointF &ate, bool noCabecalho)
    {
        const bool horizontal = qAbs(ate.y() - de.y()) < qAbs(ate.x() - de.x());
        const double comprimento = horizontal ? ate.x() - de.x() : ate.y() - de.y();
        const QRectF caixa(de, horizontal ? QSizeF(comprimento, 1) : QSizeF(1, comprimento));
        const long largura = std::max(1L, std::lround(metrica::kLinhaNormal * (i.meiaLargura ? 0.5 : 1.0) * kTwipsPorMm));
        const QByteArray borda = QByteArray(horizontal ? "\\brdrt" : "\\brdrl") + "\\brdrdot\\brdrw"
                                 + Num(largura) + "\\brsp0";
        return CaixaTexto(caixa,
                          "\\pard\\plain\\sl-" + Num(horizontal ? 20 : Twips(comprimento)) + "\\slmult0" + borda
                              + "\\fs2\\par",
                          noCabecalho);
    }

    QByteArray Inicio(const QRectF &r, bool noCabecalho)
    {
        ++id_;
        return "{\\shp{\\*\\shpinst\\shpleft" + Num(Twips(r.left())) + "\\shptop" + Num(Twips(r.top()))
               + "\\shpright" + Num(Twips(r.right())) + "\\shpbottom" + Num(Twips(r.bottom())) + "\\shpfhdr"
               + (noCabecalho ? "1" : "0")
               + "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz" + Num(id_)
               + "\\shplid" + Num(1024 + id_);
    }
    long id_ = 0;
};

// One line of a text item, where the page shows it.
struct LinhaTexto {
    const ItemPagina *item;
    QString texto;
    QPointF pos;  // left end and top of the line, mm on the page
    double Base() const { return pos.y() + metrica::Ascendente(item->fonte); }
};

QList<LinhaTexto> LinhasDe(const ItemPagina &i)
{
    QList<LinhaTexto> r;
    if (i.tipo != TipoItem::Texto || i.texto.isEmpty())
        return r;
    const QList<QPointF> pos = PosicoesLinhas(i);
    for (int n = 0, visiveis = LinhasVisiveis(i); n < visiveis; ++n)
        r << LinhaTexto{&i, LinhaVisivel(i, n), pos[n]};
    return r;
}

// Page headers and footers go in the document's header and footer.
bool NaMargem(const ItemPagina &i) { return i.banda == TipoBanda::Cabecalho || i.banda == TipoBanda::Rodape; }

QByteArray Alinhamento(AlinhaH a)
{
    return a == AlinhaH::Centro ? "\\qc" : a == AlinhaH::Direita ? "\\qr" : "\\ql";
}

// Where a text's lines are anchored across: the left end of a left-aligned
// text, the middle of a centred one, the right end of a right-aligned one.
// A clipped text is placed from its box's left gap, whatever its
// alignment, so its beginning shows (as the layout draws it).
AlinhaH AlinhamentoDe(const ItemPagina &i) { return i.recortado ? AlinhaH::Esquerda : i.alinhaH; }

double Ancora(const ItemPagina &i)
{
    const AlinhaH a = AlinhamentoDe(i);
    return a == AlinhaH::Centro    ? i.ret.center().x()
           : a == AlinhaH::Direita ? i.ret.right() - metrica::kFolgaX
                                   : i.ret.left() + metrica::kFolgaX;
}

class EscritorRtf {
public:
    explicit EscritorRtf(const DocumentoRelatorio &doc) : doc_(doc), fontes_(doc) {}

    QByteArray Documento()
    {
        QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + fontes_.Rtf()
                       + "{\\colortbl;\\red0\\green0\\blue0;}\n";
        r += "\\paperw" + Num(Twips(doc_.larguraPagina)) + "\\paperh" + Num(Twips(doc_.alturaPagina)) + Margens("")
             + '\n';
        for (int n = 0; n < doc_.paginas.size(); ++n) {
            if (n > 0)
                r += "\\sect\n";
            r += Pagina(doc_.paginas[n]);
        }
        return r + "}\n";
    }

private:
    QByteArray Margens(const char *sufixo) const
    {
        return "\\margl" + QByteArray(sufixo) + Num(Twips(doc_.margemEsquerda)) + "\\margr" + sufixo
               + Num(Twips(doc_.margemDireita)) + "\\margt" + sufixo + Num(Twips(doc_.margemSuperior)) + "\\margb"
               + sufixo + Num(Twips(doc_.margemInferior));
    }

    // One section per page: each carries its own header and footer (page
    // numbers differ, and page 1's header lies below the title), and a
    // section break starts a new page.
    QByteArray Pagina(const PaginaRelatorio &p)
    {
        QList<const ItemPagina *> cabecalho, rodape, corpo;
        for (const ItemPagina &i : p.itens)
            (i.banda == TipoBanda::Cabecalho ? cabecalho : i.banda == TipoBanda::Rodape ? rodape : corpo) << &i;
        QByteArray r = "\\sectd\\sbkpage\\pgwsxn" + Num(Twips(doc_.larguraPagina)) + "\\pghsxn"
                       + Num(Twips(doc_.alturaPagina)) + Margens("sxn");
        const Faixa topo = FaixaDeTexto(cabecalho, doc_.margemSuperior);
        const Faixa base = FaixaDeTexto(rodape, doc_.alturaPagina - doc_.margemInferior);
        r += "\\headery" + Num(topo.inicioTwips) + "\\footery" + Num(Twips(doc_.alturaPagina) - base.fimTwips) + '\n';
        if (!cabecalho.isEmpty())
            r += "{\\header " + topo.Rtf(Desenhos(cabecalho, topo.soltas)) + "}\n";
        if (!rodape.isEmpty())
            r += "{\\footer " + base.Rtf(Desenhos(rodape, base.soltas)) + "}\n";
        // The body, the title, the records and the summary, anchored in one
        // small paragraph: the drawings, then the texts in reading order.
        r += "\\pard\\plain\\fs2 " + Desenhos(corpo);
        for (const ItemPagina *i : ItensEmOrdemDeLeitura(p))
            if (!NaMargem(*i))
                r += CaixaDeTexto(LinhasDe(*i));
        return r + "\\par\n";
    }

    // A header's or footer's texts as paragraphs: one per line of the page,
    // each text reached by a tab stop at its place (left, centre or right,
    // as the text is aligned), the lines spaced as on the page. A line that
    // would overlap the one before it goes in a text box instead, at its
    // place. The paragraphs start at the first line's top and end at the
    // last one's bottom (the header's and footer's distances from the
    // page's edges); with no text, both lie at `semTexto`.
    struct Faixa {
        QList<QByteArray> formatos, textos;  // of each paragraph
        long inicioTwips = 0, fimTwips = 0;
        QList<LinhaTexto> soltas;  // the lines left to text boxes
        // The drawings go in the first paragraph, which adds no line.
        QByteArray Rtf(const QByteArray &desenhos) const
        {
            if (formatos.isEmpty())
                return "\\pard\\plain\\fs2 " + desenhos + "\\par";
            QByteArray r;
            for (int n = 0; n < formatos.size(); ++n)
                r += formatos[n] + ' ' + (n == 0 ? desenhos : QByteArray()) + textos[n] + "\\par\n";
            return r;
        }
    };

    Faixa FaixaDeTexto(const QList<const ItemPagina *> &itens, double semTexto)
    {
        QList<LinhaTexto> linhas;
        for (const ItemPagina *i : itens)
            linhas << LinhasDe(*i);
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const LinhaTexto &a, const LinhaTexto &b) { return a.pos.y() < b.pos.y(); });
        // Lines whose tops lie within half a millimetre share a paragraph.
        QList<QList<LinhaTexto>> grupos;
        for (const LinhaTexto &l : linhas) {
            if (grupos.isEmpty() || l.pos.y() - grupos.last().first().pos.y() > 0.5)
                grupos.append(QList<LinhaTexto>{});
            grupos.last() << l;
        }
        Faixa f;
        f.inicioTwips = f.fimTwips = Twips(semTexto);
        for (QList<LinhaTexto> &g : grupos) {
            std::stable_sort(g.begin(), g.end(),
                             [](const LinhaTexto &a, const LinhaTexto &b) { return a.pos.x() < b.pos.x(); });
            // The tallest font's baseline is the paragraph's.
            const LinhaTexto *maior = &g.first();
            for (const LinhaTexto &l : g)
                if (l.item->fonte.pontos > maior->item->fonte.pontos)
                    maior = &l;
            const double altura = AlturaExata(maior->item->fonte);
            const long topo = Twips(maior->Base() - kFracaoBase * altura);
            const long alturaTw = Twips(altura);
            if (f.formatos.isEmpty()) {
                f.inicioTwips = f.fimTwips = topo;
            } else if (topo < f.fimTwips) {
                f.soltas << g;
                continue;
            }
            QByteArray formato = "\\pard\\plain\\sl-" + Num(alturaTw) + "\\slmult0\\sb" + Num(topo - f.fimTwips);
            QByteArray texto;
            for (const LinhaTexto &l : g) {
                const ItemPagina &i = *l.item;
                formato += AlinhamentoDe(i) == AlinhaH::Centro    ? "\\tqc"
                            : AlinhamentoDe(i) == AlinhaH::Direita ? "\\tqr"
                                                                   : "";
                formato += "\\tx" + Num(Twips(Ancora(i) - doc_.margemEsquerda));
                texto += "\\tab{" + FormatoFonte(fontes_, i.fonte) + EscapaRtf(l.texto) + '}';
            }
            f.formatos << formato;
            f.textos << texto;
            f.fimTwips = topo + alturaTw;
        }
        return f;
    }

    // The lines, boxes and fills of the items, and in text boxes the lines
    // of text a header's or footer's paragraphs left.
    QByteArray Desenhos(const QList<const ItemPagina *> &itens, const QList<LinhaTexto> &soltas = {})
    {
        // Fills first: a box's shade lies under every line, its own and its
        // neighbours' alike.
        QByteArray r;
        for (const ItemPagina *i : itens)
            if (i->preenchimento.isValid() && (i->tipo == TipoItem::Caixa || i->tipo == TipoItem::Texto))
                r += formas_.Preenchimento(i->ret, i->preenchimento, NaMargem(*i));
        for (const ItemPagina *i : itens) {
            const QRectF &ret = i->ret;
            const bool noCabecalho = NaMargem(*i);
            switch (i->tipo) {
            case TipoItem::LinhaH:
                r += formas_.Linha(*i, ret.topLeft(), ret.topRight(), noCabecalho);
                break;
            case TipoItem::LinhaV:
                r += formas_.Linha(*i, ret.topLeft(), ret.bottomLeft(), noCabecalho);
                break;
            case TipoItem::Caixa:
            case TipoItem::Texto:
                if (i->molduras & LadoEsquerdo)
                    r += formas_.Linha(*i, ret.topLeft(), ret.bottomLeft(), noCabecalho);
                if (i->molduras & LadoSuperior)
                    r += formas_.Linha(*i, ret.topLeft(), ret.topRight(), noCabecalho);
                if (i->molduras & LadoDireito)
                    r += formas_.Linha(*i, ret.topRight(), ret.bottomRight(), noCabecalho);
                if (i->molduras & LadoInferior)
                    r += formas_.Linha(*i, ret.bottomLeft(), ret.bottomRight(), noCabecalho);
                break;
            }
        }
        for (const LinhaTexto &l : soltas)
            r += CaixaDeTexto({l});
        return r;
    }

    // Lines of one text where the page has them: the box they go in, and
    // its paragraph. The box is wider than the text needs, on the side away
    // from its alignment, so the word processor breaks lines only where the
    // layout did.
    std::pair<QRectF, QByteArray> Colocacao(const QList<LinhaTexto> &linhas)
    {
        const ItemPagina &i = *linhas.first().item;
        const Fonte &f = i.fonte;
        const double altura = AlturaExata(f);
        double largura = 0;
        QStringList textos;
        for (const LinhaTexto &l : linhas) {
            largura = std::max(largura, metrica::Largura(f, l.texto));
            textos << l.texto;
        }
        largura += 5 + 0.05 * largura;
        const double ancora = Ancora(i);
        const double esquerda = AlinhamentoDe(i) == AlinhaH::Centro    ? ancora - largura / 2
                                : AlinhamentoDe(i) == AlinhaH::Direita ? ancora - largura
                                                                 : ancora;
        const double topo = linhas.first().Base() - kFracaoBase * altura;
        return {QRectF(esquerda, topo, largura, altura * linhas.size() + 0.5),
                "\\sl-" + Num(Twips(altura)) + "\\slmult0" + Alinhamento(AlinhamentoDe(i)) + ' ' + FormatoFonte(fontes_, f)
                    + EscapaRtf(textos.join(QLatin1Char('\n')))};
    }

    // In a text box, a drawing shape: a header can hold it, and unlike a
    // frame it lets the lines under it show. For readers that know no
    // drawing shapes, the same text in a frame, a paragraph placed on the
    // page, stands for it (readers that know neither still get the text).
    QByteArray CaixaDeTexto(const QList<LinhaTexto> &linhas)
    {
        if (linhas.isEmpty())
            return {};
        const auto [caixa, paragrafo] = Colocacao(linhas);
        const QByteArray quadro = "\\pard\\plain\\pvpg\\phpg\\posx" + Num(Twips(caixa.left())) + "\\posy"
                                  + Num(Twips(caixa.top())) + "\\absw" + Num(Twips(caixa.width())) + "\\absh-"
                                  + Num(Twips(caixa.height())) + paragrafo + "\\par";
        return formas_.CaixaTexto(caixa, "\\pard\\plain" + paragrafo + "\\par", NaMargem(*linhas.first().item),
                                  quadro);
    }

    const DocumentoRelatorio &doc_;
    TabelaFontes fontes_;
    Formas formas_;
};
} // namespace

QByteArray TextoRtf(const DocumentoRelatorio &doc)
{
    return EscritorRtf(doc).Documento();
}

QByteArray TextoSimples(const DocumentoRelatorio &doc, const OpcoesTexto &opcoes)
{
    // Columns follow the page's left-to-right order, lines its rows.
    constexpr double kColunaMm = 2.0;
    constexpr double kLinhaMm = 25.4 / 6;
    QString r;
    for (int n = 0; n < doc.paginas.size(); ++n) {
        if (n > 0 && opcoes.quebrasPagina)
            r += u'\f';
        QString linha;
        double topoLinha = -1000;
        long linhaAnterior = -1;  // row of the page last written
        auto fecha = [&] {
            QString t = linha;
            while (!t.isEmpty() && t.back() == u' ')
                t.chop(1);
            if (opcoes.descartaEspacosIniciais)
                t = t.trimmed();
            if (!t.isEmpty() || !opcoes.descartaLinhasVazias)
                r += t + u'\n';
            linha.clear();
        };
        bool primeira = true;
        for (const ItemPagina *i : ItensEmOrdemDeLeitura(doc.paginas[n])) {
            if (i->ret.top() - topoLinha > 1.0) {
                if (!primeira)
                    fecha();
                primeira = false;
                topoLinha = i->ret.top();
                // The rows the page leaves empty before this one.
                const long fila = std::lround(topoLinha / kLinhaMm);
                if (!opcoes.descartaLinhasVazias)
                    for (long k = linhaAnterior + 1; k < fila; ++k)
                        r += u'\n';
                linhaAnterior = std::max(fila, linhaAnterior + 1);
            }
            const int coluna = int(std::lround(i->ret.left() / kColunaMm));
            if (linha.size() < coluna)
                linha += QString(coluna - linha.size(), QLatin1Char(' '));
            else if (!linha.isEmpty())
                linha += QLatin1Char(' ');
            for (int k = 0; k < i->linhas.size(); ++k)
                linha += (k > 0 ? QStringLiteral(" ") : QString()) + LinhaVisivel(*i, k);
        }
        if (!primeira)
            fecha();
    }
    return CodificaArquivoTexto(r, opcoes.codificacao);
}

namespace {
bool Avanca(const ProgressoExportacao &progresso, int feitas, int total)
{
    return !progresso || progresso(feitas, total);
}
} // namespace

ResultadoArquivo Exporta(FormatoExportacao formato, const DocumentoRelatorio &doc, const QString &caminho,
                         const ProgressoExportacao &progresso, const OpcoesTexto &texto)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return ConcluiGravacao(arquivo, false);
    const int total = int(doc.paginas.size());
    if (formato == FormatoExportacao::Pdf) {
        QPdfWriter pdf(&arquivo);
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("KIRO - Sistema Necrovia"));
        pdf.setPageLayout(QPageLayout(
            QPageSize(QSizeF(doc.larguraPagina, doc.alturaPagina), QPageSize::Millimeter, QString(),
                      QPageSize::FuzzyOrientationMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter p;
        if (!p.begin(&pdf))
            return ConcluiGravacao(arquivo, false);
        for (int n = 0; n < total; ++n) {
            if (!Avanca(progresso, n, total)) {
                p.end();
                arquivo.cancelWriting();
                return ResultadoArquivo::Cancelamento();
            }
            if (n > 0)
                pdf.newPage();
            PintaPagina(p, doc.paginas[n], pdf.resolution() / 25.4);
        }
        p.end();
    } else {
        // The text outputs are small: made whole, then written; progress
        // still lets the user stop before the file takes its name.
        for (int n = 0; n < total; ++n)
            if (!Avanca(progresso, n, total)) {
                arquivo.cancelWriting();
                return ResultadoArquivo::Cancelamento();
            }
        const QByteArray dados = formato == FormatoExportacao::Rtf ? TextoRtf(doc) : TextoSimples(doc, texto);
        if (arquivo.write(dados) != dados.size())
            return ConcluiGravacao(arquivo, false);
    }
    Avanca(progresso, total, total);
    return ConcluiGravacao(arquivo, true);
}
