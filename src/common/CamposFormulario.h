#pragma once
// The field table of a record form, window side: one entry per box, naming
// the column of the record's table (records/) that the box shows and the
// rule that converts between the two. From the table alone a form installs
// the input conventions of its boxes, shows a record value or a row
// (CarregaCampos), empties the boxes (LimpaCampos) and reads what they hold
// back into a record value for the service to store.
//
//   const auto &k = ColunasObito();
//   const CamposFormulario campos{
//       Inteiro(edt_Codigo, k[&Obito::codigo]).NaoLimpa(),
//       Texto(edt_Nome, k[&Obito::nome]).Maiusculas(),
//       Lista(cbbox_EstadoCivil, k[&Obito::estadoCivil], {"S", "C", "D", "V", "O"}),
//       Memo(Memo1, k[&Obito::obs]),
//   };
//   campos.Carrega(obito, k);
//   Obito o; campos.Preenche(o, k);
//
// The column's names and NULL rules come from the record's column table;
// an entry may also name them itself (column, parameter), as a table over a
// statement of its own does.
//
// Qt's QDataWidgetMapper maps a model row to widgets, but it writes back
// through the model; the forms write through their services, with two
// namings of one column and NULL rules per operation, and must empty their
// controls with no row at all. So the table is ours; it reaches each control
// through a checked cast of the kind its rule needs.

#include "records/Colunas.h"
#include "records/Resultado.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

class Param;
class Query;
class QTabWidget;
class QLineEdit;
class QWidget;

enum class Regra {
    Texto,     // an edit's text; NULL when empty
    Inteiro,   // an edit's decimal digits as a 32-bit integer; NULL when empty
    Data,      // a date box; NULL when blank
    Lista,     // a drop-down's item (its text, or its code); NULL when none
    Digitos,   // what a masked edit delivers; NULL when nothing
    Memo,      // a memo's whole text; the empty text when empty
    Dinheiro,  // a currency box's amount; NULL when it shows nothing
    Nulo,      // no control feeds the column: always NULL
    Programa,  // a value the program supplies (the working year, say)
};

// A Brazilian taxpayer number a Digitos box holds: checked before any save.
enum class Documento { Nenhum, Cpf, Cnpj };

// The column's names and NULL rules (coluna, parametro, vazioComoTexto...)
// are the record's (records/Colunas.h).
struct Campo : DescricaoColuna {
    QWidget *controle = nullptr;
    Regra regra = Regra::Texto;
    bool maiusculas = false;
    bool qualquerCaractere = false;  // an integer box that takes any key
    bool naoLimpa = false;           // LimpaCampos leaves it (the record's key)
    bool mantemSemItem = false;      // Lista: a value no item shows leaves the box as it was
    Documento documento = Documento::Nenhum;  // Digitos: checked with ValidaCPF or ValidaCNPJ
    QString mascara;                 // Digitos: the pattern of common/Mascara.h
    QStringList codigos;             // Lista: stored code of each item, in order
    QColor corNormal;                // focus highlight: colour on leaving
    std::function<void(Param &)> valor;  // Programa: sets the parameter

    // Fluent modifiers for the table's one-line entries.
    Campo &Maiusculas() { maiusculas = true; return *this; }
    Campo &QualquerCaractere() { qualquerCaractere = true; return *this; }
    Campo &NaoLimpa() { naoLimpa = true; return *this; }
    Campo &VazioComoTexto() { vazioComoTexto = true; return *this; }
    Campo &NaAlteracao(const QString &nome) { parametroAlteracao = nome; return *this; }
    Campo &SoNaInclusao() { foraDaAlteracao = true; return *this; }
    Campo &NuloSeVazioNaAlteracao() { nuloSeVazioNaAlteracao = true; return *this; }
    Campo &MantemSemItem() { mantemSemItem = true; return *this; }
    Campo &CorAoSair(const QColor &cor) { corNormal = cor; return *this; }
    Campo &Cpf() { documento = Documento::Cpf; return *this; }
    Campo &Cnpj() { documento = Documento::Cnpj; return *this; }
};

Campo Texto(QWidget *controle, const QString &coluna, const QString &parametro);
Campo Inteiro(QWidget *controle, const QString &coluna, const QString &parametro);
Campo Data(QWidget *controle, const QString &coluna, const QString &parametro);
// Without codes the item's text is stored; with them, codigos[i] for item i.
Campo Lista(QWidget *controle, const QString &coluna, const QString &parametro,
            const QStringList &codigos = {});
Campo Digitos(QWidget *controle, const QString &coluna, const QString &parametro,
              const QString &mascara);
Campo Memo(QWidget *controle, const QString &coluna, const QString &parametro);
Campo Dinheiro(QWidget *controle, const QString &coluna, const QString &parametro);
Campo Nulo(const QString &coluna, const QString &parametro);
Campo Programa(const QString &coluna, const QString &parametro,
               std::function<void(Param &)> valor);
// The same kinds of box over a column of a record's table.
Campo Texto(QWidget *controle, const DescricaoColuna &coluna);
Campo Inteiro(QWidget *controle, const DescricaoColuna &coluna);
Campo Data(QWidget *controle, const DescricaoColuna &coluna);
Campo Lista(QWidget *controle, const DescricaoColuna &coluna, const QStringList &codigos = {});
Campo Digitos(QWidget *controle, const DescricaoColuna &coluna, const QString &mascara);
Campo Memo(QWidget *controle, const DescricaoColuna &coluna);
Campo Dinheiro(QWidget *controle, const DescricaoColuna &coluna);

// A box whose text is no value of its kind, met while binding: the clerk's
// to mend, so it names the box by its label rather than failing the save.
class CampoInvalido : public std::runtime_error {
public:
    CampoInvalido(QWidget *controle, const QString &mensagem, const QString &titulo = QString());
    QWidget *controle;
    QString titulo;   // of the message box; "Atenção" when none is given
};

// A number box whose text is no 32-bit integer.
class NumeroInvalido : public CampoInvalido {
public:
    explicit NumeroInvalido(QWidget *controle);
    explicit NumeroInvalido(const Campo &c) : NumeroInvalido(c.controle) {}
};

// A date box that is neither blank nor a date that exists: 31/02/2026,
// 00/00/0000, or a date typed only in part. Stored as NULL it would lose
// what the clerk typed without a word.
class DataInvalida : public CampoInvalido {
public:
    explicit DataInvalida(QWidget *controle);
};

// A CPF or CNPJ box whose number fails its check digits. The CPF's message
// is the one its box gives on leaving ("CPF inválido!", title "CPF
// incorreto"); a save must not depend on whether the box was left.
class DocumentoInvalido : public CampoInvalido {
public:
    explicit DocumentoInvalido(const Campo &c);
};

// A text longer than its column holds (a register made before the column
// was widened), naming the box rather than leaving it to the server's
// truncation error.
CampoInvalido TextoLongoNaCaixa(QWidget *controle, qsizetype tamanho, int largura);

class CaixaData;
// The box's date; an invalid QDate when it is blank. Throws DataInvalida
// when it is neither.
QDate DataConferida(CaixaData *caixa);

class CamposFormulario {
public:
    CamposFormulario() = default;
    CamposFormulario(std::initializer_list<Campo> campos) : campos_(campos) {}

    const QList<Campo> &Campos() const { return campos_; }
    const Campo *PorColuna(const QString &coluna) const;
    const Campo *PorControle(const QWidget *controle) const;

    // Focus highlight and Enter advances on every control (a memo keeps
    // Enter for its new line); upper case, digits only and masks as the
    // entries say.
    void InstalaConvencoes() const;

    // The current row of q into the controls; NULL shows as empty.
    void Carrega(const Query &q) const;
    // A record value into the controls: each box shows its column's member.
    template <class R>
    void Carrega(const R &r, const TabelaColunas<R> &colunas) const
    {
        Carrega([&](const Campo &c) {
            const ColunaDe<R> *col = colunas.PorColuna(c.coluna);
            return col ? col->Valor(r) : QVariant();
        });
    }
    // What the boxes hold into the members of r they show (the boxes must
    // convert: ConfereValores first).
    template <class R>
    void Preenche(R &r, const TabelaColunas<R> &colunas) const
    {
        for (const Campo &c : campos_)
            if (c.controle)
                if (const ColunaDe<R> *col = colunas.PorColuna(c.coluna))
                    col->Define(r, Valor(c));
    }
    void Limpa() const;
    // Sets every parameter the statement of op carries. Throws NumeroInvalido,
    // DataInvalida or DocumentoInvalido for a box that does not convert or
    // check, and a CampoInvalido for a text longer than the place the
    // statement has for it (see Query::LarguraTexto), before q has any value
    // of it.
    void Vincula(Query &q, Operacao op) const;
    // Throws what Vincula would for the first box (in table order) that does
    // not convert, or whose CPF or CNPJ fails its check (DocumentoInvalido);
    // the forms call it before asking to confirm a save.
    void ConfereValores() const;

    // What the clerk sees in every control, noted by Carrega and Limpa (and
    // by Marca, for a form that sets a control itself), so that closing can
    // tell whether anything was typed since and not saved.
    void Marca() const;
    bool Alterado() const;

    // What a control holds, as the statement would receive it: a null
    // QVariant for NULL (tests and printouts).
    static QVariant Valor(const Campo &c, Operacao op = Operacao::Inclusao);

private:
    // The one loading loop: each control shows what valor gives for it (a
    // null QVariant shows as empty).
    void Carrega(const std::function<QVariant(const Campo &)> &valor) const;
    QStringList Conteudo() const;

    QList<Campo> campos_;
    mutable QStringList marcado_;
};

// Closing a record form with typing not saved (a new record with a box
// filled, or a shown record with a box changed) asks first, with Não as the
// default; true when nothing was typed or the clerk chose to close.
bool PodeFecharSemGravar(const CamposFormulario &campos);

// The label text of a control, without the mnemonic ampersand: the label
// named "Lbl" + its name, else a label whose buddy it is; its name when it
// has neither.
QString RotuloDe(const QWidget *controle);

// Brings a control into view (the tabs that hold it) and gives it the focus.
void MostraEFoca(QWidget *controle);

// Shows a page of a tab control. When the focus was on the page that goes,
// the tab control takes it rather than the shown page's last focused
// control, which would be "entered" by no one's choice (a box that looks a
// record up when entered); the form then puts the focus where it means to.
void MostraAba(QTabWidget *abas, QWidget *pagina);

// Shows what the box holds wrong ("O valor do campo <rótulo> não é um
// número válido.", "... não é uma data válida.", title "Atenção"; a CPF
// with its own message and title) and puts the focus on the box. The
// handler guard calls it for a CampoInvalido.
void AvisaCampoInvalido(const CampoInvalido &e);

// Tells the clerk what a save or delete came to, through the one message
// routine: the success note given (none when empty), the refusal of a
// number on file, "no longer exists", each death record that cites a
// letter. A text too long is thrown as the CampoInvalido of its box, and a
// refusal the record has no words for as the server's own error: the
// handler guard tells them, as it tells any failure. True when stored.
bool AvisaResultado(const Resultado &r, const CamposFormulario &campos, const QString &sucesso = {});

// Alterar and Excluir act on the record shown, never on another key typed
// over it: true when the key box holds codigoAtual; otherwise shows aviso
// (title "Atenção", error icon) and returns false.
bool ChaveDoRegistroExibido(const QLineEdit *caixa, int codigoAtual, const QString &aviso);
