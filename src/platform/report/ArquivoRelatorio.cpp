/*
 * Writes a laid-out report document to a binary QDataStream file and reads it back. The header
 * holds a signature, the page size, the four margins (second form only) and the page count. Then
 * come each page's item count and its items, field by field, in a fixed order that operator<< and
 * Le must keep in step. Reading accepts either signature and fills in what the first form lacks.
 */
#include "platform/report/ArquivoRelatorio.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {
// The second form adds the page's margins after its size, and to each
// text its template size and whether it is clipped; files of the first
// still open (10 mm margins, nothing fitted in them).
constexpr quint32 kAssinatura1 = 0x4B525031;  // "KRP1"
constexpr quint32 kAssinatura = 0x4B525032;   // "KRP2"

// Enums are written as int and read back by Le in exactly this order, so a field added here must
// be added there in the same place.
QDataStream &operator<<(QDataStream &s, const ItemPagina &i)
{
    return s << int(i.tipo) << int(i.banda) << i.ret << i.texto << i.linhas << i.fonte.familia << i.fonte.pontos
             << i.fonte.negrito << i.fonte.sublinhado << int(i.alinhaH) << int(i.alinhaV) << i.cresce << i.molduras
             << int(i.traco) << i.meiaLargura << i.preenchimento << i.pontosModelo << i.recortado;
}

void Le(QDataStream &s, ItemPagina &i, quint32 assinatura)
{
    int tipo, banda, h, v, traco;
    s >> tipo >> banda >> i.ret >> i.texto >> i.linhas >> i.fonte.familia >> i.fonte.pontos >> i.fonte.negrito
        >> i.fonte.sublinhado >> h >> v >> i.cresce >> i.molduras >> traco >> i.meiaLargura >> i.preenchimento;
    // First-form files carry no template size or clipped flag. The template size becomes the font
    // size, and recortado keeps its default.
    if (assinatura == kAssinatura)
        s >> i.pontosModelo >> i.recortado;
    else
        i.pontosModelo = i.fonte.pontos;
    i.tipo = TipoItem(tipo);
    i.banda = TipoBanda(banda);
    i.alinhaH = AlinhaH(h);
    i.alinhaV = AlinhaV(v);
    i.traco = Traco(traco);
}
} // namespace

ResultadoArquivo SalvaDocumento(const DocumentoRelatorio &doc, const QString &caminho)
{
    // The stream's status is passed to ConcluiGravacao together with the file, so a write that
    // failed partway is not reported as success.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return ResultadoArquivo::Falha(caminho, f.errorString());
    QDataStream s(&f);
    s << kAssinatura << doc.larguraPagina << doc.alturaPagina << doc.margemEsquerda << doc.margemDireita
      << doc.margemSuperior << doc.margemInferior << qint32(doc.paginas.size());
    for (const PaginaRelatorio &p : doc.paginas) {
        s << qint32(p.itens.size());
        for (const ItemPagina &i : p.itens)
            s << i;
    }
    return ConcluiGravacao(f, s.status() == QDataStream::Ok);
}

LeituraArquivo<DocumentoRelatorio> CarregaDocumento(const QString &caminho)
{
    const auto conteudo = [&caminho](const QString &motivo) {
        return ResultadoArquivo::Falha(caminho, motivo, ResultadoArquivo::Etapa::Conteudo);
    };
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return ResultadoArquivo::Falha(caminho, f.errorString(), ResultadoArquivo::Etapa::Leitura);
    QDataStream s(&f);
    // An empty file leaves the signature at its initial 0, which matches neither form and is
    // refused below.
    quint32 assinatura = 0;
    qint32 paginas = 0;
    DocumentoRelatorio doc;
    s >> assinatura >> doc.larguraPagina >> doc.alturaPagina;
    // Margins are read only for the second form. A first-form document keeps the margins
    // DocumentoRelatorio starts with.
    if (assinatura == kAssinatura)
        s >> doc.margemEsquerda >> doc.margemDireita >> doc.margemSuperior >> doc.margemInferior;
    s >> paginas;
    if ((assinatura != kAssinatura && assinatura != kAssinatura1) || paginas < 0)
        return conteudo(QStringLiteral("O arquivo não é um relatório preparado."));
    // Both loops stop at the first stream error, so a huge count from a damaged file ends as soon
    // as the data runs out.
    for (qint32 n = 0; n < paginas && s.status() == QDataStream::Ok; ++n) {
        qint32 itens = 0;
        s >> itens;
        PaginaRelatorio p;
        for (qint32 k = 0; k < itens && s.status() == QDataStream::Ok; ++k) {
            ItemPagina i;
            Le(s, i, assinatura);
            p.itens << i;
        }
        doc.paginas << p;
    }
    // A file cut short anywhere after the header fails as incomplete, and no partial document is
    // returned.
    if (s.status() != QDataStream::Ok)
        return conteudo(QStringLiteral("O arquivo está incompleto."));
    return doc;
}
