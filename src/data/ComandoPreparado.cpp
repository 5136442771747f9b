/*
 * Wraps one Firebird statement. Prepara allocates and prepares it through the DSQL API, describes
 * its output and input descriptor areas, records its statement type and each column, and lays out
 * one reusable output row. Vincula writes the parameters into the input area. Executa runs a
 * statement and counts the affected rows; LeLinhas fetches through the descriptor area in the
 * shared transaction; LeLinhasOo prepares the same text through the object interface on first use
 * and copies the bound input into a message. Each preparation is stamped with the database's
 * Geracao, and a stamp that no longer matches marks a statement of a lost connection, which is
 * dropped without calling the server. Prepara must have succeeded before Vincula, the reads and
 * Executa, which use prep_ directly.
 */
#include "data/ComandoPreparado.h"

#include "data/LeitorMemos.h"
#include "data/Parametros.h"
#include "data/StatusFb.h"
#include "data/Win1252.h"

#include <ibase.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <QByteArray>

namespace {
// An object of the interface API released when it goes.
struct SoltaFb {
    // Releasing drops one reference of the object.
    void operator()(Firebird::IReferenceCounted *o) const { o->release(); }
};
template <typename T>
using RefFb = std::unique_ptr<T, SoltaFb>;

// Firebird's number for the connection's character set, given to text
// parameters.
constexpr short kConjuntoWin1252 = 53;

// The layout of a message of the interface API.
LeiauteLinha LeiauteDe(Firebird::IMessageMetadata &m, StatusFb &st)
{
    LeiauteLinha l;
    // The data and null offsets of each column come from the metadata, and the buffer length is
    // the message length.
    const unsigned n = m.getCount(st.Ptr());
    for (unsigned c = 0; c < n; ++c) {
        l.dado.push_back(m.getOffset(st.Ptr(), c));
        l.nulo.push_back(m.getNullOffset(st.Ptr(), c));
    }
    l.tamanho = m.getMessageLength(st.Ptr());
    return l;
}

// A layout for the rows of a descriptor area, all its columns in one
// buffer, and the area pointed at that buffer.
LeiauteLinha LeiauteDe(const XSQLDA &d)
{
    LeiauteLinha l;
    // alinha rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16.
    const auto alinha = [](size_t n) { return (n + 7) & ~size_t(7); };
    for (int c = 0; c < d.sqld; ++c) {
        const XSQLVAR &v = d.sqlvar[c];
        l.dado.push_back(l.tamanho);
        // A VARCHAR reserves 2 more bytes for its length prefix: a VARCHAR of 10 takes 12, rounded
        // to 16.
        l.tamanho += alinha(size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0));
    }
    // The null indicators follow all the data, one short each, and the total is rounded to 8
    // again: an INTEGER and a VARCHAR(10) put data at 0 and 8, nulls at 24 and 26, and total 28,
    // rounded to 32.
    for (int c = 0; c < d.sqld; ++c) {
        l.nulo.push_back(l.tamanho);
        l.tamanho += sizeof(short);
    }
    l.tamanho = alinha(l.tamanho);
    return l;
}
void Aponta(const LeiauteLinha &l, XSQLDA &d, char *linha)
{
    // Every sqlvar's data and indicator point into the one buffer, so each fetch writes the whole
    // row there.
    for (int c = 0; c < d.sqld; ++c) {
        d.sqlvar[c].sqldata = linha + l.dado[size_t(c)];
        d.sqlvar[c].sqlind = reinterpret_cast<short *>(linha + l.nulo[size_t(c)]);
    }
}
} // namespace

void ComConexaoRefeita(Database &db, const std::function<void()> &comando)
{
    // Whether a reconnect would lose nothing is read before the command runs.
    const bool nadaAPerder = db.PodeRefazerConexao();
    try {
        comando();
    } catch (const DbError &e) {
        // The command is rerun once, and only when that held, the error reports a lost connection
        // and the database is no longer connected; a second failure propagates.
        if (!nadaAPerder || !e.ConexaoPerdida() || db.Connected())
            throw;
        comando();
    }
}

// The prepared statement with its two descriptor areas and their buffers.
struct ComandoPreparado::Preparado {
    FB_API_HANDLE stmt = 0;
    // The Geracao of the connection the handle belongs to.
    unsigned geracao = 0;
    // The statement type from isc_info_sql_stmt_type, or 0 when the server did not report one.
    int tipo = 0;
    XSQLDA *entrada = nullptr;
    XSQLDA *saida = nullptr;
    std::vector<QByteArray> bufEntrada;
    // The width in characters of each text parameter as described (binding
    // overwrites the descriptor with the value's own), -1 for the others.
    std::vector<int> larguraEntrada;
    // The null indicators the input area points into; they must stay valid from Vincula until the
    // statement runs.
    std::vector<short> indEntrada;
    // The text as sent, for the second preparation below.
    QByteArray texto;
    // One row of the descriptor area, all its columns in one buffer.
    std::optional<LeiauteLinha> leiauteSaida;
    // The buffer that the output area's sqldata and sqlind point into.
    std::vector<char> linhaSaida;
    // The same statement prepared through the interface API, for reads in
    // the record set's own transaction (made at the first such read).
    Firebird::IStatement *oo = nullptr;
    Firebird::IMessageMetadata *saidaOo = nullptr;
    std::optional<LeiauteLinha> leiauteOo;

    ~Preparado()
    {
        // The areas come from calloc in Aloca, so free releases them.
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
        // At least one sqlvar is allocated, so a statement without columns still has a valid area;
        // XSQLDA_LENGTH sizes the header plus n entries.
        auto *d = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n < 1 ? 1 : n)));
        d->version = SQLDA_VERSION1;
        d->sqln = short(n < 1 ? 1 : n);
        return d;
    }
};

ComandoPreparado::ComandoPreparado(Database &db) : db_(db) {}

ComandoPreparado::~ComandoPreparado()
{
    Libera();
}

void ComandoPreparado::Libera()
{
    // Handles are freed on the server only for a statement of the current connection.
    if (prep_ && prep_->geracao == db_.Geracao()) {
        ISC_STATUS_ARRAY status;
        if (prep_->stmt)
            isc_dsql_free_statement(status, &prep_->stmt, DSQL_drop);
        if (prep_->oo) {
            // A statement freed is released with it.
            StatusFb st;
            prep_->oo->free(st.Ptr());
            // If the free fails, oo is kept, so the destructor still releases it.
            if (!st.Falhou())
                prep_->oo = nullptr;
        }
    }
    // The handle of a statement of a lost connection is simply forgotten: it
    // may already name something else.
    prep_.reset();
}

int ComandoPreparado::LarguraEntrada(qsizetype i) const
{
    // -1 when nothing is prepared or the index is past the parameters.
    if (!prep_ || size_t(i) >= prep_->larguraEntrada.size())
        return -1;
    return prep_->larguraEntrada[size_t(i)];
}

QString ComandoPreparado::Plano()
{
    // There is no plan for a statement not prepared on the current connection.
    if (!prep_ || prep_->geracao != db_.Geracao())
        return QString();
    static const char pedido[] = {isc_info_sql_get_plan};
    QByteArray resposta(16384, '\0');
    ISC_STATUS_ARRAY status;
    if (isc_dsql_sql_info(status, &prep_->stmt, sizeof pedido, pedido, short(resposta.size()),
                          resposta.data())
        || resposta[0] != isc_info_sql_get_plan)
        return QString();
    // The reply is the item, a two-byte little-endian length, then the plan text.
    const int len = int(isc_vax_integer(resposta.constData() + 1, 2));
    return QString::fromUtf8(resposta.constData() + 3, len).trimmed();
}

bool ComandoPreparado::Prepara(const QString &textoSql, FbHandle *transacao)
{
    // A preparation of the current connection is kept and false is returned.
    if (prep_ && prep_->geracao == db_.Geracao())
        return false;
    // A preparation of an older connection is dropped without freeing its handle on the server.
    prep_.reset();
    auto p = std::make_unique<Preparado>();
    ISC_STATUS_ARRAY status;
    FB_API_HANDLE *banco = db_.HandleBanco();
    p->geracao = db_.Geracao();
    if (isc_dsql_allocate_statement(status, banco, &p->stmt))
        db_.Falha(status);
    // falha drops the new handle before passing the status to Falha, so a failed preparation
    // leaves no statement allocated.
    auto falha = [&] {
        ISC_STATUS_ARRAY s2;
        isc_dsql_free_statement(s2, &p->stmt, DSQL_drop);
        db_.Falha(status);
    };
    p->texto = Database::Codifica(textoSql, QStringLiteral("texto do comando"));
    p->saida = Preparado::Aloca(1);
    // The statement is prepared in dialect 3, describing its output into a one-slot area first.
    if (isc_dsql_prepare(status, transacao, &p->stmt, 0, p->texto.constData(), 3, p->saida))
        falha();
    // With more columns than slots, the area is reallocated to the reported count and described
    // again: 5 columns give sqld 5 against sqln 1.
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
    // The width of CHAR and VARCHAR parameters is taken from sqllen here, before Vincula
    // overwrites it.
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
    // The reply is the item, a two-byte length, then the type in that many bytes.
    if (resposta[0] == isc_info_sql_stmt_type) {
        const short len = short(isc_vax_integer(resposta + 1, 2));
        p->tipo = int(isc_vax_integer(resposta + 3, len));
    }

    // The description of the columns, and the output buffer.
    const int nsaida = p->saida->sqld;
    colunas_.clear();
    for (int i = 0; i < nsaida; ++i) {
        XSQLVAR &v = p->saida->sqlvar[i];
        const short tipo = short(v.sqltype & ~1);
        // Every output column is marked nullable, so each fetch fills its indicator.
        v.sqltype = short(tipo | 1);
        colunas_.push_back(ColunaResultado{DeWin1252(v.aliasname, v.aliasname_length),
                                           TipoDe(tipo, v.sqlscale, v.sqlsubtype), tipo,
                                           v.sqlscale, v.sqlsubtype, v.sqllen});
    }
    p->leiauteSaida.emplace(LeiauteDe(*p->saida));
    p->linhaSaida.assign(p->leiauteSaida->tamanho, 0);
    Aponta(*p->leiauteSaida, *p->saida, p->linhaSaida.data());
    prep_ = std::move(p);
    return true;
}

void ComandoPreparado::Vincula(const Parametros &parametros, FbHandle *transacao)
{
    // The buffers live in Preparado, so the pointers set here stay valid until the statement runs.
    Preparado &p = *prep_;
    const int n = p.entrada->sqld;
    p.bufEntrada.assign(size_t(n), QByteArray());
    p.indEntrada.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &v = p.entrada->sqlvar[i];
        const short descrito = short(v.sqltype & ~1);
        const Param &par = parametros.NaPosicao(i);
        QByteArray &buf = p.bufEntrada[size_t(i)];
        short &ind = p.indEntrada[size_t(i)];
        // Every parameter points at its own indicator, 0 unless it is null.
        v.sqlind = &ind;
        // poe copies the value into the parameter's own buffer and rewrites the descriptor to the
        // value's own type, scale and length, in place of what the statement described.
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
            // A null keeps the described type, with a zeroed buffer of the described length plus 8
            // bytes and indicator -1.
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
            // Scale -2 makes the integer a count of hundredths: 12345 is sent as 123.45.
            poe(SQL_INT64, -2, &x, sizeof x);
            break;
        }
        case Param::Tipo::Real: {
            const double x = par.Real();
            poe(SQL_DOUBLE, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::Data: {
            const ISC_DATE x = ParaDataFirebird(par.Data());
            poe(SQL_TYPE_DATE, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::Hora: {
            const ISC_TIME x = ParaHoraFirebird(par.Hora());
            poe(SQL_TYPE_TIME, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::DataHora: {
            const ISC_TIMESTAMP x{ParaDataFirebird(par.Data()), ParaHoraFirebird(par.Hora())};
            poe(SQL_TIMESTAMP, 0, &x, sizeof x);
            break;
        }
        case Param::Tipo::Texto: {
            const QByteArray bytes = Database::Codifica(
                par.Texto(),
                QStringLiteral("parâmetro %1").arg(parametros.NomesPosicao().value(i)));
            // For a BLOB parameter, the text is written into a new blob in segments of at most
            // 32768 bytes and the blob id is bound: 70000 bytes go as 32768, 32768 and 4464.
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
                        // After a failed segment, the blob is cancelled before the failure is
                        // reported.
                        isc_cancel_blob(s2, &blob);
                        db_.Falha(status);
                    }
                }
                if (isc_close_blob(status, &blob))
                    db_.Falha(status);
                poe(SQL_BLOB, 0, &id, sizeof id);
                // Subtype 1 marks a text BLOB.
                v.sqlsubtype = 1;
            } else {
                // Any other text goes as CHAR of its byte length in the connection's character
                // set; more than 32765 bytes is refused before it reaches the server.
                if (bytes.size() > 32765)
                    throw DbError(QStringLiteral("Texto longo demais para o parâmetro %1.")
                                      .arg(parametros.NomesPosicao().value(i)));
                poe(SQL_TEXT, 0, bytes.constData(), int(bytes.size()));
                v.sqlsubtype = kConjuntoWin1252;
            }
            break;
        }
        }
    }
}

// Rows of the shared transaction, through the descriptor area; their BLOBs
// are read as they come (LeitorMemos says why they cannot wait here).
void ComandoPreparado::LeLinhas(FbHandle *transacao, LinhasGuardadas &linhas, LeitorMemos &memos)
{
    Preparado &p = *prep_;
    ISC_STATUS_ARRAY status;
    if (isc_dsql_execute(status, transacao, &p.stmt, 1, p.entrada))
        db_.Falha(status);
    // The BLOB columns are found once, before the fetch loop.
    std::vector<int> colunasBlob;
    for (size_t c = 0; c < linhas.Colunas().size(); ++c)
        if (linhas.Colunas()[c].sqltype == SQL_BLOB)
            colunasBlob.push_back(int(c));
    const qint64 ncol = qint64(linhas.Colunas().size());
    linhas.Inicia();
    for (;;) {
        // Fetch status 100 means no more rows; any other nonzero status is a failure.
        const ISC_STATUS r = isc_dsql_fetch(status, &p.stmt, 1, p.saida);
        if (r == 100)
            break;
        if (r)
            db_.Falha(status);
        linhas.Guarda(p.linhaSaida.data(), *p.leiauteSaida);
        // Each BLOB id in the row just stored goes to memos with a flat index row*columns+column:
        // row 2, column 1, with 4 columns, gives 9.
        const int linha = linhas.Quantas() - 1;
        for (const int c : colunasBlob)
            if (const char *id = linhas.Dado(linha, c))
                memos.LeAgora(transacao, linha * ncol + c, id);
    }
    linhas.Termina();
    // Only the cursor is closed; the prepared statement stays for reuse.
    isc_dsql_free_statement(status, &p.stmt, DSQL_close);
}

void ComandoPreparado::FechaCursor()
{
    ISC_STATUS_ARRAY status;
    // Only a statement of the current connection has a cursor to close.
    if (prep_ && prep_->geracao == db_.Geracao())
        isc_dsql_free_statement(status, &prep_->stmt, DSQL_close);
}

// Rows of the record set's own transaction, through a cursor of the
// interface API: each row comes as one message read in place, where the
// descriptor area would have it copied column by column first (a tenth of
// the time of the register's whole list).
void ComandoPreparado::LeLinhasOo(Firebird::ITransaction *t, LinhasGuardadas &linhas)
{
    Preparado &p = *prep_;
    StatusFb st;
    auto confere = [&] {
        if (st.Falhou())
            db_.Falha(st.Vetor());
    };
    // The interface-API statement is prepared from the same text on first use and then kept.
    if (!p.oo) {
        Firebird::IStatement *oo = db_.Anexo()->prepare(st.Ptr(), t, 0, p.texto.constData(), 3, 0);
        confere();
        Firebird::IMessageMetadata *saida = oo->getOutputMetadata(st.Ptr());
        std::optional<LeiauteLinha> leiaute;
        if (!st.Falhou())
            leiaute.emplace(LeiauteDe(*saida, st));
        // A column count differing from the one Prepara described is rejected, after releasing
        // what was obtained.
        if (st.Falhou() || leiaute->dado.size() != colunas_.size()) {
            if (saida)
                saida->release();
            oo->release();
            // A failed status is reported first, so the column mismatch is thrown only when the
            // calls themselves succeeded.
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
    // With parameters, a builder copies each bound sqlvar's type, length and scale, so the message
    // matches what Vincula wrote.
    if (p.entrada->sqld > 0) {
        const RefFb<Firebird::IMetadataBuilder> b(entrada->getBuilder(st.Ptr()));
        confere();
        for (int i = 0; i < p.entrada->sqld; ++i) {
            const XSQLVAR &v = p.entrada->sqlvar[i];
            // A null parameter keeps the type the statement describes.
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
        // Each field's null flag is written, and its data is copied only when it is not null.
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
    // A null message pointer is passed when there are no parameters.
    Firebird::IResultSet *cursor = p.oo->openCursor(st.Ptr(), t, entrada.get(),
                                                    bufEntrada.empty() ? nullptr : bufEntrada.data(),
                                                    p.saidaOo, 0);
    confere();
    const LeiauteLinha &leiaute = *p.leiauteOo;
    linhas.Inicia();
    try {
        // One buffer of the message length is reused for every fetch, so Guarda must take each row
        // before the next fetch overwrites it.
        const auto linha = std::make_unique_for_overwrite<char[]>(leiaute.tamanho);
        for (;;) {
            const int r = cursor->fetchNext(st.Ptr(), linha.get());
            confere();
            // Any result other than RESULT_OK, such as no more data, ends the loop.
            if (r != Firebird::IStatus::RESULT_OK)
                break;
            linhas.Guarda(linha.get(), leiaute);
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
    linhas.Termina();
}

qint64 ComandoPreparado::Executa(FbHandle *transacao)
{
    ISC_STATUS_ARRAY status;
    Preparado &p = *prep_;
    // A select's rows are fetched elsewhere; any other statement with output gets it in the single
    // row execute2 returns.
    const bool devolveLinha = p.saida->sqld > 0 && p.tipo != isc_info_sql_stmt_select
        && p.tipo != isc_info_sql_stmt_select_for_upd;
    if (isc_dsql_execute2(status, transacao, &p.stmt, 1, p.entrada,
                          devolveLinha ? p.saida : nullptr))
        db_.Falha(status);
    // A select run here has its cursor closed at once.
    if (p.tipo == isc_info_sql_stmt_select || p.tipo == isc_info_sql_stmt_select_for_upd)
        isc_dsql_free_statement(status, &p.stmt, DSQL_close);

    qint64 afetadas = 0;
    static const char pedido[] = {isc_info_sql_records};
    char resposta[64] = {};
    // After the item and its length come sub-items, each with a type, a two-byte length and a
    // value; insert, update and delete counts are summed, so 3 updates and 1 insert give 4.
    if (!isc_dsql_sql_info(status, &p.stmt, sizeof pedido, pedido, sizeof resposta, resposta)
        && resposta[0] == isc_info_sql_records) {
        const char *q = resposta + 3;
        // The walk stops at isc_info_end, or before it would read past the 64-byte reply.
        while (*q != isc_info_end && q < resposta + sizeof resposta - 4) {
            const char item = *q++;
            const short len = short(isc_vax_integer(q, 2));
            q += 2;
            const qint64 n = isc_vax_integer(q, len);
            q += len;
            if (item == isc_info_req_insert_count || item == isc_info_req_update_count
                || item == isc_info_req_delete_count)
                afetadas += n;
        }
    }
    // Any statement but a select marks a write on the database; a select completes a read instead.
    if (p.tipo != isc_info_sql_stmt_select && p.tipo != isc_info_sql_stmt_select_for_upd)
        db_.MarcaEscrita();
    else
        db_.LeituraConcluida();
    return afetadas;
}
