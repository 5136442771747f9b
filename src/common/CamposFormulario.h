#pragma once
// The field table of a record form: one entry per column, naming the control
// that shows it, the statement parameter that carries it and the rule that
// converts between the two. From the table alone a form installs the input
// conventions of its fields, loads a row (CarregaCampos), empties the
// controls (LimpaCampos) and binds the parameters of its INSERT and UPDATE.
//
//   const CamposFormulario campos{
//       Inteiro(edt_Codigo, "obi_codigo", "p_codigo").NaoLimpa(),
//       Texto(edt_Nome, "obi_nome", "p_nome").Maiusculas(),
//       Lista(cbbox_EstadoCivil, "obi_est_civ", "p_est_civ", {"S", "C", "D", "V", "O"}),
//       Texto(edt_Endereco, "obi_enderecodecl", "p_enderecodecl").Maiusculas().NaAlteracao("p2"),
//       Memo(Memo1, "obi_obs", "p_obs").NuloSeVazioNaAlteracao(),
//       Nulo("obi_livro", "p_livro"),
//   };
//   campos.Carrega(qObitos1);
//   campos.Vincula(IBQryObitos, Operacao::Alteracao);
//
// Qt's QDataWidgetMapper maps a model row to widgets, but it writes back
// through the model; the forms write through their own statements, with two
// namings of one column and NULL rules per operation, and must empty their
// controls with no row at all. So the table is ours; it reaches each control
// through a checked cast of the kind its rule needs.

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

// The two statements a table binds. Their parameter names may differ for
// one column, and so may the NULL rule of a memo.
enum class Operacao { Inclusao, Alteracao };

struct Campo {
    QWidget *controle = nullptr;
    QString coluna;
    QString parametro;             // its name in the insert
    Regra regra = Regra::Texto;
    QString parametroAlteracao;    // its name in the update, when another
    bool foraDaAlteracao = false;  // the update does not carry it at all
    bool maiusculas = false;
    bool qualquerCaractere = false;  // an integer box that takes any key
    bool naoLimpa = false;           // LimpaCampos leaves it (the record's key)
    bool vazioComoTexto = false;     // an empty box sends "", not NULL
    bool nuloSeVazioNaAlteracao = false;
    bool mantemSemItem = false;      // Lista: a value no item shows leaves the box as it was
    Documento documento = Documento::Nenhum;  // Digitos: checked with ValidaCPF or ValidaCNPJ
    QString mascara;                 // Digitos: the pattern of common/Mascara.h
    QStringList codigos;             // Lista: stored code of each item, in order
    QColor corNormal;                // focus highlight: colour on leaving
    std::function<void(Param &)> valor;  // Programa: sets the parameter

    QString ParametroDe(Operacao op) const;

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

// Told when an UPDATE changed no row: another desk deleted the record after
// it was shown, so no success may be claimed.
inline const QString kRegistroNaoExisteMais = QStringLiteral(
    "O registro não existe mais no banco de dados. Ele pode ter sido excluído em outra estação.");

// Alterar and Excluir act on the record shown, never on another key typed
// over it: true when the key box holds codigoAtual; otherwise shows aviso
// (title "Atenção", error icon) and returns false.
bool ChaveDoRegistroExibido(const QLineEdit *caixa, int codigoAtual, const QString &aviso);
