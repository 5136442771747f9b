#include "data/Win1252.h"

#include <array>

namespace {
// 0x80..0x9F; 0 marks the five positions the code page leaves unassigned,
// which keep their own value as in Latin-1.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> TabelaDecodificacao()
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = (b >= 0x80 && b <= 0x9F && kFaixa80[b - 0x80]) ? kFaixa80[b - 0x80]
                                                                       : char16_t(b);
    return t;
}
constexpr std::array<char16_t, 256> kDecodifica = TabelaDecodificacao();

// The byte of one UTF-16 unit, or -1 when the code page has none.
int Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    if (c <= 0x9F)
        return kFaixa80[c - 0x80] ? -1 : c;
    for (int k = 0; k < 32; ++k)
        if (kFaixa80[k] == c)
            return 0x80 + k;
    return -1;
}
} // namespace

QString DeWin1252(const char *bytes, qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    QChar *d = s.data();
    for (qsizetype i = 0; i < n; ++i)
        d[i] = QChar(kDecodifica[static_cast<unsigned char>(bytes[i])]);
    return s;
}

QString DeWin1252(const QByteArray &bytes)
{
    return DeWin1252(bytes.constData(), bytes.size());
}

QByteArray ParaWin1252(const QString &texto)
{
    QByteArray out(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int b = Byte(texto[i].unicode());
        out[i] = b < 0 ? '?' : char(b);
    }
    return out;
}

qsizetype CodificaWin1252(QStringView texto, QByteArray &saida)
{
    saida.resize(texto.size());
    char *d = saida.data();
    const QChar *s = texto.data();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            d[i] = char(c);
            continue;
        }
        const int b = Byte(c);
        // The five places the code page leaves unassigned carry no
        // character for the database, though the settings file keeps them
        // as bytes.
        if (b < 0 || (c >= 0x80 && c <= 0x9F && b == c))
            return i;
        d[i] = char(b);
    }
    return -1;
}
