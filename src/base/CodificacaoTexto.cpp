/*
 * Turns text into the bytes of one of two encodings and keeps the clerk's choice in the settings
 * file.
 */
#include "base/CodificacaoTexto.h"

#include "base/ArquivoIni.h"
#include "base/Win1252.h"

namespace {
const QByteArray kSecao = "ArquivosTexto";
const QByteArray kChave = "Codificacao";
const QByteArray kWindows = "WINDOWS-1252";
const QByteArray kUtf8 = "UTF-8";
} // namespace

QByteArray CodificaArquivoTexto(const QString &texto, CodificacaoTexto codificacao)
{
    if (codificacao == CodificacaoTexto::Utf8Lf)
        return texto.toUtf8();
    // Line ends become CR LF before the code page conversion, so "a\nb" is written as a, CR, LF,
    // b.
    QString crlf = texto;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    return ParaWin1252(crlf);
}

CodificacaoTexto LeCodificacaoTexto(const QString &arquivoIni)
{
    if (arquivoIni.isEmpty())
        return CodificacaoTexto::Utf8Lf;
    // Case and blanks are ignored. A missing key, an unreadable file or any other value reads as
    // UTF-8.
    const QByteArray valor = ArquivoIni(arquivoIni).LeOuVazio(kSecao, kChave).trimmed().toUpper();
    return valor == kWindows ? CodificacaoTexto::Windows1252CrLf : CodificacaoTexto::Utf8Lf;
}

ResultadoArquivo GravaCodificacaoTexto(const QString &arquivoIni, CodificacaoTexto codificacao)
{
    return ArquivoIni(arquivoIni).Escreve(kSecao, kChave,
                                          codificacao == CodificacaoTexto::Windows1252CrLf ? kWindows : kUtf8);
}
