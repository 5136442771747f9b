/*
 * Implements Query and its Field views. The statement text builds up in linhas_ and is parsed into
 * parameters lazily by AnalisaTexto, the first time a parameter, a width or an execution needs it.
 * Open and ExecSQL both run their work through ComConexaoRefeita: they prepare, bind the
 * parameters, and then either fetch every row into linhasDados_ or execute and keep the affected
 * count. Close resets the memo reader, the rows and the cursor together, and cursor moves emit
 * cursorMovido only when the Cursor reports a change. A Field reads its query's packed row by row
 * and column and converts the stored type to the one asked for.
 */
#include "data/Query.h"

#include "data/Win1252.h"

#include <ibase.h>

Query::Query(Database &db) : db_(db), comando_(db), memos_(db)
{
    db_.Registra(this);
}

Query::~Query()
{
    // Rows and memo reading end before the prepared statement is freed, and unregistering from db_
    // comes last.
    Close();
    comando_.Libera();
    db_.Desregistra(this);
}

void Query::Clear()
{
    Close();
    linhas_.clear();
    params_.Limpa();
    // Clear unsets every parameter value. Add only marks the text changed, so the values of names
    // the new text still has survive the reparse.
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
    // Parsing comes first, so the name is looked up in the latest text. A name that text lacks
    // raises DbError.
    AnalisaTexto();
    return params_.PorNome(nome);
}

QStringList Query::ParamNames()
{
    AnalisaTexto();
    return params_.NomesUnicos();
}

int Query::LarguraTexto(const QString &nome)
{
    if (!db_.Connected())
        return -1;
    // The statement is prepared on the shared transaction. As in Executa, a refusal is reported
    // through db_.FalhaComando before it is rethrown.
    ComConexaoRefeita(db_, [this] {
        try {
            Prepara(db_.HandleTransacao());
        } catch (const DbError &) {
            db_.FalhaComando();
            throw;
        }
    });
    // Keys are compared in upper case, so any letter case matches. Positions with no fixed width
    // (-1) are skipped, and the least width wins: :n at two places of widths 10 and 40 gives 10,
    // and only -1 widths give -1.
    const QString chave = nome.toUpper();
    const QStringList &chaves = params_.ChavesPosicao();
    int largura = -1;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        if (chaves[i] != chave)
            continue;
        const int l = comando_.LarguraEntrada(i);
        if (l >= 0 && (largura < 0 || l < largura))
            largura = l;
    }
    return largura;
}

void Query::AnalisaTexto()
{
    if (!textoMudou_)
        return;
    const bool outro = params_.Analisa(SQL());
    textoMudou_ = false;
    // When the sent text and its names are unchanged, the existing preparation stays and is
    // reused.
    if (outro)
        comando_.Libera();
}

// `transacao` is one of the connection of this generation (the caller has
// made sure of the connection).
void Query::Prepara(FbHandle *transacao)
{
    AnalisaTexto();
    // The column layout is redefined only when comando_.Prepara reports true.
    if (comando_.Prepara(params_.TextoSql(), transacao))
        linhasDados_.DefineColunas(comando_.Colunas());
}

// Where the rows come from: with no write waiting for its commit, a record
// set reads in a read-only snapshot of its own and keeps it while any of
// its text BLOBs is unread (LeitorMemos says why); it ends when the last
// one is read or the set closes (a Commit closes every set). While a large
// result stays open, garbage of rows that other desks change waits for it,
// as it waited under a transaction always open. With a write waiting, the
// rows must include it and so come from the shared transaction, which is
// read committed: its BLOBs are read at once.
void Query::Open()
{
    // An already active set is left as it is; rerunning it needs Close first, which Clear, Add,
    // SetSQL and ExecSQL all do.
    if (ativo_)
        return;
    ComConexaoRefeita(db_, [this] { Abre(); });
}

void Query::Abre()
{
    const bool propria = !db_.EscritaPendente();
    FbHandle *transacao = nullptr;
    if (propria) {
        // Starts the read-only snapshot of memos_ that the rows are read in.
        memos_.Inicia();
        transacao = memos_.Transacao();
    } else {
        transacao = db_.HandleTransacao();
    }
    try {
        Prepara(transacao);
        comando_.Vincula(params_, transacao);
        if (propria)
            comando_.LeLinhasOo(memos_.TransacaoOo(), linhasDados_);
        else
            comando_.LeLinhas(transacao, linhasDados_, memos_);
    } catch (...) {
        // Any failure discards rows and memos and ends the snapshot, and ativo_ stays false. The
        // cursor is closed only on the shared transaction, the one LeLinhas read through.
        Limpa();
        if (!propria)
            comando_.FechaCursor();
        memos_.Encerra();
        throw;
    }
    // With its own snapshot, memos_ learns how many non-null BLOBs remain unread. On the shared
    // transaction it gets 0, since those BLOBs were read during the fetch.
    memos_.Pendentes(propria ? linhasDados_.BlobsNaoNulos() : 0);
    // ativo_ is set before First so Field data is readable, which means cursorMovido can fire
    // before aberto.
    ativo_ = true;
    afetadas_ = 0;
    First();
    emit aberto();
}

void Query::Limpa()
{
    linhasDados_.Limpa();
    memos_.Limpa();
}

const QString &Query::TextoMemo(int linha, int coluna, const char *id) const
{
    // Memos are indexed by cell: with 5 columns, row 2 column 3 is 2*5+3 = 13. The value d is
    // passed as the BLOB's id.
    return memos_.Texto(qint64(linha) * FieldCount() + coluna, id,
                        Colunas()[size_t(coluna)].nome);
}

void Query::ExecSQL()
{
    Close();
    ComConexaoRefeita(db_, [this] { Executa(); });
}

void Query::Executa()
{
    FbHandle *transacao = db_.HandleTransacao();
    try {
        Prepara(transacao);
        comando_.Vincula(params_, transacao);
    } catch (const DbError &) {
        // Refused before anything was sent (a character outside the code
        // page) or by the server: like any refused statement.
        db_.FalhaComando();
        throw;
    }
    // Zeroing before the call leaves 0, not the previous count, when Executa throws.
    afetadas_ = 0;
    afetadas_ = comando_.Executa(transacao);
}

void Query::Close()
{
    // Memos, rows and cursor are always reset, but fechado fires only when a set was active, so
    // Add, Clear or the destructor on a closed query emit nothing.
    const bool estavaAtivo = ativo_;
    ativo_ = false;
    memos_.Encerra();
    Limpa();
    cursor_.Reinicia();
    if (estavaAtivo)
        emit fechado();
}

void Query::First()
{
    if (cursor_.First(RecordCount()))
        emit cursorMovido();
}

void Query::Last()
{
    if (cursor_.Last(RecordCount()))
        emit cursorMovido();
}

void Query::Next()
{
    if (cursor_.Next(RecordCount()))
        emit cursorMovido();
}

void Query::Prior()
{
    if (cursor_.Prior(RecordCount()))
        emit cursorMovido();
}

void Query::SetRecNo(int n)
{
    if (cursor_.Vai(n, RecordCount()))
        emit cursorMovido();
}

void Query::VoltaA(const Posicao &p)
{
    if (cursor_.VoltaA(p, RecordCount()))
        emit cursorMovido();
}

Field Query::Fields(int i) const
{
    // The column is bounds-checked and the row is the cursor's current one; At makes no such
    // check.
    if (i < 0 || i >= FieldCount())
        throw DbError(QStringLiteral("Campo %1 fora dos limites.").arg(i));
    return Field(this, cursor_.Atual(), i);
}

Field Query::FieldByName(const QString &nome) const
{
    const int i = linhasDados_.IndiceDe(nome);
    if (i < 0)
        throw DbError(QStringLiteral("Campo %1 não encontrado.").arg(nome));
    return Field(this, cursor_.Atual(), i);
}

// --- Field -----------------------------------------------------------------

const LinhasGuardadas &Field::Linhas() const
{
    return q_->linhasDados_;
}

const char *Field::Dado() const
{
    // A closed query gives no data, so every field then reads as NULL.
    return q_->ativo_ ? Linhas().Dado(linha_, coluna_) : nullptr;
}

QString Field::FieldName() const
{
    return q_->Colunas()[size_t(coluna_)].nome;
}

TipoCampo Field::Kind() const
{
    return q_->Colunas()[size_t(coluna_)].tipo;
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
    case TipoCampo::Inteiro: return Linhas().InteiroEm(d, coluna_);
    // Decimal and Real are truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
    case TipoCampo::Decimal: return Linhas().ParteInteiraEm(d, coluna_);
    case TipoCampo::Real: return qint64(Linhas().RealEm(d, coluna_));
    case TipoCampo::Logico: return *d ? 1 : 0;
    case TipoCampo::Texto: {
        bool ok = false;
        // The text is trimmed first, so " 42 " gives 42, while "4.2" or "" throws.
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
    // Only Real and Decimal are read as fractions. Other kinds go through AsLargeInt, so a text
    // "2.5" throws.
    if (Kind() == TipoCampo::Real)
        return Linhas().RealEm(d, coluna_);
    if (Kind() == TipoCampo::Decimal)
        return Linhas().DecimalEm(d, coluna_);
    return double(AsLargeInt());
}

Money Field::AsMoney() const
{
    const char *d = Dado();
    if (!d)
        return Money{};
    switch (Kind()) {
    case TipoCampo::Inteiro:
    case TipoCampo::Decimal: return Linhas().DinheiroEm(d, coluna_);
    case TipoCampo::Texto: {
        // A text column may hold either form: the clerk's ("1.234,56") or
        // the one a number turned into text takes ("1234.56").
        const QString t = AsString();
        // "1.234,56" has a comma and goes to DeTexto; "1234.56" goes to DeTextoSql.
        const auto m = t.contains(u',') ? Money::DeTexto(t) : Money::DeTextoSql(t);
        if (!m)
            throw DbError(QStringLiteral("'%1' não é um valor válido.").arg(t));
        return *m;
    }
    // Rounds half away from zero: 0.125 gives 12.5 + 0.5, which is 13 cents, and -0.125 gives -13.
    // A Logico true gives 100. Kinds AsLargeInt refuses throw.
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
    case TipoCampo::DataHora: return Linhas().DataEm(d);
    // A text not in ISO form gives an invalid QDate instead of an error.
    case TipoCampo::Texto: return QDate::fromString(AsString(), Qt::ISODate);
    default: throw DbError(QStringLiteral("O campo %1 não é uma data.").arg(FieldName()));
    }
}

QTime Field::AsTime() const
{
    const char *d = Dado();
    if (!d)
        return {};
    switch (Kind()) {
    case TipoCampo::Hora:
    case TipoCampo::DataHora: return Linhas().HoraEm(d, coluna_);
    default: throw DbError(QStringLiteral("O campo %1 não é uma hora.").arg(FieldName()));
    }
}

QDateTime Field::AsDateTime() const
{
    const char *d = Dado();
    if (!d)
        return {};
    switch (Kind()) {
    // A date-only column gets midnight as its time.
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
        // A BLOB text comes through the memo reader; other text is decoded from Windows-1252
        // bytes.
        if (q_->Colunas()[size_t(coluna_)].sqltype == SQL_BLOB)
            return q_->TextoMemo(linha_, coluna_, d);
        const LinhasGuardadas::Bytes b = Linhas().TextoEm(d);
        return DeWin1252(b.p, b.n);
    }
    case TipoCampo::Inteiro: return QString::number(Linhas().InteiroEm(d, coluna_));
    case TipoCampo::Decimal: return Linhas().DecimalComoTextoEm(d, coluna_);
    // Up to 15 significant digits, so 0.1 prints as 0.1 and not with binary noise.
    case TipoCampo::Real: return QString::number(Linhas().RealEm(d, coluna_), 'g', 15);
    case TipoCampo::Data: return AsDate().toString(Qt::ISODate);
    case TipoCampo::Hora: return AsTime().toString(QStringLiteral("HH:mm:ss"));
    case TipoCampo::DataHora: return AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case TipoCampo::Logico: return *d ? QStringLiteral("true") : QStringLiteral("false");
    }
    // Reached only for a kind the switch does not list.
    return {};
}

QVariant Field::AsVariant() const
{
    const char *d = Dado();
    if (!d)
        return {};
    // Text goes through AsString so memos and code-page decoding apply; every other kind comes
    // from Linhas().Valor.
    if (Kind() == TipoCampo::Texto)
        return AsString();
    return Linhas().Valor(linha_, coluna_);
}
