/*
 * Reads and writes a profile file by loading all its lines afresh on every call. Le and TemSecao
 * scan those lines while remembering which section they are in. Escreve edits the list in place
 * and saves the whole file again through QSaveFile, with CR LF line ends. Section and key names
 * are compared only after Dobra folds their case, so a name is found however it was typed.
 * Codifica quotes and escapes a value only when a plain line would lose or change it, and
 * Decodifica undoes that for every value read.
 */
#include "base/ArquivoIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Letter case folded for ASCII and the accented letters of the code page.
QByteArray Dobra(const QByteArray &s)
{
    // Blanks are trimmed first, so " Senha " matches "SENHA". Lower-case letters move down by
    // 0x20: 'a' (0x61) becomes 'A' (0x41), and 0xE1 becomes 0xC1. 0xF7 is left as it is.
    QByteArray r = s.trimmed();
    for (char &c : r) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = char(u - 0x20);
    }
    return r;
}

bool EhSecao(const QByteArray &linha, QByteArray *nome)
{
    const QByteArray t = linha.trimmed();
    // A header is a trimmed line that starts with '[' and holds a ']'. The name runs to the first
    // ']', so "[Banco]x" names "Banco".
    if (t.size() < 2 || t.front() != '[' || !t.contains(']'))
        return false;
    *nome = t.mid(1, t.indexOf(']') - 1);
    return true;
}

bool EhChave(const QByteArray &linha, QByteArray *chave, QByteArray *valor)
{
    const qsizetype igual = linha.indexOf('=');
    // A line with no '=', or one that starts with it, is not a key.
    if (igual <= 0)
        return false;
    const QByteArray k = linha.left(igual).trimmed();
    // A name starting with ';' marks a comment line such as "; a=b". The value keeps its blanks
    // here and Decodifica trims them.
    if (k.isEmpty() || k.startsWith(';'))
        return false;
    *chave = k;
    *valor = linha.mid(igual + 1);
    return true;
}

int Hex(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

ArquivoIni::ArquivoIni(const QString &caminho) : caminho_(caminho) {}

bool ArquivoIni::ArquivoExiste() const
{
    return QFileInfo::exists(caminho_);
}

QList<QByteArray> ArquivoIni::Linhas() const
{
    QFile f(caminho_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // CR LF, LF or a CR alone ends a line, as a profile file is read on
    // Windows: a file saved with bare CRs is not one long line whose keys
    // all read as missing. Values are written with their CRs escaped.
    QByteArray conteudo = f.readAll();
    conteudo.replace("\r\n", "\n");
    conteudo.replace('\r', '\n');
    QList<QByteArray> linhas = conteudo.split('\n');
    // A file that ends in a line break splits into a trailing empty element. Dropping it keeps
    // each Escreve from adding another blank line.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QByteArray ArquivoIni::Codifica(const QByteArray &valor)
{
    // Blanks at either end would be trimmed on reading, and a leading quote would be taken as
    // quoting, so such values are quoted: ' x' is written as '" x"'.
    bool precisa = valor.startsWith('"') || valor.startsWith(' ') || valor.endsWith(' ')
        || valor.startsWith('\t') || valor.endsWith('\t');
    for (char c : valor)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            precisa = true;
    if (!precisa)
        return valor;
    QByteArray r = "\"";
    for (char c : valor) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            r += '\\';
            r += c;
        } else if (u < 0x20 || u == 0x7F) {
            r += "\\x";
            // The hex digits are lower case and padded to two, so a line feed (0x0A) is written as
            // \x0a.
            r += QByteArray::number(u, 16).rightJustified(2, '0');
        } else {
            r += c;
        }
    }
    r += '"';
    return r;
}

QByteArray ArquivoIni::Decodifica(const QByteArray &texto)
{
    const QByteArray t = texto.trimmed();
    // Text that is not wrapped in quotes is returned trimmed, as typed. A lone quote is too short
    // to count as wrapped.
    if (t.size() < 2 || !t.startsWith('"') || !t.endsWith('"'))
        return t;
    QByteArray r;
    for (qsizetype i = 1; i < t.size() - 1; ++i) {
        const char c = t[i];
        // An escape is read only when its characters lie before the closing quote, and any other
        // backslash is kept. In "a\x41" the digits 4 and 1 give the byte 0x41.
        if (c == '\\' && i + 1 < t.size() - 1) {
            const char n = t[i + 1];
            if (n == '\\' || n == '"') {
                r += n;
                ++i;
                continue;
            }
            if (n == 'x' && i + 3 < t.size() - 1 && Hex(t[i + 2]) >= 0 && Hex(t[i + 3]) >= 0) {
                r += char(Hex(t[i + 2]) * 16 + Hex(t[i + 3]));
                i += 3;
                continue;
            }
        }
        r += c;
    }
    return r;
}

std::optional<QByteArray> ArquivoIni::Le(const QByteArray &secao, const QByteArray &chave) const
{
    const QByteArray s = Dobra(secao), k = Dobra(chave);
    bool dentro = false;
    for (const QByteArray &linha : Linhas()) {
        QByteArray nome, ch, val;
        // The flag is set again at every header, so a key in a later section of the same name is
        // found too. The first match wins.
        if (EhSecao(linha, &nome))
            dentro = Dobra(nome) == s;
        else if (dentro && EhChave(linha, &ch, &val) && Dobra(ch) == k)
            return Decodifica(val);
    }
    return std::nullopt;
}

bool ArquivoIni::TemSecao(const QByteArray &secao) const
{
    const QByteArray s = Dobra(secao);
    for (const QByteArray &linha : Linhas())
        if (QByteArray nome; EhSecao(linha, &nome) && Dobra(nome) == s)
            return true;
    return false;
}

ResultadoArquivo ArquivoIni::Escreve(const QByteArray &secao, const QByteArray &chave, const QByteArray &valor)
{
    QList<QByteArray> linhas = Linhas();
    const QByteArray s = Dobra(secao), k = Dobra(chave);
    const QByteArray nova = chave + '=' + Codifica(valor);
    qsizetype inicio = -1, ultimaDaSecao = -1;
    bool feito = false;
    for (qsizetype i = 0; i < linhas.size() && !feito; ++i) {
        QByteArray nome, ch, val;
        if (EhSecao(linhas[i], &nome)) {
            // Only the first section of that name is searched, and the next header ends it.
            if (inicio >= 0)
                break;
            if (Dobra(nome) == s)
                inicio = ultimaDaSecao = i;
        } else if (inicio >= 0) {
            if (EhChave(linhas[i], &ch, &val) && Dobra(ch) == k) {
                linhas[i] = nova;
                feito = true;
            } else if (!linhas[i].trimmed().isEmpty()) {
                // Tracks the last non-blank line, so a new key goes before the blank lines that
                // part this section from the next.
                ultimaDaSecao = i;
            }
        }
    }
    if (!feito) {
        if (inicio < 0) {
            if (!linhas.isEmpty() && !linhas.last().trimmed().isEmpty())
                linhas << QByteArray();
            // A new section is appended with the names as the caller spelled them, after a blank
            // line unless the file already ends in one.
            linhas << '[' + secao + ']' << nova;
        } else {
            linhas.insert(ultimaDaSecao + 1, nova);
        }
    }
    // The user's configuration folder may not exist yet; a folder that
    // cannot be made shows as the failure to open the file below.
    QDir().mkpath(QFileInfo(caminho_).absolutePath());
    QSaveFile f(caminho_);
    QByteArray conteudo;
    for (const QByteArray &l : linhas)
        conteudo += l + "\r\n";
    if (!f.open(QIODevice::WriteOnly))
        return ResultadoArquivo::Falha(caminho_, f.errorString());
    // A short write counts as a failure.
    return ConcluiGravacao(f, f.write(conteudo) == conteudo.size());
}

QString ArquivoIni::TextoFalha(const ResultadoArquivo &r)
{
    const QString texto = r.etapa() == ResultadoArquivo::Etapa::Leitura
        ? QStringLiteral("Não foi possível ler o arquivo %1: %2")
        : QStringLiteral("Não foi possível gravar o arquivo %1: %2");
    return texto.arg(r.Caminho(), r.Motivo());
}
