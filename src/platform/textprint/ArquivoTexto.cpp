/*
 * Saves a job's pages to a binary file and loads them back, and writes the pages as plain text or
 * as raw printer bytes. The file holds a signature, a format number and a page count. Each page
 * follows as records for its non-empty cells only (row, cell, start cell, character, attribute
 * bits), ended by a row of 0. Loading reads the same sequence into empty pages and rejects a file
 * whose header differs or whose stream fails on the way.
 */
#include "platform/textprint/ArquivoTexto.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr quint32 kAssinatura = 0x4B54504Au; // "KTPJ"
// Loading accepts only this exact number; any other is reported as not a saved job.
constexpr quint16 kVersao = 1;
} // namespace

// Each page is the list of its calls' cells as they stand: row, cell, start
// cell of the text, character and attributes, so a loaded page is the same
// page cell for cell.
ResultadoArquivo SalvaPaginas(const QString &caminho, const QList<PaginaTexto> &paginas)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return ResultadoArquivo::Falha(caminho, f.errorString());
    QDataStream s(&f);
    // The same fixed stream version on both sides keeps QChar and the integers encoded alike
    // whichever Qt runs.
    s.setVersion(QDataStream::Qt_6_0);
    s << kAssinatura << kVersao << qint32(paginas.size());
    for (const PaginaTexto &pg : paginas) {
        for (int l = 1; l <= kLinhasPagina; ++l)
            for (int c = 1; c <= kCelulasLinha; ++c) {
                const Celula cel = pg.Em(l, c);
                // Skipping empty cells is enough, since a loaded page starts empty and the skipped
                // cells come back empty.
                if (!cel.Vazia())
                    s << qint16(l) << qint16(c) << qint16(cel.inicio) << cel.caractere
                      << quint8(cel.atributos.toInt());
            }
        // Rows start at 1, so a row of 0 can only mean the end of this page's cells.
        s << qint16(0);
    }
    return ConcluiGravacao(f, s.status() == QDataStream::Ok);
}

LeituraArquivo<QList<PaginaTexto>> CarregaPaginas(const QString &caminho)
{
    const auto conteudo = [&caminho](const QString &motivo) {
        return ResultadoArquivo::Falha(caminho, motivo, ResultadoArquivo::Etapa::Conteudo);
    };
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return ResultadoArquivo::Falha(caminho, f.errorString(), ResultadoArquivo::Etapa::Leitura);
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 assinatura = 0;
    quint16 versao = 0;
    qint32 n = 0;
    s >> assinatura >> versao >> n;
    // A negative count is refused here; a count larger than the file holds is caught later by the
    // stream status.
    if (assinatura != kAssinatura || versao != kVersao || n < 0)
        return conteudo(QStringLiteral("O arquivo não é uma impressão salva."));
    QList<PaginaTexto> paginas;
    for (qint32 i = 0; i < n; ++i) {
        PaginaTexto pg;
        qint16 l = 0;
        s >> l;
        // On a cut-short file every read fails, so this stops the loop; the remaining pages are
        // appended empty and the error is reported after the loop.
        while (l != 0 && s.status() == QDataStream::Ok) {
            qint16 c = 0, inicio = 0;
            QChar ch;
            quint8 a = 0;
            s >> c >> inicio >> ch >> a;
            pg.DefineCelula(l, c, Celula{ch, Atributos::fromInt(a), inicio});
            s >> l;
        }
        paginas.append(pg);
    }
    if (s.status() != QDataStream::Ok)
        return conteudo(QStringLiteral("O arquivo está incompleto."));
    return paginas;
}

ResultadoArquivo GravaSaidaBruta(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    // Truncate keeps an older, longer file from leaving its tail behind; the short-circuit skips
    // the write when the open fails.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() || !f.flush())
        return ResultadoArquivo::Falha(caminho, f.errorString());
    return ResultadoArquivo::Feito();
}

QString TextoDasPaginas(const QList<PaginaTexto> &paginas)
{
    QString texto;
    for (qsizetype n = 0; n < paginas.size(); ++n) {
        if (n > 0)
            texto += u'\f';
        // A page with no row used adds no lines but still gets the form feed before the next page.
        for (int l = 1; l <= paginas[n].UltimaLinhaOcupada(); ++l)
            texto += paginas[n].Linha(l) + u'\n';
    }
    return texto;
}

bool RecebeBytesImpressora(const QString &caminho)
{
    const QFileInfo info(caminho);
    // A device is something that exists but is neither a regular file nor a directory; the suffix
    // test needs no existing file and ignores case, so "SAIDA.PRN" counts.
    return (info.exists() && !info.isFile() && !info.isDir())
           || info.suffix().compare(QLatin1String("prn"), Qt::CaseInsensitive) == 0;
}

ResultadoArquivo GravaTextoPaginas(const QString &caminho, const QList<PaginaTexto> &paginas,
                                   CodificacaoTexto codificacao)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return ResultadoArquivo::Falha(caminho, f.errorString());
    const QByteArray dados = CodificaArquivoTexto(TextoDasPaginas(paginas), codificacao);
    return ConcluiGravacao(f, f.write(dados) == dados.size());
}
