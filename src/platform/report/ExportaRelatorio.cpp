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
QByteArray EscapaRtf(const QString &texto)
{
    QByteArray r;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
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

QByteArray FormatoFonte(const Fonte &f, bool blackNaTabela)
{
    QByteArray r = blackNaTabela ? "\\f1" : "\\f0";
    r += "\\fs" + QByteArray::number(std::lround(f.pontos * 2));
    if (f.negrito)
        r += "\\b";
    if (f.sublinhado)
        r += "\\ul";
    return r + ' ';
}

bool EhBlack(const Fonte &f) { return f.familia.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0; }

// Header or footer band texts as paragraphs: one per visual line, the
// texts of a line separated by tabs.
QByteArray ParagrafosDe(const QList<const ItemPagina *> &itens)
{
    QByteArray r;
    double topoLinha = -1000;
    bool aberto = false;
    for (const ItemPagina *i : itens) {
        if (i->ret.top() - topoLinha > 1.0) {
            if (aberto)
                r += "\\par\n";
            r += "\\pard\\plain " + FormatoFonte(i->fonte, EhBlack(i->fonte));
            topoLinha = i->ret.top();
            aberto = true;
        } else {
            r += "\\tab " + FormatoFonte(i->fonte, EhBlack(i->fonte));
        }
        r += EscapaRtf(i->linhas.join(QLatin1Char(' ')));
    }
    if (aberto)
        r += "\\par\n";
    return r;
}
} // namespace

QByteArray TextoRtf(const DocumentoRelatorio &doc)
{
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                   "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset0 Arial Black;}}\n"
                   "{\\colortbl;\\red0\\green0\\blue0;}\n";
    const QByteArray w = QByteArray::number(Twips(doc.larguraPagina));
    const QByteArray h = QByteArray::number(Twips(doc.alturaPagina));
    r += "\\paperw" + w + "\\paperh" + h + "\\margl0\\margr0\\margt0\\margb0\n";
    for (int n = 0; n < doc.paginas.size(); ++n) {
        // One section per page: each carries its own header and footer text
        // (page numbers differ), and a section break starts a new page.
        if (n > 0)
            r += "\\sect\n";
        r += "\\sectd\\sbkpage\\pgwsxn" + w + "\\pghsxn" + h + "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
        QList<const ItemPagina *> cabecalho, rodape, corpo;
        for (const ItemPagina *i : ItensEmOrdemDeLeitura(doc.paginas[n])) {
            if (i->banda == TipoBanda::Cabecalho)
                cabecalho << i;
            else if (i->banda == TipoBanda::Rodape)
                rodape << i;
            else
                corpo << i;
        }
        if (!cabecalho.isEmpty())
            r += "{\\header " + ParagrafosDe(cabecalho) + "}\n";
        if (!rodape.isEmpty())
            r += "{\\footer " + ParagrafosDe(rodape) + "}\n";
        // The body as frames at their places on the page.
        for (const ItemPagina *i : corpo) {
            const char *alinha = i->alinhaH == AlinhaH::Centro    ? "\\qc"
                                 : i->alinhaH == AlinhaH::Direita ? "\\qr"
                                                                   : "\\ql";
            r += "{\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(Twips(i->ret.left()))
                 + "\\posy" + QByteArray::number(Twips(i->ret.top())) + "\\absw"
                 + QByteArray::number(Twips(i->ret.width())) + "\\absh-"
                 + QByteArray::number(Twips(i->ret.height())) + alinha + ' '
                 + FormatoFonte(i->fonte, EhBlack(i->fonte)) + EscapaRtf(i->linhas.join(QLatin1Char('\n')))
                 + "\\par}\n";
        }
    }
    r += "}\n";
    return r;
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
            linha += i->linhas.join(QLatin1Char(' '));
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
