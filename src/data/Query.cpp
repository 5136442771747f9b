#include "data/Query.h"

#include "data/StatusFb.h"
#include "data/Win1252.h"

#include <ibase.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <QByteArray>

namespace {
// Dates travel as days since 1858-11-17 and times as 1/10000 seconds.
constexpr qint64 kJulianoBase = 2400001;

ISC_DATE ParaIscDate(const QDate &d)
{
    return ISC_DATE(d.toJulianDay() - kJulianoBase);
}
QDate DeIscDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kJulianoBase);
}
ISC_TIME ParaIscTime(const QTime &t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}
QTime DeIscTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

qint64 Potencia10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

bool InicioNome(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool ParteNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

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

// An object of the interface API released when it goes.
struct SoltaFb {
    void operator()(Firebird::IReferenceCounted *o) const { o->release(); }
};
template <typename T>
using RefFb = std::unique_ptr<T, SoltaFb>;

// Firebird's number for the connection's character set, given to text
// parameters.
constexpr short kConjuntoWin1252 = 53;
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
size_t TamanhoValor(const Query::Coluna &col, const char *p)
{
    if (col.sqltype == SQL_VARYING || col.sqltype == SQL_TEXT)
        return TamanhoTexto(p);
    return TamanhoFixo(col.sqltype);
}
} // namespace

TextoComParametros SeparaParametros(const QString &texto)
{
    TextoComParametros r;
    r.sql.reserve(texto.size());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = texto[i];
        if (c == u'\'' || c == u'"') {
            // A quoted string or identifier; a doubled quote stays inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (texto[j] == c) {
                    if (j + 1 < n && texto[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            r.sql += texto.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && texto[i + 1] == u'-') {
            qsizetype j = texto.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            r.sql += texto.mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && texto[i + 1] == u'*') {
            qsizetype j = texto.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            r.sql += texto.mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && InicioNome(texto[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && ParteNome(texto[j]))
                ++j;
            r.nomes << texto.mid(i + 1, j - i - 1);
            r.sql += u'?';
            i = j;
        } else {
            r.sql += c;
            ++i;
        }
    }
    return r;
}

void Param::AsDate(const QDate &v)
{
    if (!v.isValid()) {
        Clear();
        return;
    }
    tipo_ = Tipo::Data;
    data_ = v;
}

void Param::AsTime(const QTime &v)
{
    if (!v.isValid()) {
        Clear();
        return;
    }
    tipo_ = Tipo::Hora;
    hora_ = v;
}

void Param::AsDateTime(const QDateTime &v)
{
    if (!v.isValid()) {
        Clear();
        return;
    }
    tipo_ = Tipo::DataHora;
    data_ = v.date();
    hora_ = v.time();
}

// Where a fetched row lies in its buffer: each column's value, then its NULL
// flag (a message of the interface API, or the buffer the descriptor area
// is pointed at).
struct Query::LeiauteLinha {
    std::vector<size_t> dado;
    std::vector<size_t> nulo;
    size_t tamanho = 0;

    // The layout of a message of the interface API.
    LeiauteLinha(Firebird::IMessageMetadata &m, StatusFb &st)
    {
        const unsigned n = m.getCount(st.Ptr());
        for (unsigned c = 0; c < n; ++c) {
            dado.push_back(m.getOffset(st.Ptr(), c));
            nulo.push_back(m.getNullOffset(st.Ptr(), c));
        }
        tamanho = m.getMessageLength(st.Ptr());
    }
    explicit LeiauteLinha(const XSQLDA &d)
    {
        const auto alinha = [](size_t n) { return (n + 7) & ~size_t(7); };
        for (int c = 0; c < d.sqld; ++c) {
            const XSQLVAR &v = d.sqlvar[c];
            dado.push_back(tamanho);
            tamanho += alinha(size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0));
        }
        for (int c = 0; c < d.sqld; ++c) {
            nulo.push_back(tamanho);
            tamanho += sizeof(short);
        }
        tamanho = alinha(tamanho);
    }
    void Aponta(XSQLDA &d, char *linha) const
    {
        for (int c = 0; c < d.sqld; ++c) {
            d.sqlvar[c].sqldata = linha + dado[size_t(c)];
            d.sqlvar[c].sqlind = reinterpret_cast<short *>(linha + nulo[size_t(c)]);
        }
    }
};

// The prepared statement with its two descriptor areas and their buffers.
struct Query::Preparado {
    FB_API_HANDLE stmt = 0;
    unsigned geracao = 0;
    int tipo = 0;
    XSQLDA *entrada = nullptr;
    XSQLDA *saida = nullptr;
    std::vector<QByteArray> bufEntrada;
    // The width in characters of each text parameter as described (binding
    // overwrites the descriptor with the value's own), -1 for the others.
    std::vector<int> larguraEntrada;
    std::vector<short> indEntrada;
    // The text as sent, for the second preparation below.
    QByteArray texto;
    // One row of the descriptor area, all its columns in one buffer.
    std::optional<LeiauteLinha> leiauteSaida;
    std::vector<char> linhaSaida;
    // The same statement prepared through the interface API, for reads in
    // the record set's own transaction (made at the first such read).
    Firebird::IStatement *oo = nullptr;
    Firebird::IMessageMetadata *saidaOo = nullptr;
    std::optional<LeiauteLinha> leiauteOo;

    ~Preparado()
    {
        std::free(entrada);
        std::free(saida);
        // One of a lost or closed connection is only released: that is
        // safe, and all the client library leaves to do.
        if (saidaOo)
            saidaOo->release();
        if (oo)
            oo->release();
    }
    static XSQLDA *Aloca(int n)
    {
        auto *d = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n < 1 ? 1 : n)));
        d->version = SQLDA_VERSION1;
        d->sqln = short(n < 1 ? 1 : n);
        return d;
    }
};

Query::Query(Database &db) : db_(db)
{
    db_.Registra(this);
}

Query::~Query()
{
    Close();
    Libera();
    db_.Desregistra(this);
}

void Query::Clear()
{
    Close();
    linhas_.clear();
    params_.clear();
    textoMudou_ = true;
}

void Query::Add(const QString &linha)
{
    Close();
    linhas_ << linha;
    textoMudou_ = true;
}

void Query::SetSQL(const QString &texto)
{
    Clear();
    linhas_ << texto;
}

void Query::SetSQL(const QStringList &linhas)
{
    Clear();
    linhas_ = linhas;
}

Param &Query::ParamByName(const QString &nome)
{
    AnalisaTexto();
    const QString chave = nome.toUpper();
    // params_ holds names of the current text only, so a name found there
    // needs no second look-up.
    const auto it = params_.find(chave);
    if (it != params_.end())
        return *it;
    if (!chaves_.contains(chave))
        throw DbError(QStringLiteral("Parâmetro %1 não encontrado.").arg(nome));
    return params_[chave];
}

QStringList Query::ParamNames()
{
    AnalisaTexto();
    return nomesUnicos_;
}

int Query::LarguraTexto(const QString &nome)
{
    if (!db_.Connected())
        return -1;
    ComConexaoRefeita([this] {
        try {
            Prepara(db_.HandleTransacao());
        } catch (const DbError &) {
            db_.FalhaComando();
            throw;
        }
    });
    const QString chave = nome.toUpper();
    int largura = -1;
    for (qsizetype i = 0; i < chavesPosicao_.size(); ++i) {
        if (chavesPosicao_[i] != chave || size_t(i) >= prep_->larguraEntrada.size())
            continue;
        const int l = prep_->larguraEntrada[size_t(i)];
        if (l >= 0 && (largura < 0 || l < largura))
            largura = l;
    }
    return largura;
}

void Query::AnalisaTexto()
{
    if (!textoMudou_)
        return;
    const auto t = SeparaParametros(SQL());
    // The same statement again (a search of the same kind, a record loaded
    // once more) keeps its preparation: preparing a statement of every
    // column costs the engine about as much as a short search.
    const bool outro = t.sql != textoPreparado_ || t.nomes != nomesPosicao_;
    textoPreparado_ = t.sql;
    nomesPosicao_ = t.nomes;
    chavesPosicao_.clear();
    nomesUnicos_.clear();
    chaves_.clear();
    for (const QString &n : nomesPosicao_) {
        const QString chave = n.toUpper();
        chavesPosicao_ << chave;
        if (!chaves_.contains(chave)) {
            chaves_.insert(chave);
            nomesUnicos_ << n;
        }
    }
    // Lines are only ever added to a text, so no name given a value can
    // drop out of it; this keeps params_ to the current names regardless.
    params_.removeIf([this](const auto &par) { return !chaves_.contains(par.key()); });
    textoMudou_ = false;
    if (outro)
        Libera();
}

void Query::Libera()
{
    if (prep_ && prep_->geracao == db_.Geracao()) {
        ISC_STATUS_ARRAY status;
        if (prep_->stmt)
            isc_dsql_free_statement(status, &prep_->stmt, DSQL_drop);
        if (prep_->oo) {
            // A statement freed is released with it.
            StatusFb st;
            prep_->oo->free(st.Ptr());
            if (!st.Falhou())
                prep_->oo = nullptr;
        }
    }
    // The handle of a statement of a lost connection is simply forgotten: it
    // may already name something else.
    prep_.reset();
}

QString Query::Plano()
{
    if (!prep_ || prep_->geracao != db_.Geracao())
        return QString();
    static const char pedido[] = {isc_info_sql_get_plan};
    QByteArray resposta(16384, '\0');
    ISC_STATUS_ARRAY status;
    if (isc_dsql_sql_info(status, &prep_->stmt, sizeof pedido, pedido, short(resposta.size()),
                          resposta.data())
        || resposta[0] != isc_info_sql_get_plan)
        return QString();
    const int len = int(isc_vax_integer(resposta.constData() + 1, 2));
    return QString::fromUtf8(resposta.constData() + 3, len).trimmed();
}

// `transacao` is one of the connection of this generation (the caller has
// made sure of the connection).
void Query::Prepara(FbHandle *transacao)
{
    AnalisaTexto();
    if (prep_ && prep_->geracao == db_.Geracao())
        return;
    prep_.reset();
    auto p = std::make_unique<Preparado>();
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE *banco = db_.HandleBanco();
    p->geracao = db_.Geracao();
    if (isc_dsql_allocate_statement(status, banco, &p->stmt))
        db_.Falha(status);
    auto falha = [&] {
        ISC_STATUS_ARRAY s2;
        isc_dsql_free_statement(s2, &p->stmt, DSQL_drop);
        db_.Falha(status);
    };
    p->texto = Database::Codifica(textoPreparado_, QStringLiteral("texto do comando"));
    p->saida = Preparado::Aloca(1);
    if (isc_dsql_prepare(status, transacao, &p->stmt, 0, p->texto.constData(), 3, p->saida))
        falha();
    if (p->saida->sqld > p->saida->sqln) {
        const int n = p->saida->sqld;
        std::free(p->saida);
        p->saida = Preparado::Aloca(n);
        if (isc_dsql_describe(status, &p->stmt, 1, p->saida))
            falha();
    }
    p->entrada = Preparado::Aloca(1);
    if (isc_dsql_describe_bind(status, &p->stmt, 1, p->entrada))
        falha();
    if (p->entrada->sqld > p->entrada->sqln) {
        const int n = p->entrada->sqld;
        std::free(p->entrada);
        p->entrada = Preparado::Aloca(n);
        if (isc_dsql_describe_bind(status, &p->stmt, 1, p->entrada))
            falha();
    }
    // One byte a character on this WIN1252 connection.
    p->larguraEntrada.assign(size_t(p->entrada->sqld), -1);
    for (int i = 0; i < p->entrada->sqld; ++i) {
        const XSQLVAR &v = p->entrada->sqlvar[i];
        const short tipo = short(v.sqltype & ~1);
        if (tipo == SQL_TEXT || tipo == SQL_VARYING)
            p->larguraEntrada[size_t(i)] = v.sqllen;
    }
    static const char pedido[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    if (isc_dsql_sql_info(status, &p->stmt, sizeof pedido, pedido, sizeof resposta, resposta))
        falha();
    if (resposta[0] == isc_info_sql_stmt_type) {
        const short len = short(isc_vax_integer(resposta + 1, 2));
        p->tipo = int(isc_vax_integer(resposta + 3, len));
    }

    // The description of the columns, and the output buffer.
    const int nsaida = p->saida->sqld;
    colunas_.clear();
    porNome_.clear();
    for (int i = 0; i < nsaida; ++i) {
        XSQLVAR &v = p->saida->sqlvar[i];
        const short tipo = short(v.sqltype & ~1);
        v.sqltype = short(tipo | 1);
        const QString nome = DeWin1252(v.aliasname, v.aliasname_length);
        colunas_.push_back(Coluna{nome, TipoDe(tipo, v.sqlscale, v.sqlsubtype), tipo, v.sqlscale,
                                  v.sqlsubtype, v.sqllen});
        const QString chave = nome.toUpper();
        if (!porNome_.contains(chave))
            porNome_.insert(chave, i);
    }
    p->leiauteSaida.emplace(*p->saida);
    p->linhaSaida.assign(p->leiauteSaida->tamanho, 0);
    p->leiauteSaida->Aponta(*p->saida, p->linhaSaida.data());
    prep_ = std::move(p);
}

void Query::Vincula(FbHandle *transacao)
{
    Preparado &p = *prep_;
    const int n = p.entrada->sqld;
    p.bufEntrada.assign(size_t(n), QByteArray());
    p.indEntrada.assign(size_t(n), 0);
    static const Param nulo;
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = p.entrada->sqlvar[i];
        const short descrito = short(v.sqltype & ~1);
        const auto it = i < chavesPosicao_.size() ? params_.constFind(chavesPosicao_[i])
                                                  : params_.constEnd();
        const Param &par = it == params_.constEnd() ? nulo : *it;
        QByteArray &buf = p.bufEntrada[size_t(i)];
        short &ind = p.indEntrada[size_t(i)];
        v.sqlind = &ind;
        auto poe = [&](short tipo, short escala, const void *dado, int tam) {
            buf = QByteArray(static_cast<const char *>(dado), tam);
            v.sqltype = short(tipo | 1);
            v.sqlscale = escala;
            v.sqllen = short(tam);
            v.sqldata = buf.data();
            ind = 0;
        };
        switch (par.TipoValor()) {
        case Param::Tipo::Nulo: {
            buf = QByteArray(qsizetype(v.sqllen) + 8, '\0');
            v.sqldata = buf.data();
            v.sqltype = short(descrito | 1);
            ind = -1;
            break;
        }
        case Param::Tipo::Inteiro: {
            const ISC_INT64 x = par.Inteiro();
            poe(SQL_INT64, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::Dinheiro: {
            // Cents as a scaled integer: the server rescales exactly.
            const ISC_INT64 x = par.Inteiro();
            poe(SQL_INT64, -2, &x, sizeof x);
            break;
        }
        case Param::Tipo::Real: {
            const double x = par.Real();
            poe(SQL_DOUBLE, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::Data: {
            const ISC_DATE x = ParaIscDate(par.Data());
            poe(SQL_TYPE_DATE, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::Hora: {
            const ISC_TIME x = ParaIscTime(par.Hora());
            poe(SQL_TYPE_TIME, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::DataHora: {
            const ISC_TIMESTAMP x{ParaIscDate(par.Data()), ParaIscTime(par.Hora())};
            poe(SQL_TIMESTAMP, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::Texto: {
            const QByteArray bytes = Database::Codifica(
                par.Texto(), QStringLiteral("parâmetro %1").arg(nomesPosicao_.value(i)));
            if (descrito == SQL_BLOB) {
                ISC_STATUS_ARRAY status;
                ISC_QUAD id{};
                FB_API_HANDLE blob = 0;
                if (isc_create_blob2(status, db_.HandleBanco(), transacao, &blob, &id, 0, nullptr))
                    db_.Falha(status);
                for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                    const auto pedaco = static_cast<unsigned short>(std::min<qsizetype>(32768, bytes.size() - pos));
                    if (isc_put_segment(status, &blob, pedaco, bytes.constData() + pos)) {
                        ISC_STATUS_ARRAY s2;
                        isc_cancel_blob(s2, &blob);
                        db_.Falha(status);
                    }
                }
                if (isc_close_blob(status, &blob))
                    db_.Falha(status);
                poe(SQL_BLOB, 0, &id, sizeof id);
                v.sqlsubtype = 1;
            } else {
                if (bytes.size() > 32765)
                    throw DbError(QStringLiteral("Texto longo demais para o parâmetro %1.")
                                      .arg(nomesPosicao_.value(i)));
                poe(SQL_TEXT, 0, bytes.constData(), int(bytes.size()));
                v.sqlsubtype = kConjuntoWin1252;
            }
            break;
        }
        }
    }
}

// Where the rows come from, and why text BLOBs can wait (Firebird 3.0.11,
// measured):
// - On this WIN1252 connection a fetched BLOB id is the stored BLOB's own.
//   Once another desk has changed the memo and the old row version is
//   garbage collected, the id reads "BLOB not found" or, after new memos
//   were written, another row's memo without any error. Only a transaction
//   that still needs the old version keeps it: a snapshot keeps every version
//   it saw until it ends. A read-committed one holds back collection only
//   from its own start, so not when the other desk's transaction is older
//   than it, and a read-only read-committed one holds back nothing.
// - Reading every BLOB at fetch is what made a full list slow: two BLOB
//   opens per row, 400,000 for the register of 200,000 death records (most
//   of its 12.8 s), for the one record a search shows.
// So, with no write waiting for its commit, a record set reads in a
// read-only snapshot of its own and keeps it while any of its BLOBs is
// unread; it ends when the last one is read or the set closes (a Commit
// closes every set). While a large result stays open, garbage of rows that
// other desks change waits for it, as it waited under a transaction always
// open. With a write waiting, the rows must include it and so come from the
// shared transaction, which is read committed: its BLOBs are read at once.
void Query::Open()
{
    if (ativo_)
        return;
    ComConexaoRefeita([this] { Abre(); });
}

void Query::Abre()
{
    const bool propria = !db_.EscritaPendente();
    FbHandle *transacao = nullptr;
    if (propria) {
        IniciaLeitura();
        transacao = &leitura_;
    } else {
        transacao = db_.HandleTransacao();
    }
    ISC_STATUS_ARRAY status;
    try {
        Prepara(transacao);
        Vincula(transacao);
        if (propria) {
            LeLinhasOo();
        } else {
            if (isc_dsql_execute(status, transacao, &prep_->stmt, 1, prep_->entrada))
                db_.Falha(status);
            LeLinhas(transacao);
            isc_dsql_free_statement(status, &prep_->stmt, DSQL_close);
        }
    } catch (...) {
        LimpaLinhas();
        ISC_STATUS_ARRAY s2;
        if (!propria && prep_ && prep_->geracao == db_.Geracao())
            isc_dsql_free_statement(s2, &prep_->stmt, DSQL_close);
        EncerraLeitura();
        throw;
    }
    if (blobsPendentes_ == 0)
        EncerraLeitura();
    ativo_ = true;
    afetadas_ = 0;
    First();
    Avisa(Mudanca::Aberto);
}

void Query::IniciaLeitura()
{
    EncerraLeitura();
    Firebird::IAttachment *anexo = db_.Anexo();
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_read};
    StatusFb st;
    Firebird::ITransaction *t = anexo->startTransaction(st.Ptr(), sizeof tpb, tpb);
    if (st.Falhou())
        db_.Falha(st.Vetor());
    // The handle's commit ends it; the interface is only used while the
    // rows are fetched.
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE h = 0;
    if (fb_get_transaction_handle(status, &h, t)) {
        t->rollback(st.Ptr());
        db_.Falha(status);
    }
    leitura_ = h;
    leituraOo_ = t;
    geracaoLeitura_ = db_.Geracao();
}

void Query::EncerraLeitura() const
{
    // It wrote nothing: a commit that fails (a lost connection) loses
    // nothing. A handle of an earlier connection is only forgotten.
    if (leitura_ && geracaoLeitura_ == db_.Geracao()) {
        ISC_STATUS_ARRAY status;
        if (isc_commit_transaction(status, &leitura_))
            isc_rollback_transaction(status, &leitura_);
    }
    leitura_ = 0;
    leituraOo_ = nullptr;
}

void Query::LimpaLinhas()
{
    linhasGuardadas_.Limpa();
    textosGuardados_.Limpa();
    linhas_dados_.clear();
    linhas_dados_.shrink_to_fit();
    entradas_.clear();
    entradas_.shrink_to_fit();
    dicionarios_.clear();
    linhaCache_ = -1;
    blobs_.clear();
    blobs_.squeeze();
    blobsPendentes_ = 0;
}

void Query::Blocos::Reserva(size_t n)
{
    if (n <= restante)
        return;
    const size_t tamanho = std::max(kBloco, n);
    blocos.push_back(std::make_unique_for_overwrite<char[]>(tamanho));
    livre = blocos.back().get();
    restante = tamanho;
}

char *Query::Blocos::Aloca(size_t n)
{
    Reserva(n);
    char *p = livre;
    livre += n;
    restante -= n;
    return p;
}

void Query::Blocos::Limpa()
{
    blocos.clear();
    blocos.shrink_to_fit();
    livre = nullptr;
    restante = 0;
}

// The number of the text kept once, kept now if new; kSemEntrada when the
// column gives its table up. Cities, districts, causes of death and the like
// repeat over a register: kept once, the whole list of a large register
// fits in memory.
quint32 Query::Interna(Dicionario &d, const char *p, quint32 n)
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
char *Query::GuardaTexto(char *w, size_t coluna, const char *p, quint32 n)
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

Query::Bytes Query::TextoEm(const char *valor) const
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

QString Query::LeBlob(FbHandle *transacao, const char *dado) const
{
    ISC_QUAD id = Le<ISC_QUAD>(dado);
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE blob = 0;
    if (isc_open_blob2(status, db_.HandleBanco(), transacao, &blob, &id, 0, nullptr))
        db_.Falha(status);
    QByteArray bytes;
    char seg[32768];
    for (;;) {
        unsigned short lido = 0;
        const ISC_STATUS rs = isc_get_segment(status, &blob, &lido, sizeof seg, seg);
        if (rs && rs != isc_segment) {
            if (rs == isc_segstr_eof)
                break;
            ISC_STATUS_ARRAY s2;
            isc_close_blob(s2, &blob);
            db_.Falha(status);
        }
        bytes.append(seg, lido);
    }
    isc_close_blob(status, &blob);
    return DeWin1252(bytes);
}

const QString &Query::TextoBlob(int linha, int coluna, const char *id) const
{
    const qint64 chave = qint64(linha) * FieldCount() + coluna;
    const auto it = blobs_.constFind(chave);
    if (it != blobs_.constEnd())
        return *it;
    if (!leitura_ || geracaoLeitura_ != db_.Geracao())
        throw DbError(QStringLiteral("O texto de %1 não pode mais ser lido: a conexão com o banco "
                                     "de dados foi perdida depois da leitura. Leia o registro "
                                     "novamente.")
                          .arg(colunas_[size_t(coluna)].nome));
    auto novo = blobs_.insert(chave, LeBlob(&leitura_, id));
    if (--blobsPendentes_ == 0)
        EncerraLeitura();
    return *novo;
}

void Query::IniciaGuarda()
{
    LimpaLinhas();
    const size_t ncol = colunas_.size();
    dicionarios_.assign(ncol, Dicionario{});
    std::fill(std::begin(recentes_), std::end(recentes_), Recente{});
    // Each row is written straight into the blocks, in room for its largest
    // possible size.
    maiorLinha_ = (ncol + 7) / 8;
    for (const Coluna &col : colunas_)
        maiorLinha_ += 1 + sizeof(quint32) + size_t(std::max<short>(col.tamanho, 8));
}

void Query::TerminaGuarda()
{
    dicionarios_.clear();
    dicionarios_.shrink_to_fit();
}

// Rows of the shared transaction, through the descriptor area; their BLOBs
// are read as they come (Open says why).
void Query::LeLinhas(FbHandle *transacao)
{
    IniciaGuarda();
    Preparado &p = *prep_;
    for (;;) {
        ISC_STATUS_ARRAY status;
        const ISC_STATUS r = isc_dsql_fetch(status, &p.stmt, 1, p.saida);
        if (r == 100)
            break;
        if (r)
            db_.Falha(status);
        GuardaLinha(p.linhaSaida.data(), *p.leiauteSaida, transacao, true);
    }
    TerminaGuarda();
}

// Rows of the record set's own transaction, through a cursor of the
// interface API: each row comes as one message read in place, where the
// descriptor area would have it copied column by column first (a tenth of
// the time of the register's whole list).
void Query::LeLinhasOo()
{
    Preparado &p = *prep_;
    StatusFb st;
    auto confere = [&] {
        if (st.Falhou())
            db_.Falha(st.Vetor());
    };
    Firebird::ITransaction *t = leituraOo_;
    if (!p.oo) {
        Firebird::IStatement *oo = db_.Anexo()->prepare(st.Ptr(), t, 0, p.texto.constData(), 3, 0);
        confere();
        Firebird::IMessageMetadata *saida = oo->getOutputMetadata(st.Ptr());
        std::optional<LeiauteLinha> leiaute;
        if (!st.Falhou())
            leiaute.emplace(*saida, st);
        if (st.Falhou() || leiaute->dado.size() != colunas_.size()) {
            if (saida)
                saida->release();
            oo->release();
            confere();
            throw DbError(QStringLiteral("O comando descreveu colunas diferentes nas duas interfaces."));
        }
        p.oo = oo;
        p.saidaOo = saida;
        p.leiauteOo = std::move(leiaute);
    }
    // The parameters as Vincula set them in the descriptor area, moved into
    // a message of the same types.
    RefFb<Firebird::IMessageMetadata> entrada(p.oo->getInputMetadata(st.Ptr()));
    confere();
    std::vector<unsigned char> bufEntrada;
    if (p.entrada->sqld > 0) {
        const RefFb<Firebird::IMetadataBuilder> b(entrada->getBuilder(st.Ptr()));
        confere();
        for (int i = 0; i < p.entrada->sqld; ++i) {
            const XSQLVAR &v = p.entrada->sqlvar[i];
            if (*v.sqlind < 0)
                continue;
            const auto c = unsigned(i);
            const short tipo = short(v.sqltype & ~1);
            b->setType(st.Ptr(), c, unsigned(v.sqltype));
            b->setLength(st.Ptr(), c, unsigned(v.sqllen));
            b->setScale(st.Ptr(), c, v.sqlscale);
            // A text's character set and a BLOB's subtype are where the
            // descriptor area keeps them; other types have none.
            if (tipo == SQL_TEXT || tipo == SQL_VARYING)
                b->setCharSet(st.Ptr(), c, unsigned(v.sqlsubtype));
            else
                b->setSubType(st.Ptr(), c, tipo == SQL_BLOB ? v.sqlsubtype : 0);
            confere();
        }
        entrada.reset(b->getMetadata(st.Ptr()));
        confere();
        bufEntrada.assign(entrada->getMessageLength(st.Ptr()), 0);
        for (int i = 0; i < p.entrada->sqld; ++i) {
            const XSQLVAR &v = p.entrada->sqlvar[i];
            const auto c = unsigned(i);
            const short nulo = *v.sqlind < 0 ? -1 : 0;
            std::memcpy(bufEntrada.data() + entrada->getNullOffset(st.Ptr(), c), &nulo, sizeof nulo);
            if (!nulo)
                std::memcpy(bufEntrada.data() + entrada->getOffset(st.Ptr(), c), v.sqldata,
                            size_t(v.sqllen));
        }
        confere();
    }
    Firebird::IResultSet *cursor = p.oo->openCursor(st.Ptr(), t, entrada.get(),
                                                    bufEntrada.empty() ? nullptr : bufEntrada.data(),
                                                    p.saidaOo, 0);
    confere();
    const LeiauteLinha &leiaute = *p.leiauteOo;
    IniciaGuarda();
    try {
        const auto linha = std::make_unique_for_overwrite<char[]>(leiaute.tamanho);
        for (;;) {
            const int r = cursor->fetchNext(st.Ptr(), linha.get());
            confere();
            if (r != Firebird::IStatus::RESULT_OK)
                break;
            GuardaLinha(linha.get(), leiaute, &leitura_, false);
        }
        // A close that succeeds releases the cursor.
        cursor->close(st.Ptr());
        confere();
    } catch (...) {
        // A cursor of a lost connection, or one that failed to close, is
        // only released.
        cursor->release();
        throw;
    }
    TerminaGuarda();
}

void Query::GuardaLinha(const char *linha, const LeiauteLinha &leiaute, FbHandle *transacao,
                        bool lerBlobs)
{
    const size_t ncol = colunas_.size();
    const size_t bytesNulos = (ncol + 7) / 8;
    linhasGuardadas_.Reserva(maiorLinha_);
    char *const inicio = linhasGuardadas_.livre;
    inicioLinha_ = inicio;
    char *w = inicio + bytesNulos;
    std::memset(inicio, 0, bytesNulos);
    for (size_t c = 0; c < ncol; ++c) {
        const Coluna &col = colunas_[c];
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
            if (lerBlobs)
                blobs_.insert(qint64(linhas_dados_.size()) * qint64(ncol) + qint64(c),
                              LeBlob(transacao, d));
            else
                ++blobsPendentes_;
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
    linhas_dados_.push_back(inicio);
    linhasGuardadas_.Aloca(size_t(w - inicio));
}

void Query::ExecSQL()
{
    Close();
    ComConexaoRefeita([this] { Executa(); });
}

// A connection can be lost while the desk is idle (the server restarted,
// an administrator ended it) and is only found lost by the next statement.
// When the transaction had no write waiting for its commit, nothing went
// with the connection: the statement runs once more on a new one, and the
// clerk's next action simply works. With a write waiting, that write is
// gone (the server undoes it), so the loss is reported and the handler
// stops; the statement after it reconnects. A write sent on the lost
// connection was never committed, so running it again stores it once.
void Query::ComConexaoRefeita(const std::function<void()> &comando)
{
    const bool nadaAPerder = db_.PodeRefazerConexao();
    try {
        comando();
    } catch (const DbError &e) {
        if (!nadaAPerder || !e.ConexaoPerdida() || db_.Connected())
            throw;
        comando();
    }
}

void Query::Executa()
{
    FbHandle *transacao = db_.HandleTransacao();
    try {
        Prepara(transacao);
        Vincula(transacao);
    } catch (const DbError &) {
        // Refused before anything was sent (a character outside the code
        // page) or by the server: like any refused statement.
        db_.FalhaComando();
        throw;
    }
    ISC_STATUS_ARRAY status;
    Preparado &p = *prep_;
    const bool devolveLinha = p.saida->sqld > 0 && p.tipo != isc_info_sql_stmt_select
        && p.tipo != isc_info_sql_stmt_select_for_upd;
    if (isc_dsql_execute2(status, transacao, &p.stmt, 1, p.entrada,
                          devolveLinha ? p.saida : nullptr))
        db_.Falha(status);
    if (p.tipo == isc_info_sql_stmt_select || p.tipo == isc_info_sql_stmt_select_for_upd)
        isc_dsql_free_statement(status, &p.stmt, DSQL_close);

    afetadas_ = 0;
    static const char pedido[] = {isc_info_sql_records};
    char resposta[64] = {};
    if (!isc_dsql_sql_info(status, &p.stmt, sizeof pedido, pedido, sizeof resposta, resposta)
        && resposta[0] == isc_info_sql_records) {
        const char *q = resposta + 3;
        while (*q != isc_info_end && q < resposta + sizeof resposta - 4) {
            const char item = *q++;
            const short len = short(isc_vax_integer(q, 2));
            q += 2;
            const qint64 n = isc_vax_integer(q, len);
            q += len;
            if (item == isc_info_req_insert_count || item == isc_info_req_update_count
                || item == isc_info_req_delete_count)
                afetadas_ += n;
        }
    }
    if (p.tipo != isc_info_sql_stmt_select && p.tipo != isc_info_sql_stmt_select_for_upd)
        db_.MarcaEscrita();
    else
        db_.LeituraConcluida();
}

void Query::Close()
{
    const bool estavaAtivo = ativo_;
    ativo_ = false;
    EncerraLeitura();
    LimpaLinhas();
    atual_ = -1;
    bof_ = eof_ = true;
    if (estavaAtivo)
        Avisa(Mudanca::Fechado);
}

void Query::First()
{
    atual_ = IsEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = IsEmpty();
    Avisa(Mudanca::Cursor);
}

void Query::Last()
{
    atual_ = IsEmpty() ? -1 : RecordCount() - 1;
    bof_ = IsEmpty();
    eof_ = true;
    Avisa(Mudanca::Cursor);
}

// As in the classic record set: a move not blocked by its own flag clears
// both flags first; one that finds no row to move to sets its flag.
void Query::Next()
{
    if (eof_)
        return;
    bof_ = eof_ = false;
    if (atual_ < RecordCount() - 1)
        ++atual_;
    else
        eof_ = true;
    Avisa(Mudanca::Cursor);
}

void Query::Prior()
{
    if (bof_)
        return;
    bof_ = eof_ = false;
    if (atual_ > 0)
        --atual_;
    else
        bof_ = true;
    Avisa(Mudanca::Cursor);
}

void Query::SetRecNo(int n)
{
    if (n < 1 || n > RecordCount() || n - 1 == atual_)
        return;
    atual_ = n - 1;
    bof_ = eof_ = false;
    Avisa(Mudanca::Cursor);
}

void Query::VoltaA(const Posicao &p)
{
    if (p.atual < -1 || p.atual >= RecordCount() || (p.atual == -1 && !IsEmpty())) {
        First();
        return;
    }
    atual_ = p.atual;
    bof_ = p.bof;
    eof_ = p.eof;
    Avisa(Mudanca::Cursor);
}

bool Query::HasField(const QString &nome) const
{
    return porNome_.contains(nome.toUpper());
}

Field Query::Fields(int i) const
{
    if (i < 0 || i >= FieldCount())
        throw DbError(QStringLiteral("Campo %1 fora dos limites.").arg(i));
    return Field(this, atual_, i);
}

Field Query::FieldByName(const QString &nome) const
{
    const auto it = porNome_.constFind(nome.toUpper());
    if (it == porNome_.constEnd())
        throw DbError(QStringLiteral("Campo %1 não encontrado.").arg(nome));
    return Field(this, atual_, *it);
}

const char *Query::Dado(int linha, int coluna) const
{
    if (!ativo_ || linha < 0 || linha >= RecordCount())
        return nullptr;
    if (linha != linhaCache_) {
        offsetsCache_.resize(colunas_.size());
        const char *inicio = linhas_dados_[size_t(linha)];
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
    return deslocamento == kNulo ? nullptr : linhas_dados_[size_t(linha)] + deslocamento;
}

// --- Field -----------------------------------------------------------------

const char *Field::Dado() const
{
    return q_->Dado(linha_, coluna_);
}

short Field::TipoSql() const
{
    return q_->colunas_[size_t(coluna_)].sqltype;
}

short Field::Escala() const
{
    return q_->colunas_[size_t(coluna_)].escala;
}

qint64 Field::Inteiro(const char *d) const
{
    switch (TipoSql()) {
    case SQL_SHORT: return Le<short>(d);
    case SQL_LONG: return Le<ISC_LONG>(d);
    default: return Le<ISC_INT64>(d);
    }
}

double Field::Real(const char *d) const
{
    return TipoSql() == SQL_FLOAT ? double(Le<float>(d)) : Le<double>(d);
}

QString Field::FieldName() const
{
    return q_->colunas_[size_t(coluna_)].nome;
}

TipoCampo Field::Kind() const
{
    return q_->colunas_[size_t(coluna_)].tipo;
}

bool Field::IsNull() const
{
    return Dado() == nullptr;
}

qint64 Field::AsLargeInt() const
{
    const char *d = Dado();
    if (!d)
        return 0;
    switch (Kind()) {
    case TipoCampo::Inteiro: return Inteiro(d);
    case TipoCampo::Decimal: return Inteiro(d) / Potencia10(-Escala());
    case TipoCampo::Real: return qint64(Real(d));
    case TipoCampo::Logico: return *d ? 1 : 0;
    case TipoCampo::Texto: {
        bool ok = false;
        const qint64 v = AsString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DbError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(AsString()));
        return v;
    }
    default:
        throw DbError(QStringLiteral("O campo %1 não é numérico.").arg(FieldName()));
    }
}

int Field::AsInteger() const
{
    return int(AsLargeInt());
}

double Field::AsFloat() const
{
    const char *d = Dado();
    if (!d)
        return 0;
    if (Kind() == TipoCampo::Real)
        return Real(d);
    if (Kind() == TipoCampo::Decimal)
        return double(Inteiro(d)) / double(Potencia10(-Escala()));
    return double(AsLargeInt());
}

Money Field::AsMoney() const
{
    const char *d = Dado();
    if (!d)
        return Money{};
    switch (Kind()) {
    case TipoCampo::Inteiro: return Money{Inteiro(d) * 100};
    case TipoCampo::Decimal: {
        const int escala = -Escala();
        const qint64 v = Inteiro(d);
        if (escala <= 2)
            return Money{v * Potencia10(2 - escala)};
        // More places than cents: round half away from zero.
        const qint64 div = Potencia10(escala - 2);
        const qint64 q = v / div;
        const qint64 resto = v % div;
        return Money{q + (2 * (resto < 0 ? -resto : resto) >= div ? (v < 0 ? -1 : 1) : 0)};
    }
    case TipoCampo::Texto: {
        const auto m = Money::DeTexto(AsString());
        if (!m)
            throw DbError(QStringLiteral("'%1' não é um valor válido.").arg(AsString()));
        return *m;
    }
    default: return Money{qint64(AsFloat() * 100 + (AsFloat() < 0 ? -0.5 : 0.5))};
    }
}

QDate Field::AsDate() const
{
    const char *d = Dado();
    if (!d)
        return {};
    switch (Kind()) {
    case TipoCampo::Data:
    case TipoCampo::DataHora: return DeIscDate(Le<ISC_DATE>(d));
    case TipoCampo::Texto: return QDate::fromString(AsString(), QStringLiteral("dd/MM/yyyy"));
    default: throw DbError(QStringLiteral("O campo %1 não é uma data.").arg(FieldName()));
    }
}

QTime Field::AsTime() const
{
    const char *d = Dado();
    if (!d)
        return {};
    switch (Kind()) {
    case TipoCampo::Hora: return DeIscTime(Le<ISC_TIME>(d));
    case TipoCampo::DataHora: return DeIscTime(Le<ISC_TIME>(d + 4));
    default: throw DbError(QStringLiteral("O campo %1 não é uma hora.").arg(FieldName()));
    }
}

QDateTime Field::AsDateTime() const
{
    const char *d = Dado();
    if (!d)
        return {};
    switch (Kind()) {
    case TipoCampo::Data: return QDateTime(AsDate(), QTime(0, 0));
    case TipoCampo::DataHora: return QDateTime(AsDate(), AsTime());
    default: throw DbError(QStringLiteral("O campo %1 não é data e hora.").arg(FieldName()));
    }
}

QString Field::AsString() const
{
    const char *d = Dado();
    if (!d)
        return {};
    switch (Kind()) {
    case TipoCampo::Texto: {
        if (TipoSql() == SQL_BLOB)
            return q_->TextoBlob(linha_, coluna_, d);
        const Query::Bytes b = q_->TextoEm(d);
        return DeWin1252(b.p, b.n);
    }
    case TipoCampo::Inteiro: return QString::number(Inteiro(d));
    case TipoCampo::Decimal: {
        const int escala = -Escala();
        const qint64 v = Inteiro(d);
        const qint64 div = Potencia10(escala);
        const qint64 abs = v < 0 ? -v : v;
        return QStringLiteral("%1%2,%3")
            .arg(v < 0 ? QStringLiteral("-") : QString())
            .arg(abs / div)
            .arg(abs % div, escala, 10, QLatin1Char('0'));
    }
    case TipoCampo::Real: return QString::number(Real(d), 'g', 15).replace(u'.', u',');
    case TipoCampo::Data: return AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TipoCampo::Hora: return AsTime().toString(QStringLiteral("HH:mm:ss"));
    case TipoCampo::DataHora:
        return AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case TipoCampo::Logico: return *d ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QVariant Field::AsVariant() const
{
    if (IsNull())
        return {};
    switch (Kind()) {
    case TipoCampo::Texto: return AsString();
    case TipoCampo::Inteiro: return AsLargeInt();
    case TipoCampo::Decimal: return AsString();
    case TipoCampo::Real: return AsFloat();
    case TipoCampo::Data: return AsDate();
    case TipoCampo::Hora: return AsTime();
    case TipoCampo::DataHora: return AsDateTime();
    case TipoCampo::Logico: return AsLargeInt() != 0;
    }
    return {};
}
