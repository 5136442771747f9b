#include "data/Parametros.h"

#include "data/DbError.h"

namespace {
bool InicioNome(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool ParteNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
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

void Param::AsVariant(const QVariant &v)
{
    if (v.isNull()) {
        Clear();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int: AsInteger(v.toInt()); return;
    case QMetaType::QDate: AsDate(v.toDate()); return;
    default:
        if (v.metaType() == QMetaType::fromType<Money>())
            AsMoney(v.value<Money>());
        else
            AsString(v.toString());
    }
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

bool Parametros::Analisa(const QString &texto)
{
    const auto t = SeparaParametros(texto);
    // The same statement again (a search of the same kind, a record loaded
    // once more) keeps its preparation: preparing a statement of every
    // column costs the engine about as much as a short search.
    const bool outro = t.sql != textoSql_ || t.nomes != nomesPosicao_;
    textoSql_ = t.sql;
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
    return outro;
}

Param &Parametros::PorNome(const QString &nome)
{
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

const Param &Parametros::NaPosicao(qsizetype i) const
{
    static const Param nulo;
    if (i >= chavesPosicao_.size())
        return nulo;
    const auto it = params_.constFind(chavesPosicao_[i]);
    return it == params_.constEnd() ? nulo : *it;
}
