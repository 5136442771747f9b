#pragma once
// The named parameters of a statement, worked out from its text alone: the
// text as the client library takes it (each :name replaced by '?'), the name
// at each place, and the value given to each name. Nothing here talks to the
// server, so the parsing is tested on its own and a statement executed row
// after row looks its parameters up without parsing again.

#include "data/Money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

// Statement text with its named parameters replaced by '?', and the name
// found at each position (a name may stand at several). Quoted strings,
// quoted identifiers and comments are left alone.
struct TextoComParametros {
    QString sql;
    QStringList nomes;
};
TextoComParametros SeparaParametros(const QString &texto);

class Param {
public:
    enum class Tipo { Nulo, Inteiro, Texto, Data, Hora, DataHora, Dinheiro, Real };

    void AsInteger(qint64 v) { tipo_ = Tipo::Inteiro; inteiro_ = v; }
    void AsString(const QString &v) { tipo_ = Tipo::Texto; texto_ = v; }
    // An invalid date or time is sent as NULL.
    void AsDate(const QDate &v);
    void AsTime(const QTime &v);
    void AsDateTime(const QDateTime &v);
    void AsMoney(Money v) { tipo_ = Tipo::Dinheiro; inteiro_ = v.centavos; }
    void AsFloat(double v) { tipo_ = Tipo::Real; real_ = v; }
    // A value of the kinds records and searches carry: a null QVariant as
    // NULL, an int, a QDate, a Money, and anything else as its text.
    void AsVariant(const QVariant &v);
    void Clear() { tipo_ = Tipo::Nulo; }

    Tipo TipoValor() const { return tipo_; }
    bool IsNull() const { return tipo_ == Tipo::Nulo; }
    qint64 Inteiro() const { return inteiro_; }
    const QString &Texto() const { return texto_; }
    double Real() const { return real_; }
    QDate Data() const { return data_; }
    QTime Hora() const { return hora_; }

private:
    Tipo tipo_ = Tipo::Nulo;
    qint64 inteiro_ = 0;
    double real_ = 0;
    QString texto_;
    QDate data_;
    QTime hora_;
};

// The parameters of the current statement text and their values.
class Parametros {
public:
    // Takes a new statement text; true when the text sent or its names
    // differ from the last one's, so a preparation of that one is of no use.
    // Values of names the new text still has are kept.
    bool Analisa(const QString &texto);
    // Forgets every value.
    void Limpa() { params_.clear(); }

    // The value of a name of the text, in any letter case; DbError for a
    // name the text does not have.
    Param &PorNome(const QString &nome);
    // The value at a '?' position; an unset one is NULL.
    const Param &NaPosicao(qsizetype i) const;

    const QString &TextoSql() const { return textoSql_; }
    // The name at each '?' position, as written, and in upper case.
    const QStringList &NomesPosicao() const { return nomesPosicao_; }
    const QStringList &ChavesPosicao() const { return chavesPosicao_; }
    // Each name once, as first written.
    const QStringList &NomesUnicos() const { return nomesUnicos_; }

private:
    QString textoSql_;
    QStringList nomesPosicao_;
    // Worked out once per text: statements executed row after row look
    // their parameters up by name dozens of times per row.
    QStringList chavesPosicao_;
    QStringList nomesUnicos_;
    QSet<QString> chaves_;          // each upper-case name once
    QHash<QString, Param> params_;  // by upper-case name
};
