/*
 * Lays report templates out into pages and measures the text for it. The metrica functions measure
 * a font once at kTamanhoMedida pixels and scale the result to millimetres, putting Liberation
 * Sans in place of Arial. QuebraTexto, AjustaTexto, LinhaVisivel and PosicoesLinhas fit a text to
 * its box: they wrap it, shrink it by half points, clip it and place its lines. Diagramador runs
 * the master data set through the bands, placing the title on the first page, the header on each
 * page, the data band per row, the summary once and the footer at Limite. It then fills in the
 * page count once every page exists.
 */
#include "platform/report/Diagramacao.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace metrica {
namespace {
// Metrics are taken at a large size and scaled, so no hinting of a small
// size bends them.
constexpr int kTamanhoMedida = 1000;
constexpr double kMmPorPonto = 25.4 / 72.0;
// Space added between lines, as the classic engines do: 2 px.
constexpr double kEntrelinha = 2 * 25.4 / 96;

void CarregaLiberation()
{
    // The static initializer runs once per process. It registers the Liberation Sans files from
    // that folder only when the family is not already known, and counts as done whether or not any
    // file loaded.
    static const bool feito = [] {
        if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
            return true;
        const QDir pasta(QStringLiteral("/usr/share/fonts/truetype/liberation2"));
        for (const QString &arq : pasta.entryList({QStringLiteral("LiberationSans-*.ttf")}))
            QFontDatabase::addApplicationFont(pasta.filePath(arq));
        return true;
    }();
    (void)feito;
}

const QFontMetricsF &Metricas(const Fonte &f)
{
    // There is one metrics object per family and bold pair, since the size is applied afterwards
    // by Escala. The map only grows.
    static std::map<std::pair<QString, bool>, QFontMetricsF> cache;
    const auto chave = std::make_pair(FamiliaReal(f), NegritoReal(f));
    auto it = cache.find(chave);
    if (it == cache.end()) {
        CarregaLiberation();
        QFont q(chave.first);
        q.setPixelSize(kTamanhoMedida);
        q.setBold(chave.second);
        q.setHintingPreference(QFont::PreferNoHinting);
        it = cache.emplace(chave, QFontMetricsF(q)).first;
    }
    return it->second;
}

double Escala(const Fonte &f) { return f.pontos * kMmPorPonto / kTamanhoMedida; }
} // namespace

QString FamiliaReal(const Fonte &f)
{
    // Any family whose name starts with Arial, Arial Black included, maps to Liberation Sans.
    if (f.familia.startsWith(QLatin1String("Arial"), Qt::CaseInsensitive))
        return QStringLiteral("Liberation Sans");
    return f.familia;
}

bool NegritoReal(const Fonte &f)
{
    // Liberation has no black weight: its bold stands in for Arial Black.
    return f.negrito || f.familia.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0;
}

double Largura(const Fonte &f, const QString &texto)
{
    return Metricas(f).horizontalAdvance(texto) * Escala(f);
}

// Imitates per-glyph pixel rounding at 96 dpi by rounding each character's advance to whole pixels
// before summing. At 10 pt (13.33 px), an advance of 556 units gives 7.41 px, rounded to 7. Ten
// such characters make 70 px, about 18.52 mm, against 19.61 mm measured exactly.
double LarguraEmPixels(const Fonte &f, const QString &texto)
{
    using Chave = std::pair<QString, bool>;
    // Advances are cached per character in font units, so one table serves every size of that
    // family and weight.
    static std::map<Chave, QHash<char16_t, double>> avancos;  // font units at kTamanhoMedida
    QHash<char16_t, double> &tabela = avancos[std::make_pair(FamiliaReal(f), NegritoReal(f))];
    const QFontMetricsF &m = Metricas(f);
    const double pixels = f.pontos * 96.0 / 72.0;
    double total = 0;
    for (QChar c : texto) {
        auto it = tabela.constFind(c.unicode());
        if (it == tabela.constEnd())
            it = tabela.insert(c.unicode(), m.horizontalAdvance(c));
        total += std::round(*it * pixels / kTamanhoMedida);
    }
    return total * 25.4 / 96.0;
}

double Ascendente(const Fonte &f) { return Metricas(f).ascent() * Escala(f); }

double AlturaLinha(const Fonte &f)
{
    const QFontMetricsF &m = Metricas(f);
    return (m.ascent() + m.descent()) * Escala(f) + kEntrelinha;
}
} // namespace metrica

namespace {
// One line inside the box: by the template engines' pixel widths, as the
// wrapping decides, and by the exact width the outputs draw with, which must
// not cross the box's edge (a centred text may use the gaps, a text from one
// gap may use the other).
bool CabeNumaLinha(const Fonte &f, const QString &linha, double largura)
{
    // The pixel width must leave the gap on both sides, while the exact width needs only one gap.
    // The 1e-9 lets a line that sits exactly at the limit pass despite floating error.
    return metrica::LarguraEmPixels(f, linha) <= largura - 2 * metrica::kFolgaX + 1e-9
           && metrica::Largura(f, linha) <= largura - metrica::kFolgaX + 1e-9;
}
} // namespace

QStringList QuebraTexto(const QString &texto, const Fonte &f, double largura, bool cortaPalavras)
{
    QStringList linhas;
    auto cabe = [&](const QString &linha) { return CabeNumaLinha(f, linha, largura); };
    // Each '\n' starts a paragraph, and words are split on single spaces, so a run of spaces
    // yields empty words that stay in the line.
    for (const QString &paragrafo : texto.split(QLatin1Char('\n'))) {
        QString linha;
        const QStringList palavras = paragrafo.split(QLatin1Char(' '));
        for (int i = 0; i < palavras.size(); ++i) {
            QString palavra = palavras[i];
            const QString tentativa = i == 0 ? palavra : linha + QLatin1Char(' ') + palavra;
            // A paragraph's first word is always taken, even when too wide. Any later word that
            // does not fit closes the current line and starts the next one.
            if (i == 0 || cabe(tentativa)) {
                linha = tentativa;
            } else {
                linhas << linha;
                linha = palavra;
            }
            // With cortaPalavras set, an overlong line is cut at its longest prefix that fits,
            // repeating until the rest fits or only one character remains.
            while (cortaPalavras && linha.size() > 1 && !cabe(linha)) {
                int n = linha.size() - 1;
                // n stops at 1, so every cut emits at least one character and the loop always
                // ends.
                while (n > 1 && !cabe(linha.left(n)))
                    --n;
                linhas << linha.left(n);
                linha = linha.mid(n);
            }
        }
        // Each paragraph's last line is always added, so an empty paragraph yields one empty line.
        linhas << linha;
    }
    return linhas;
}


// The smallest size a value may shrink to is 70% of the template size, rounded up to a half point.
// For 9 pt, 6.3 rounds up to 6.5. The 1e-9 keeps 10 pt at exactly 7 instead of letting floating
// error round it up to 7.5.
double MenorTamanho(double pontosModelo) { return std::ceil(pontosModelo * 0.7 * 2 - 1e-9) / 2; }

void AjustaTexto(ItemPagina &item, TipoTexto tipo)
{
    // Every fit starts again from the template size, so refitting after the page count is filled
    // in can grow a text back.
    if (item.pontosModelo <= 0)
        item.pontosModelo = item.fonte.pontos;
    item.fonte.pontos = item.pontosModelo;
    item.recortado = false;
    const double largura = item.ret.width();
    switch (tipo) {
    // Growing texts wrap and break words at the template size, and labels keep their own line
    // breaks without being measured. Only values are shrunk.
    case TipoTexto::Cresce:
        item.linhas = QuebraTexto(item.texto, item.fonte, largura, true);
        return;
    case TipoTexto::Rotulo:
        item.linhas = item.texto.split(QLatin1Char('\n'));
        return;
    case TipoTexto::Valor:
        break;
    }
    // A value is laid on one line, with its line breaks turned into spaces.
    const QString linha = QString(item.texto).replace(QLatin1Char('\n'), QLatin1Char(' '));
    item.linhas = QStringList{linha};
    if (CabeNumaLinha(item.fonte, linha, largura))
        return;
    const double menor = MenorTamanho(item.pontosModelo);
    // The half-point sizes below the template's, largest first.
    for (double p = std::ceil(item.pontosModelo * 2 - 1e-9) / 2 - 0.5; p >= menor - 1e-9; p -= 0.5) {
        item.fonte.pontos = p;
        if (CabeNumaLinha(item.fonte, linha, largura))
            return;
    }
    // When no size fits, the smallest is kept, and recortado tells LinhaVisivel and PosicoesLinhas
    // to clip the line.
    item.fonte.pontos = menor;
    item.recortado = true;
}

QString LinhaVisivel(const ItemPagina &item, int n)
{
    const QString &linha = item.linhas.at(n);
    if (!item.recortado)
        return linha;
    // Only a clipped item is cut. Characters are dropped from the end until the exact width fits
    // within the box minus one gap.
    const double cabe = item.ret.width() - metrica::kFolgaX;
    qsizetype k = linha.size();
    while (k > 0 && metrica::Largura(item.fonte, linha.left(k)) > cabe + 1e-9)
        --k;
    return linha.left(k);
}

QList<QPointF> PosicoesLinhas(const ItemPagina &item)
{
    const double alturaLinha = metrica::AlturaLinha(item.fonte);
    const double bloco = alturaLinha * item.linhas.size();
    double y = item.ret.top() + metrica::kFolgaY;
    // Top alignment starts one gap below the box's top, centre ignores the gap, and base ends one
    // gap above the bottom.
    if (item.alinhaV == AlinhaV::Centro)
        y = item.ret.top() + (item.ret.height() - bloco) / 2;
    else if (item.alinhaV == AlinhaV::Base)
        y = item.ret.bottom() - metrica::kFolgaY - bloco;
    QList<QPointF> pos;
    for (const QString &l : item.linhas) {
        double x = item.ret.left() + metrica::kFolgaX;
        // A clipped line always starts at the left gap, so its cut end falls on the right whatever
        // the alignment.
        if (item.alinhaH != AlinhaH::Esquerda && !item.recortado) {
            const double w = metrica::Largura(item.fonte, l);
            x = item.alinhaH == AlinhaH::Centro ? item.ret.left() + (item.ret.width() - w) / 2
                                                : item.ret.right() - metrica::kFolgaX - w;
        }
        pos << QPointF(x, y);
        y += alturaLinha;
    }
    return pos;
}

namespace {
// This mark stays in the texts until Executa knows the page count.
const QString kTotalPaginas = QStringLiteral("[TOTALPAGINAS]");

class Diagramador {
public:
    // A data set whose name matches dadosMestre case-insensitively becomes the master, and with
    // several matches the last one wins. bandas_ is indexed by band type, so a later band of the
    // same type replaces an earlier one.
    Diagramador(const ModeloRelatorio &m, const EntradaRelatorio &e) : m_(m), e_(e)
    {
        for (const ConjuntoDados &c : e.conjuntos)
            if (c.nome.compare(m.dadosMestre, Qt::CaseInsensitive) == 0)
                mestre_ = &c;
        for (const Banda &b : m.bandas)
            bandas_[int(b.tipo)] = &b;
    }

    DocumentoRelatorio Executa()
    {
        doc_.larguraPagina = m_.larguraPagina;
        doc_.alturaPagina = m_.alturaPagina;
        doc_.margemEsquerda = m_.margemEsquerda;
        doc_.margemDireita = m_.margemDireita;
        doc_.margemSuperior = m_.margemSuperior;
        doc_.margemInferior = m_.margemInferior;
        // Without a master set the data band is never placed, but the summary still is.
        const int linhas = mestre_ ? int(mestre_->linhas.size()) : 0;
        linha_ = 0;
        NovaPagina();
        if (const Banda *dados = bandas_[int(TipoBanda::Dados)])
            for (linha_ = 0; linha_ < linhas; ++linha_)
                Coloca(*dados);
        // The summary reads its values from the last row, or from row 0 when there are none.
        linha_ = std::max(0, linhas - 1);
        if (const Banda *sumario = bandas_[int(TipoBanda::Sumario)])
            Coloca(*sumario);
        FechaPagina();
        // The page count is known only now.
        const QString total = QString::number(doc_.paginas.size());
        for (PaginaRelatorio &p : doc_.paginas)
            for (ItemPagina &i : p.itens)
                if (i.texto.contains(kTotalPaginas, Qt::CaseInsensitive)) {
                    // Fitted again: the count is shorter than its mark.
                    i.texto.replace(kTotalPaginas, total, Qt::CaseInsensitive);
                    // The text is refitted the way Instancia first fitted it, except that a label
                    // holding the mark is now treated as a value.
                    AjustaTexto(i, i.cresce ? TipoTexto::Cresce : TipoTexto::Valor);
                }
        return doc_;
    }

private:
    double Limite() const
    {
        const Banda *rodape = bandas_[int(TipoBanda::Rodape)];
        // Body bands must end above the footer, which is placed so that it ends at the bottom
        // margin.
        return m_.alturaPagina - m_.margemInferior - (rodape ? rodape->altura : 0);
    }

    void NovaPagina()
    {
        doc_.paginas.append(PaginaRelatorio{});
        y_ = m_.margemSuperior;
        corpoNaPagina_ = false;
        // The title appears only on page 1 and the header on every page, each pushing y_ down by
        // its height as grown.
        if (doc_.paginas.size() == 1)
            if (const Banda *t = bandas_[int(TipoBanda::Titulo)])
                y_ += Instancia(*t, y_);
        if (const Banda *c = bandas_[int(TipoBanda::Cabecalho)])
            y_ += Instancia(*c, y_);
    }

    void FechaPagina()
    {
        if (const Banda *r = bandas_[int(TipoBanda::Rodape)])
            Instancia(*r, Limite());
    }

    // A body band goes where the page has room; one that does not fit goes
    // to a new page, unless the page holds no body band yet (a band taller
    // than a page is placed anyway rather than looping).
    void Coloca(const Banda &b)
    {
        // marca records how many items the page had, so a band that overflows can be taken off
        // again.
        PaginaRelatorio &antes = doc_.paginas.last();
        const qsizetype marca = antes.itens.size();
        const double altura = Instancia(b, y_);
        // For example, with y_ 250, altura 30 and Limite 267, 280 exceeds 267. If the page already
        // holds a body band, the items are dropped, the footer is placed, and the band goes under
        // the new page's header.
        if (y_ + altura > Limite() + 1e-6 && corpoNaPagina_) {
            doc_.paginas.last().itens.resize(marca);
            FechaPagina();
            NovaPagina();
            // The band is instanced again rather than moved, so that PAGINA resolves to the new
            // page's number.
            y_ += Instancia(b, y_);
        } else {
            y_ += altura;
        }
        corpoNaPagina_ = true;
    }

    QString Valor(const QString &nome) const
    {
        // Built-in names come first, then variables, then the current master row, then the first
        // row of any other set. The name is upper-cased before lookup, so only upper-case keys can
        // match.
        const QString n = nome.toUpper();
        if (n == QLatin1String("PAGINA"))
            return QString::number(doc_.paginas.size());
        if (n == QLatin1String("DATA"))
            return e_.preparadoEm.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (n == QLatin1String("HORA"))
            return e_.preparadoEm.time().toString(QStringLiteral("hh:mm:ss"));
        if (n == QLatin1String("REGISTROS"))
            return QString::number(mestre_ ? mestre_->linhas.size() : 0);
        if (auto it = e_.variaveis.constFind(n); it != e_.variaveis.constEnd())
            return *it;
        if (mestre_ && linha_ < mestre_->linhas.size())
            if (auto it = mestre_->linhas[linha_].constFind(n); it != mestre_->linhas[linha_].constEnd())
                return *it;
        for (const ConjuntoDados &c : e_.conjuntos)
            if (&c != mestre_ && !c.linhas.isEmpty())
                if (auto it = c.linhas.first().constFind(n); it != c.linhas.first().constEnd())
                    return *it;
        return {};
    }

    static const QRegularExpression &Referencia()
    {
        // A reference is a bracketed identifier; any other bracketed text is copied unchanged.
        static const QRegularExpression ref(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\]"));
        return ref;
    }

    QString Resolve(const QString &texto) const
    {
        const QRegularExpression &ref = Referencia();
        QString saida;
        qsizetype pos = 0;
        for (auto it = ref.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            saida += texto.mid(pos, m.capturedStart() - pos);
            // The total-pages reference is written back in the fixed upper-case mark for Executa
            // to replace later.
            if (m.captured(1).compare(QLatin1String("TOTALPAGINAS"), Qt::CaseInsensitive) == 0)
                saida += kTotalPaginas;
            else
                saida += Valor(m.captured(1));
            pos = m.capturedEnd();
        }
        return saida + texto.mid(pos);
    }

    // Places the band's items with its top at `topo` on the current page;
    // returns the band's height after its texts have grown.
    double Instancia(const Banda &b, double topo)
    {
        struct Colocado {
            ItemPagina item;
            double y, altura;       // in the band, as grown
            double fimOriginal;     // bottom in the template
            double crescimento = 0;
        };
        QList<Colocado> itens;
        double fundoOriginal = 0;
        for (const ItemModelo &t : b.itens) {
            Colocado c;
            ItemPagina &i = c.item;
            i.tipo = t.tipo;
            i.banda = b.tipo;
            i.fonte = t.fonte;
            i.alinhaH = t.alinhaH;
            i.alinhaV = t.alinhaV;
            i.cresce = t.cresce;
            i.molduras = t.molduras;
            i.traco = t.traco;
            i.meiaLargura = t.meiaLargura;
            i.preenchimento = t.preenchimento;
            c.y = t.y;
            c.altura = t.altura;
            c.fimOriginal = t.y + t.altura;
            i.ret = QRectF(m_.margemEsquerda + t.x, 0, t.largura, 0);
            if (t.tipo == TipoItem::Texto) {
                i.texto = Resolve(t.texto);
                i.pontosModelo = t.fonte.pontos;
                // A template text without a reference is a label.
                AjustaTexto(i, t.cresce                            ? TipoTexto::Cresce
                               : Referencia().match(t.texto).hasMatch() ? TipoTexto::Valor
                                                                        : TipoTexto::Rotulo);
                // The space needed is the line count times AlturaLinha plus two vertical gaps. An
                // item grows only when that exceeds its template height and never shrinks.
                const double precisa = i.linhas.size() * metrica::AlturaLinha(i.fonte) + 2 * metrica::kFolgaY;
                if (t.cresce && precisa > t.altura) {
                    c.crescimento = precisa - t.altura;
                    c.altura = precisa;
                }
            }
            // Stretched items are left out of the template bottom, so they cannot make the band
            // grow on their own.
            if (!t.esticaAteBase)
                fundoOriginal = std::max(fundoOriginal, c.fimOriginal);
            itens << c;
        }
        // A grown text pushes down what lies below it and across its width,
        // and so does whatever it pushed: a column of labels follows the
        // heading above it. Items that start on one line move as one, so a
        // label stays beside the value a grown text pushed.
        std::vector<int> ordem(itens.size());
        for (int k = 0; k < int(ordem.size()); ++k)
            ordem[k] = k;
        // Items are handled from top to bottom, so the shift of anything above is settled before
        // the items below read it.
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int c) { return itens[a].y < itens[c].y; });
        std::vector<double> desloc(itens.size(), 0.0);
        double fundo = 0;
        constexpr double kMesmaLinha = 0.3;
        for (size_t inicio = 0; inicio < ordem.size();) {
            size_t fim = inicio + 1;
            // Items whose tops lie within 0.3 mm of the row's first item form one row and move
            // together.
            while (fim < ordem.size() && itens[ordem[fim]].y - itens[ordem[inicio]].y < kMesmaLinha)
                ++fim;
            double linha = 0;
            for (size_t n = inicio; n < fim; ++n) {
                const int k = ordem[n];
                const ItemModelo &t = b.itens[k];
                for (int g : ordem) {
                    const ItemModelo &tg = b.itens[g];
                    // Only items that grew or were pushed can push others.
                    if (g == k || desloc[g] + itens[g].crescimento <= 0)
                        continue;
                    // Item k is pushed by g when k starts at or below g's template bottom (0.05 mm
                    // tolerance) and overlaps g across, with k's width taken as at least 0.01. If
                    // a heading grows 4 mm, the label below it moves 4 mm, and a label under that
                    // one moves 4 mm as well.
                    const bool abaixo = t.y >= itens[g].fimOriginal - 0.05;
                    const bool cruza = t.x < tg.x + tg.largura && tg.x < t.x + std::max(t.largura, 0.01);
                    if (abaixo && cruza)
                        desloc[k] = std::max(desloc[k], desloc[g] + itens[g].crescimento);
                }
                linha = std::max(linha, desloc[k]);
            }
            for (size_t n = inicio; n < fim; ++n) {
                const int k = ordem[n];
                // Every item in the row takes the row's largest shift.
                desloc[k] = linha;
                if (!b.itens[k].esticaAteBase)
                    fundo = std::max(fundo, itens[k].y + desloc[k] + itens[k].altura);
            }
            inicio = fim;
        }
        // For example, with a template bottom of 20 and a lowest pushed bottom of 26, the band
        // grows by 6 mm.
        const double crescimentoBanda = std::max(0.0, fundo - fundoOriginal);
        PaginaRelatorio &p = doc_.paginas.last();
        for (int k = 0; k < int(itens.size()); ++k) {
            ItemPagina &i = itens[k].item;
            const double y = itens[k].y + desloc[k];
            double altura = itens[k].altura;
            // A stretched item's bottom moves as far as the band's; pushed
            // further down than that, it keeps its own height.
            if (b.itens[k].esticaAteBase)
                altura = std::max(altura, itens[k].fimOriginal + crescimentoBanda - y);
            i.ret.setTop(topo + y);
            i.ret.setHeight(altura);
            p.itens << i;
        }
        return b.altura + crescimentoBanda;
    }

    const ModeloRelatorio &m_;
    const EntradaRelatorio &e_;
    const ConjuntoDados *mestre_ = nullptr;
    // Five slots indexed by band type, null where the template has no band of that type.
    const Banda *bandas_[5] = {};
    DocumentoRelatorio doc_;
    int linha_ = 0;
    double y_ = 0;
    bool corpoNaPagina_ = false;
};
} // namespace

DocumentoRelatorio Diagrama(const ModeloRelatorio &modelo, const EntradaRelatorio &entrada)
{
    return Diagramador(modelo, entrada).Executa();
}

// Returns pointers into p.itens, which stay valid only while p is unchanged. Only texts with
// content are included.
QList<const ItemPagina *> ItensEmOrdemDeLeitura(const PaginaRelatorio &p)
{
    QList<const ItemPagina *> r;
    for (const ItemPagina &i : p.itens)
        if (i.tipo == TipoItem::Texto && !i.texto.isEmpty())
            r << &i;
    std::stable_sort(r.begin(), r.end(),
                     [](const ItemPagina *a, const ItemPagina *b) { return a->ret.top() < b->ret.top(); });
    // Texts whose tops lie within a millimetre of a line's first read as
    // that line, left to right.
    for (qsizetype ini = 0; ini < r.size();) {
        qsizetype fim = ini + 1;
        // Each line is measured from its first text's top, so a slow drift of tops can start a new
        // line.
        while (fim < r.size() && r[fim]->ret.top() - r[ini]->ret.top() <= 1.0)
            ++fim;
        std::stable_sort(r.begin() + ini, r.begin() + fim,
                         [](const ItemPagina *a, const ItemPagina *b) { return a->ret.left() < b->ret.left(); });
        ini = fim;
    }
    return r;
}
