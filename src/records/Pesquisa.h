#pragma once
// The searches that build a statement from what the clerk typed: the death
// search, the letters search, the letter lookup and the deaths report.
//
// A DescricaoPesquisa says what is read (the criterion: column, parameter names, the
// kind of value), how (a match mode for a text, a range for numbers and
// dates) and with what (the values the boxes hold, the boxes' labels).
// MontaPesquisa turns it into the statement's lines and its parameters with
// typed values, or into the refusal the clerk must mend, naming the box.
// Nothing here knows a window or opens a database: the window reads its
// boxes into a DescricaoPesquisa and maps a refusal to its box; Aplica puts the
// statement into a Query.
//
//   DescricaoPesquisa p;
//   p.selecao = {QStringLiteral("SELECT * FROM obitos ")};
//   p.criterio = {.modo = ModoPesquisa::Texto, .coluna = QStringLiteral("obi_nome"),
//                 .parametro = QStringLiteral("p_nome"), .largura = 60};
//   p.texto = QStringLiteral("MARIA");
//   const MontagemPesquisa m = MontaPesquisa(p);
//   if (!m.recusa)
//       Aplica(m.comando, q);
//
// The statements are the ones the forms always sent, byte for byte: the
// tests read them and the benchmarks rely on their plans.

#include "data/FiltroLike.h"
#include "records/Digitado.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Query;

enum class ModoPesquisa {
    Todos,     // no condition: every row, in the criterion's order
    Texto,     // the column LIKE the text, by its Combinacao
    Numeros,   // the column between two integers, both included
    Datas,     // the column between two dates, both included
};

// What a choice of criterion reads; each form holds one per choice.
struct CriterioPesquisa {
    ModoPesquisa modo = ModoPesquisa::Todos;
    QString coluna{};           // the condition's column; the order's unless DescricaoPesquisa::ordem
    QString parametro{};        // the LIKE's, or the range's first end
    QString parametroFinal{};   // the range's last end
    // Texto: the column's width. The pattern goes as a parameter of the
    // column's own type, so the server would refuse a longer one with a
    // truncation error; 0: not checked here.
    int largura = 0;
    // Numeros: the range is checked as the letters form checks it (both
    // ends or neither, the first not above the last), its refusals naming
    // it ("É necessário informar o <nome> Inicial"). Otherwise a range with
    // one end missing reads every row.
    bool faixaConferida = false;
    QString nome{};
    // A range keeps its own column's order whatever DescricaoPesquisa::ordem says
    // (the letters' grave-number range, whichever title was clicked).
    bool faixaNaPropriaOrdem = false;
};

struct DescricaoPesquisa {
    QStringList selecao;        // the lines before the condition
    CriterioPesquisa criterio;
    Combinacao combinacao = Combinacao::IniciadoCom;
    QString texto;              // Texto: what the box holds; empty reads every row
    QString inicial, final;     // Numeros: what the two boxes hold
    DataDigitada dataInicial, dataFinal;   // Datas
    QString ordem;              // the ORDER BY's column when not the criterion's own
    // The deaths report writes its statement in lower case and its range
    // with BETWEEN, as it always has; the engine plans both alike.
    bool minusculas = false;
    // The labels of the boxes, as a refusal names them.
    QString rotuloInicial, rotuloFinal;
};

// The box a refusal is about: the text or first box, or the second one.
enum class CaixaPesquisa { Inicial, Final };

struct RecusaPesquisa {
    enum class Motivo {
        TextoLongo,       // the pattern, wildcards included, past the column's width
        NumeroInvalido,   // no 32-bit integer
        DataInvalida,     // no date that exists
        SemInicial,       // a checked range: the last end alone
        SemFinal,         // a checked range: the first end alone
        InicialMaior,     // a checked range: the first end above the last
    };
    Motivo motivo;
    CaixaPesquisa caixa;
    QString mensagem;

    // What the box holds cannot be used (shown under "Atenção", as the
    // field table's refusals are); otherwise it is a checked range's rule.
    bool DoConteudo() const
    {
        return motivo == Motivo::TextoLongo || motivo == Motivo::NumeroInvalido
               || motivo == Motivo::DataInvalida;
    }
};

// A parameter by name with its typed value: a QString, an int or a QDate.
struct ParametroPesquisa {
    QString nome;
    QVariant valor;
    bool operator==(const ParametroPesquisa &) const = default;
};

struct ComandoPesquisa {
    QStringList linhas;
    QList<ParametroPesquisa> parametros;
};

struct MontagemPesquisa {
    ComandoPesquisa comando;              // empty when refused
    std::optional<RecusaPesquisa> recusa;
};

MontagemPesquisa MontaPesquisa(const DescricaoPesquisa &p);

// Adds the lines to q (after what it holds) and binds each parameter by name.
void Aplica(const ComandoPesquisa &c, Query &q);
