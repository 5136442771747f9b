#include "data/LinhasGuardadas.h"

#include "data/Win1252.h"

#include <ibase.h>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// Dates travel as days since 1858-11-17 and times as 1/10000 seconds.
constexpr qint64 kJulianoBase = 2400001;

qint64 Potencia10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

template <typename T>
T Le(const char *p)
{
    T x;
    std::memcpy(&x, p, sizeof(T));
    return x;
}

// Copies, compares and hashes of the short texts of a row, done in a few
// loads of whole words that stay inside the n bytes: tens of millions of
// them in the list of a large register, where a call into the C library
// for each cost more than the work.
//
// A text of at most 16 bytes as its first and its last word (the two may
// overlap; under 4 bytes, all of them in one): two texts of the same
// length are equal exactly when these are.
struct Pontas {
    quint64 a = 0;
    quint64 b = 0;
    bool operator==(const Pontas &) const = default;
};
inline Pontas PontasDe(const char *p, size_t n)
{
    Pontas r;
    if (n >= 8) {
        r.a = Le<quint64>(p);
        r.b = Le<quint64>(p + n - 8);
    } else if (n >= 4) {
        r.a = Le<quint32>(p);
        r.b = Le<quint32>(p + n - 4);
    } else {
        for (size_t i = 0; i < n; ++i)
            r.a = (r.a << 8) | static_cast<unsigned char>(p[i]);
    }
    return r;
}

// Writes at w the text PontasDe read: the same n bytes.
inline void PoePontas(char *w, const Pontas &t, size_t n)
{
    if (n >= 8) {
        std::memcpy(w, &t.a, 8);
        std::memcpy(w + n - 8, &t.b, 8);
    } else if (n >= 4) {
        const auto a = quint32(t.a);
        const auto b = quint32(t.b);
        std::memcpy(w, &a, 4);
        std::memcpy(w + n - 4, &b, 4);
    } else {
        for (size_t i = 0; i < n; ++i)
            w[i] = char(t.a >> (8 * (n - 1 - i)));
    }
}

inline void CopiaTexto(char *w, const char *p, size_t n)
{
    if (n <= 16) {
        PoePontas(w, PontasDe(p, n), n);
    } else if (n <= 64) {
        // Names and addresses: whole words, the last one ending at n.
        for (size_t i = 0; i + 8 < n; i += 8)
            std::memcpy(w + i, p + i, 8);
        const auto b = Le<quint64>(p + n - 8);
        std::memcpy(w + n - 8, &b, 8);
    } else {
        std::memcpy(w, p, n);
    }
}

inline bool TextosIguais(const char *a, const char *b, size_t n)
{
    if (n <= 16)
        return PontasDe(a, n) == PontasDe(b, n);
    return std::memcmp(a, b, n) == 0;
}

inline size_t HashTexto(const char *p, size_t n)
{
    if (n > 16)
        return qHashBits(p, n);
    const auto [a, b] = PontasDe(p, n);
    quint64 h = (a * 0x9E3779B97F4A7C15ull) ^ ((b + n) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return size_t(h ^ (h >> 32));
}

// Rows are packed into blocks of this size (a larger row gets a block of
// its own).
constexpr size_t kBloco = size_t(1) << 20;

// A text in a packed row starts with a byte: up to kCurtoMaximo, its length,
// the bytes following; kMesmoNaLinha, then a 16-bit distance back to an
// earlier text of the same row with the same value (the declarant's name
// stands in four columns of a death record); kDicionario16 or
// kTextoNoDicionario, then the 16- or 32-bit number of a text kept once;
// kTextoLongo, then a 32-bit length and the bytes.
constexpr unsigned char kCurtoMaximo = 0xFA;
constexpr unsigned char kMesmoNaLinha = 0xFB;
constexpr unsigned char kDicionario16 = 0xFC;
constexpr unsigned char kTextoNoDicionario = 0xFD;
constexpr unsigned char kTextoLongo = 0xFE;
// Shorter texts cost no more in the row than a reference does.
constexpr quint32 kMinimoReferencia = 3;
// A column's table is given up when, at a check every this many texts, more
// than a quarter of them were new.
constexpr quint32 kPassoDicionario = 1024;
constexpr quint32 kSemEntrada = ~quint32(0);
constexpr unsigned kNulo = ~0u;

size_t TamanhoTexto(const char *p)
{
    const auto b = static_cast<unsigned char>(*p);
    if (b <= kCurtoMaximo)
        return 1 + b;
    if (b == kMesmoNaLinha || b == kDicionario16)
        return 1 + sizeof(quint16);
    if (b == kTextoNoDicionario)
        return 1 + sizeof(quint32);
    return 1 + sizeof(quint32) + Le<quint32>(p + 1);
}

// Size of a value of a type kept as it comes (numbers, dates, times, a
// BLOB's id), in the fetched row and in the packed one alike; 0 for texts
// and for a type with no value.
constexpr size_t TamanhoFixo(short sqltype)
{
    switch (sqltype) {
    case SQL_SHORT: return sizeof(short);
    case SQL_LONG: return sizeof(ISC_LONG);
    case SQL_INT64: return sizeof(ISC_INT64);
    case SQL_FLOAT: return sizeof(float);
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return sizeof(double);
    case SQL_TYPE_DATE: return sizeof(ISC_DATE);
    case SQL_TYPE_TIME: return sizeof(ISC_TIME);
    case SQL_TIMESTAMP: return sizeof(ISC_DATE) + sizeof(ISC_TIME);
    case SQL_BOOLEAN: return 1;
    case SQL_BLOB: return sizeof(ISC_QUAD);
    }
    return 0;
}

// Size of a column's value in the packed row.
size_t TamanhoValor(const ColunaResultado &col, const char *p)
{
    if (col.sqltype == SQL_VARYING || col.sqltype == SQL_TEXT)
        return TamanhoTexto(p);
    return TamanhoFixo(col.sqltype);
}
} // namespace

TipoCampo TipoDe(short sqltype, short escala, short subtipo)
{
    switch (sqltype) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return escala == 0 ? TipoCampo::Inteiro : TipoCampo::Decimal;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return TipoCampo::Real;
    case SQL_TYPE_DATE:
        return TipoCampo::Data;
    case SQL_TYPE_TIME:
        return TipoCampo::Hora;
    case SQL_TIMESTAMP:
        return TipoCampo::DataHora;
    case SQL_BOOLEAN:
        return TipoCampo::Logico;
    default:
        Q_UNUSED(subtipo);
        return TipoCampo::Texto;
    }
}

qint32 ParaDataFirebird(const QDate &d)
{
    return qint32(d.toJulianDay() - kJulianoBase);
}
QDate DeDataFirebird(qint32 d)
{
    return QDate::fromJulianDay(qint64(d) + kJulianoBase);
}
quint32 ParaHoraFirebird(const QTime &t)
{
    return quint32(t.msecsSinceStartOfDay()) * 10;
}
QTime DeHoraFirebird(quint32 t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

void LinhasGuardadas::Blocos::Reserva(size_t n)
{
    if (n <= restante)
        return;
    const size_t tamanho = std::max(kBloco, n);
    blocos.push_back(std::make_unique_for_overwrite<char[]>(tamanho));
    livre = blocos.back().get();
    restante = tamanho;
}

char *LinhasGuardadas::Blocos::Aloca(size_t n)
{
    Reserva(n);
    char *p = livre;
    livre += n;
    restante -= n;
    return p;
}

void LinhasGuardadas::Blocos::Limpa()
{
    blocos.clear();
    blocos.shrink_to_fit();
    livre = nullptr;
    restante = 0;
}

void LinhasGuardadas::DefineColunas(std::vector<ColunaResultado> colunas)
{
    Limpa();
    colunas_ = std::move(colunas);
    porNome_.clear();
    for (size_t i = 0; i < colunas_.size(); ++i) {
        const QString chave = colunas_[i].nome.toUpper();
        if (!porNome_.contains(chave))
            porNome_.insert(chave, int(i));
    }
}

int LinhasGuardadas::IndiceDe(const QString &nome) const
{
    return porNome_.value(nome.toUpper(), -1);
}

void LinhasGuardadas::Limpa()
{
    linhasGuardadas_.Limpa();
    textosGuardados_.Limpa();
    linhas_.clear();
    linhas_.shrink_to_fit();
    entradas_.clear();
    entradas_.shrink_to_fit();
    dicionarios_.clear();
    dicionarios_.shrink_to_fit();
    linhaCache_ = -1;
    blobs_ = 0;
}

void LinhasGuardadas::Inicia()
{
    Limpa();
    const size_t ncol = colunas_.size();
    dicionarios_.assign(ncol, Dicionario{});
    std::fill(std::begin(recentes_), std::end(recentes_), Recente{});
    // Each row is written straight into the blocks, in room for its largest
    // possible size.
    maiorLinha_ = (ncol + 7) / 8;
    for (const ColunaResultado &col : colunas_)
        maiorLinha_ += 1 + sizeof(quint32) + size_t(std::max<short>(col.tamanho, 8));
}

void LinhasGuardadas::Termina()
{
    dicionarios_.clear();
    dicionarios_.shrink_to_fit();
}

// The number of the text kept once, kept now if new; kSemEntrada when the
// column gives its table up. Cities, districts, causes of death and the like
// repeat over a register: kept once, the whole list of a large register
// fits in memory.
quint32 LinhasGuardadas::Interna(Dicionario &d, const char *p, quint32 n)
{
    if (d.vistos > 0 && d.vistos % kPassoDicionario == 0 && quint64(d.usados) * 4 > d.vistos) {
        d.ativo = false;
        d.vagas = {};
        return kSemEntrada;
    }
    ++d.vistos;
    if (d.vagas.empty())
        d.vagas.assign(64, 0);
    size_t mascara = d.vagas.size() - 1;
    size_t i = HashTexto(p, n) & mascara;
    while (const quint32 v = d.vagas[i]) {
        const char *e = entradas_[v - 1];
        if (Le<quint32>(e) == n && TextosIguais(e + sizeof(quint32), p, n))
            return v - 1;
        i = (i + 1) & mascara;
    }
    char *e = textosGuardados_.Aloca(sizeof(quint32) + n);
    std::memcpy(e, &n, sizeof(quint32));
    CopiaTexto(e + sizeof(quint32), p, n);
    entradas_.push_back(e);
    const auto numero = quint32(entradas_.size() - 1);
    d.vagas[i] = numero + 1;
    if (++d.usados * 2 > d.vagas.size()) {
        std::vector<quint32> novas(d.vagas.size() * 2, 0);
        mascara = novas.size() - 1;
        for (const quint32 v : d.vagas) {
            if (!v)
                continue;
            const char *t = entradas_[v - 1];
            size_t j = HashTexto(t + sizeof(quint32), Le<quint32>(t)) & mascara;
            while (novas[j])
                j = (j + 1) & mascara;
            novas[j] = v;
        }
        d.vagas = std::move(novas);
    }
    return numero;
}

// Writes a text value at `w`; returns where the next value goes.
char *LinhasGuardadas::GuardaTexto(char *w, size_t coluna, const char *p, quint32 n)
{
    if (n >= kMinimoReferencia) {
        // The latest text of this row with the same length, if any, is the
        // only one compared: equal columns of a record are filled one after
        // another (declarant, contributor of the fee, requester).
        Recente &r = recentes_[n % std::size(recentes_)];
        if (r.inicioLinha == inicioLinha_ && r.n == n) {
            const Bytes anterior = TextoEm(r.valor);
            const auto distancia = size_t(w - r.valor);
            if (distancia <= 0xFFFF && TextosIguais(anterior.p, p, n)) {
                *w++ = char(kMesmoNaLinha);
                const auto d = quint16(distancia);
                std::memcpy(w, &d, sizeof d);
                return w + sizeof d;
            }
        }
        r = Recente{inicioLinha_, w, n};
        if (dicionarios_[coluna].ativo) {
            const quint32 e = Interna(dicionarios_[coluna], p, n);
            if (e <= 0xFFFF) {
                *w++ = char(kDicionario16);
                const auto e16 = quint16(e);
                std::memcpy(w, &e16, sizeof e16);
                return w + sizeof e16;
            }
            if (e != kSemEntrada) {
                *w++ = char(kTextoNoDicionario);
                std::memcpy(w, &e, sizeof e);
                return w + sizeof e;
            }
        }
    }
    if (n <= kCurtoMaximo) {
        *w++ = char(n);
    } else {
        *w++ = char(kTextoLongo);
        std::memcpy(w, &n, sizeof n);
        w += sizeof n;
    }
    CopiaTexto(w, p, n);
    return w + n;
}

LinhasGuardadas::Bytes LinhasGuardadas::TextoEm(const char *valor) const
{
    const auto b = static_cast<unsigned char>(*valor);
    if (b <= kCurtoMaximo)
        return {valor + 1, b};
    if (b == kMesmoNaLinha)
        return TextoEm(valor - Le<quint16>(valor + 1));
    if (b == kDicionario16 || b == kTextoNoDicionario) {
        const quint32 e = b == kDicionario16 ? Le<quint16>(valor + 1) : Le<quint32>(valor + 1);
        const char *t = entradas_[e];
        return {t + sizeof(quint32), Le<quint32>(t)};
    }
    return {valor + 1 + sizeof(quint32), Le<quint32>(valor + 1)};
}

void LinhasGuardadas::Guarda(const char *linha, const LeiauteLinha &leiaute)
{
    const size_t ncol = colunas_.size();
    const size_t bytesNulos = (ncol + 7) / 8;
    linhasGuardadas_.Reserva(maiorLinha_);
    char *const inicio = linhasGuardadas_.livre;
    inicioLinha_ = inicio;
    char *w = inicio + bytesNulos;
    std::memset(inicio, 0, bytesNulos);
    for (size_t c = 0; c < ncol; ++c) {
        const ColunaResultado &col = colunas_[c];
        if (Le<short>(linha + leiaute.nulo[c]) < 0 || col.sqltype == SQL_NULL) {
            inicio[c / 8] = char(inicio[c / 8] | (1 << (c % 8)));
            continue;
        }
        const char *d = linha + leiaute.dado[c];
        switch (col.sqltype) {
        case SQL_VARYING:
            w = GuardaTexto(w, c, d + 2, Le<unsigned short>(d));
            break;
        case SQL_TEXT: {
            // CHAR(n) comes padded with blanks: they are not part of the value.
            int len = col.tamanho;
            while (len > 0 && d[len - 1] == ' ')
                --len;
            w = GuardaTexto(w, c, d, quint32(len));
            break;
        }
        case SQL_BLOB:
            std::memcpy(w, d, sizeof(ISC_QUAD));
            w += sizeof(ISC_QUAD);
            ++blobs_;
            break;
        default:
            // Numbers, dates and times as they come, each size written out
            // so that the copy is a single move.
            switch (TamanhoFixo(col.sqltype)) {
            case 1:
                *w++ = *d;
                break;
            case 2:
                std::memcpy(w, d, 2);
                w += 2;
                break;
            case 4:
                std::memcpy(w, d, 4);
                w += 4;
                break;
            case 8:
                std::memcpy(w, d, 8);
                w += 8;
                break;
            default:
                // A type with no value reads as NULL.
                inicio[c / 8] = char(inicio[c / 8] | (1 << (c % 8)));
                break;
            }
            break;
        }
    }
    linhas_.push_back(inicio);
    linhasGuardadas_.Aloca(size_t(w - inicio));
}

const char *LinhasGuardadas::Dado(int linha, int coluna) const
{
    if (linha < 0 || linha >= Quantas())
        return nullptr;
    if (linha != linhaCache_) {
        offsetsCache_.resize(colunas_.size());
        const char *inicio = linhas_[size_t(linha)];
        size_t pos = (colunas_.size() + 7) / 8;
        for (size_t c = 0; c < colunas_.size(); ++c) {
            if (inicio[c / 8] & (1 << (c % 8))) {
                offsetsCache_[c] = kNulo;
            } else {
                offsetsCache_[c] = unsigned(pos);
                pos += TamanhoValor(colunas_[c], inicio + pos);
            }
        }
        linhaCache_ = linha;
    }
    const unsigned deslocamento = offsetsCache_[size_t(coluna)];
    return deslocamento == kNulo ? nullptr : linhas_[size_t(linha)] + deslocamento;
}

qint64 LinhasGuardadas::InteiroEm(const char *valor, int coluna) const
{
    switch (colunas_[size_t(coluna)].sqltype) {
    case SQL_SHORT: return Le<short>(valor);
    case SQL_LONG: return Le<ISC_LONG>(valor);
    default: return Le<ISC_INT64>(valor);
    }
}

double LinhasGuardadas::RealEm(const char *valor, int coluna) const
{
    return colunas_[size_t(coluna)].sqltype == SQL_FLOAT ? double(Le<float>(valor)) : Le<double>(valor);
}

QDate LinhasGuardadas::DataEm(const char *valor) const
{
    return DeDataFirebird(Le<ISC_DATE>(valor));
}

QTime LinhasGuardadas::HoraEm(const char *valor, int coluna) const
{
    const bool carimbo = colunas_[size_t(coluna)].sqltype == SQL_TIMESTAMP;
    return DeHoraFirebird(Le<ISC_TIME>(valor + (carimbo ? sizeof(ISC_DATE) : 0)));
}

Money LinhasGuardadas::DinheiroEm(const char *valor, int coluna) const
{
    const int escala = -colunas_[size_t(coluna)].escala;
    const qint64 v = InteiroEm(valor, coluna);
    if (escala <= 2)
        return Money{v * Potencia10(2 - escala)};
    // More places than cents: round half away from zero.
    const qint64 div = Potencia10(escala - 2);
    const qint64 q = v / div;
    const qint64 resto = v % div;
    return Money{q + (2 * (resto < 0 ? -resto : resto) >= div ? (v < 0 ? -1 : 1) : 0)};
}

double LinhasGuardadas::DecimalEm(const char *valor, int coluna) const
{
    return double(InteiroEm(valor, coluna)) / double(Potencia10(-colunas_[size_t(coluna)].escala));
}

qint64 LinhasGuardadas::ParteInteiraEm(const char *valor, int coluna) const
{
    return InteiroEm(valor, coluna) / Potencia10(-colunas_[size_t(coluna)].escala);
}

QString LinhasGuardadas::DecimalComoTextoEm(const char *valor, int coluna) const
{
    const int escala = -colunas_[size_t(coluna)].escala;
    const qint64 v = InteiroEm(valor, coluna);
    const qint64 div = Potencia10(escala);
    const qint64 abs = v < 0 ? -v : v;
    return QStringLiteral("%1%2.%3")
        .arg(v < 0 ? QStringLiteral("-") : QString())
        .arg(abs / div)
        .arg(abs % div, escala, 10, QLatin1Char('0'));
}

QVariant LinhasGuardadas::Valor(int linha, int coluna) const
{
    const char *d = Dado(linha, coluna);
    if (!d)
        return {};
    const ColunaResultado &col = colunas_[size_t(coluna)];
    switch (col.tipo) {
    case TipoCampo::Inteiro: return InteiroEm(d, coluna);
    case TipoCampo::Decimal: return QVariant::fromValue(DinheiroEm(d, coluna));
    case TipoCampo::Real: return RealEm(d, coluna);
    case TipoCampo::Data: return DataEm(d);
    case TipoCampo::Hora: return HoraEm(d, coluna);
    case TipoCampo::DataHora: return QDateTime(DataEm(d), HoraEm(d, coluna));
    case TipoCampo::Logico: return *d != 0;
    case TipoCampo::Texto: {
        if (col.sqltype == SQL_BLOB)
            return QByteArray(d, sizeof(ISC_QUAD));
        const Bytes b = TextoEm(d);
        return DeWin1252(b.p, b.n);
    }
    }
    return {};
}
