#pragma once
// The column table of a record: one entry per column of its table, naming
// the member of the record value that holds it, the statement parameter
// that carries it (two names where the update names it otherwise) and the
// rule for an empty text. From the table alone a service reads a row into a
// value (Le) and binds a value into its INSERT or UPDATE (Vincula).
//
//   const TabelaColunas<Obito> kColunas{
//       Col("obi_codigo", "p_codigo", &Obito::codigo),
//       Col("obi_nome", "p_nome", &Obito::nome),
//       Col("obi_obs", "p_obs", &Obito::obs).VazioComoTexto().NuloSeVazioNaAlteracao(),
//       SemValor<Obito>("obi_livro", "p_livro"),
//   };
//
// The window side pairs each box with a member of the same value
// (common/CamposFormulario.h); nothing here knows a widget.

#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <variant>

class Query;

// The two statements a table binds. Their parameter names may differ for
// one column, and so may the NULL rule of a memo.
enum class Operacao { Inclusao, Alteracao };

// What a column is called, by the table and by the two statements, and how
// an empty text goes: as NULL unless vazioComoTexto, and as NULL in an
// update when nuloSeVazioNaAlteracao.
struct DescricaoColuna {
    QString coluna;
    QString parametro;             // its name in the insert
    QString parametroAlteracao;    // its name in the update, when another
    bool foraDaAlteracao = false;  // the update does not carry it at all
    bool vazioComoTexto = false;
    bool nuloSeVazioNaAlteracao = false;

    QString ParametroDe(Operacao op) const;
    // A value as the statement of op takes it: an empty text by the rules
    // above, anything else as it is (a null QVariant is NULL).
    QVariant ParaGravar(const QVariant &v, Operacao op) const;
};

// The value of one parameter of a statement, and the column it stores.
struct ValorParametro {
    QString coluna;
    QString nome;
    QVariant valor;   // null: NULL; int, QDate, Money or QString
};

// A text longer than the place the statement has for it (a register made
// before a column was widened). Thrown before any parameter has a value.
class TextoLongo : public std::runtime_error {
public:
    TextoLongo(const QString &coluna, qsizetype tamanho, int largura);
    QString coluna;
    qsizetype tamanho;
    int largura;
};

// Binds every value in order; checks every text against
// Query::LarguraTexto first and throws TextoLongo for the first too long.
void VinculaParametros(Query &q, const QList<ValorParametro> &valores);

// The value of column coluna of q's current row: a null QVariant for NULL,
// else a QString, int, QDate or Money, as tipo (the member's kind) says.
QVariant LeCampo(const Query &q, const QString &coluna, QMetaType tipo);

template <class R>
using MembroDe = std::variant<std::monostate, QString R::*, int R::*, std::optional<int> R::*,
                              std::optional<QDate> R::*, std::optional<Money> R::*>;

template <class R>
struct ColunaDe : DescricaoColuna {
    MembroDe<R> membro;   // monostate: no member, the column always goes as NULL

    // The member as a QVariant: null for an empty optional or no member.
    QVariant Valor(const R &r) const
    {
        return std::visit(
            [&r](auto m) -> QVariant {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, std::monostate>) {
                    return {};
                } else {
                    const auto &v = r.*m;
                    if constexpr (requires { v.has_value(); })
                        return v ? QVariant::fromValue(*v) : QVariant();
                    else
                        return QVariant::fromValue(v);
                }
            },
            membro);
    }
    // Sets the member from a QVariant; null empties it (0 for a plain int).
    void Define(R &r, const QVariant &v) const
    {
        std::visit(
            [&r, &v](auto m) {
                using M = decltype(m);
                if constexpr (!std::is_same_v<M, std::monostate>) {
                    auto &alvo = r.*m;
                    using T = std::remove_cvref_t<decltype(alvo)>;
                    if constexpr (requires { alvo.has_value(); }) {
                        if (v.isNull())
                            alvo.reset();
                        else
                            alvo = v.value<typename T::value_type>();
                    } else {
                        alvo = v.isNull() ? T{} : v.value<T>();
                    }
                }
            },
            membro);
    }
    // The member's kind, for reading the column (none: no member).
    QMetaType Tipo() const
    {
        return std::visit(
            [](auto m) -> QMetaType {
                using M = decltype(m);
                if constexpr (std::is_same_v<M, std::monostate>) {
                    return {};
                } else {
                    using T = std::remove_cvref_t<decltype(std::declval<R &>().*m)>;
                    if constexpr (requires(T t) { t.has_value(); })
                        return QMetaType::fromType<typename T::value_type>();
                    else
                        return QMetaType::fromType<T>();
                }
            },
            membro);
    }

    ColunaDe &NaAlteracao(const QString &nome) { parametroAlteracao = nome; return *this; }
    ColunaDe &SoNaInclusao() { foraDaAlteracao = true; return *this; }
    ColunaDe &VazioComoTexto() { vazioComoTexto = true; return *this; }
    ColunaDe &NuloSeVazioNaAlteracao() { nuloSeVazioNaAlteracao = true; return *this; }
};

template <class R, class M>
ColunaDe<R> Col(const char *coluna, const char *parametro, M R::*membro)
{
    ColunaDe<R> c;
    c.coluna = QString::fromLatin1(coluna);
    c.parametro = QString::fromLatin1(parametro);
    c.membro = membro;
    return c;
}

// A column no one fills: the statements send NULL for it.
template <class R>
ColunaDe<R> SemValor(const char *coluna, const char *parametro)
{
    ColunaDe<R> c;
    c.coluna = QString::fromLatin1(coluna);
    c.parametro = QString::fromLatin1(parametro);
    return c;
}

template <class R>
class TabelaColunas {
public:
    TabelaColunas(std::initializer_list<ColunaDe<R>> colunas) : colunas_(colunas) {}

    const QList<ColunaDe<R>> &Colunas() const { return colunas_; }

    const ColunaDe<R> *PorColuna(const QString &coluna) const
    {
        for (const ColunaDe<R> &c : colunas_)
            if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }
    // The entry of a member; a member the table lacks is a programming error.
    template <class M>
    const ColunaDe<R> &operator[](M R::*membro) const
    {
        const MembroDe<R> procurado = membro;
        for (const ColunaDe<R> &c : colunas_)
            if (c.membro == procurado)
                return c;
        throw std::logic_error("membro sem coluna na tabela");
    }

    // The current row of q as a value; NULL leaves a member empty.
    R Le(const Query &q) const
    {
        R r{};
        for (const ColunaDe<R> &c : colunas_)
            if (c.Tipo().isValid())
                c.Define(r, LeCampo(q, c.coluna, c.Tipo()));
        return r;
    }

    // Sets every parameter the statement of op carries. Throws TextoLongo
    // before q has any value of r.
    void Vincula(Query &q, const R &r, Operacao op) const
    {
        QList<ValorParametro> valores;
        for (const ColunaDe<R> &c : colunas_) {
            const QString nome = c.ParametroDe(op);
            if (!nome.isEmpty())
                valores.append({c.coluna, nome, c.ParaGravar(c.Valor(r), op)});
        }
        VinculaParametros(q, valores);
    }

private:
    QList<ColunaDe<R>> colunas_;
};
