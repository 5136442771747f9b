#pragma once
// The input conventions every window shares, each installed on a control in
// one line after setupUi, for example
//
//   InstalaRealce(edt_Nome);
//   InstalaEnterAvanca(edt_Nome);
//   InstalaSoDigitos(edt_Numero);
//
// The helper behind each one is a child of the control (or of the form), so
// it lives exactly as long as what it serves.

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

// Focus highlight: background clInfoBk while the control has the focus. On
// leaving, the background it had when this was installed (its design colour),
// or corNormal when one is given. Switching to another window or opening a
// drop-down is not leaving: the highlight stays, as the field keeps its place.
void InstalaRealce(QWidget *controle, const QColor &corNormal = QColor());

// The field's background (a read-only box in clBtnFace, a greyed criterion).
void PintaFundo(QWidget *controle, const QColor &cor);
// The control's own font, bold or not (a group's caption bold, what it
// holds not).
void DefineNegrito(QWidget *controle, bool negrito);

// Enter advances: Enter moves the focus to the next control in tab order
// (after the last it goes on with the first) and the control never sees it.
void InstalaEnterAvanca(QWidget *controle);

// The same for every control of a form at once.
void InstalaEnterAvancaFormulario(QWidget *formulario);

// Enter on a focused button, in every window of the program: a push button
// is pressed (as Space presses it), a radio button or check box moves the
// focus on as a field does. Installed once for the application by the
// conventions above and by the application keyboard hook; calling it again
// does nothing.
void InstalaEnterNosBotoes();

// Digits only: the keys that type a character type only Backspace and 0-9.
// Blanks, signs and separators are dropped; keys that type nothing (arrows,
// Delete, Tab, Enter, Esc) keep their meaning, and so do Ctrl+A, Ctrl+C,
// Ctrl+X, Ctrl+Z and the paste keys (Ctrl+V, Shift+Insert). A paste by key
// goes in only when it is digits that fit the box (its length limit, or the
// free places of its mask, whose punctuation it may carry); otherwise it is
// refused whole. Other control characters are dropped. The context menu
// still pastes anything; the save refuses what is no number. The filter it
// returns can be taken off and put back (removeEventFilter,
// installEventFilter) for a field that takes digits only at times.
QObject *InstalaSoDigitos(QWidget *controle);

// A number box of an INTEGER column: at most 10 characters, and digits worth
// more than 2147483647 are refused as they are typed or pasted (the box
// keeps what it had). Text as InstalaTextoWin1252.
void InstalaLimiteInteiro(QLineEdit *edit);

// A masked box (or the date box) takes typing at once however it got the
// focus: entering it, or clicking in it, with the cursor past the first
// empty place after what was typed (where setText, a focus the program
// gives or a click past the text leave it, and where a mask takes nothing)
// puts the cursor on that place, or on the first place of a full box.
void InstalaCursorDigitavel(QLineEdit *edit);

// Text the database can store, for every free-text field: a character that
// WIN1252 does not hold is refused as it is typed or pasted, and the field
// keeps what it had.
void InstalaTextoWin1252(QLineEdit *edit);
// The same for a memo: what the code page cannot hold is taken out as it
// comes in, typed or pasted; the rest stays where it went.
void InstalaMemoWin1252(QPlainTextEdit *memo);

// Upper-case field: letters become upper case as they go in, where WIN1252
// holds the capital (µ stays µ); text as InstalaTextoWin1252.
void InstalaMaiusculas(QLineEdit *edit);

// A memo that holds at most maximo characters: typing past it types
// nothing and a paste is cut there, as an edit's length limit does.
void InstalaLimiteMemo(QPlainTextEdit *memo, int maximo);

// Masked field with one of the patterns of common/Mascara.h (kMascaraCEP,
// kMascaraCNPJ, kMascaraFone, kMascaraCPF); digits only as InstalaSoDigitos
// (paste included) and InstalaCursorDigitavel.
void InstalaMascara(QLineEdit *edit, const QString &padrao);
// The value stored from a masked field (see ValorMascara); the plain text for
// an edit without a mask.
QString ValorMascarado(const QLineEdit *edit);
// Shows a stored value (digits without punctuation) through the field's mask.
void DefineValorMascarado(QLineEdit *edit, const QString &valor);

// Exit check: leaving the control (the focus going to another control of
// its window, not to a drop-down, a menu or another window) while `valido`
// says no keeps the focus there, and `avisa` then tells why (once the focus
// change is over); the control that was about to get the focus never gets
// it, nor the click that would have moved it.
void InstalaVerificaSaida(QWidget *controle, std::function<bool()> valido,
                          std::function<void()> avisa);

// CPF field check: leaving the field with a value that is not empty and that
// ValidaCPF rejects shows "CPF inválido!" and keeps the focus in the field;
// the control that was about to get the focus never gets it.
void InstalaVerificaCPF(QLineEdit *edit);

// Moves the focus from controle as Tab (adiante) or Shift+Tab would: tab
// stops only, wrapping round the window. False when nothing could take it.
bool MoveFoco(QWidget *controle, bool adiante);

// Link label: hand cursor, clBlue (or corPassagem) under the pointer, its
// design colour (or corNormal) again when the pointer leaves; a left click
// (press and release on the label) emits clicado() once. Other buttons do
// nothing.
//   connect(InstalaRotuloLink(LblOpcoes), &RotuloLink::clicado,
//           this, Guarda(this, &TfrmLogin::LblOpcoesClick));
class RotuloLink : public QObject {
    Q_OBJECT
public:
    RotuloLink(QLabel *rotulo, const QColor &corNormal, const QColor &corPassagem);

signals:
    void clicado();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void Pinta(const QColor &cor);

    QLabel *rotulo_;
    QColor corNormal_;
    QColor corPassagem_;
    bool pressionado_ = false;
};
RotuloLink *InstalaRotuloLink(QLabel *rotulo, const QColor &corNormal = QColor(),
                              const QColor &corPassagem = QColor());

// Sees every key press aimed at a control of one window before the control
// does, once per key (what a form's key preview gives). Subclasses decide in
// Tecla() and return true to keep the key from the control.
class PreviaTeclado : public QObject {
    Q_OBJECT
public:
    explicit PreviaTeclado(QWidget *formulario);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    virtual bool Tecla(QWidget *controle, QKeyEvent *e) = 0;

private:
    QWidget *formulario_;
};

// Insert starts a new record: Insert (without Shift or Ctrl, which make it
// paste and copy) anywhere in the form emits novoRegistro(); the key still
// reaches its control.
//   connect(InstalaInsertNovoRegistro(this), &TeclaInsert::novoRegistro,
//           this, Guarda(this, &TfrmCadObitos::btn_NovoClick));
class TeclaInsert : public PreviaTeclado {
    Q_OBJECT
public:
    using PreviaTeclado::PreviaTeclado;

signals:
    void novoRegistro();

protected:
    bool Tecla(QWidget *controle, QKeyEvent *e) override;
};
TeclaInsert *InstalaInsertNovoRegistro(QWidget *formulario);

// Runs acao each time the clerk moves the focus into the control, however
// (Tab, Shift+Tab, Enter, a click, a shortcut). Coming back from a drop-down,
// a message box or another window is not entering, and neither is a focus
// the program places itself (setFocus, a tab page handing its focus on).
// With tambemPeloPrograma, focus the program puts there counts too (for an
// action that only shows something, such as a hint).
void InstalaAoEntrar(QWidget *controle, std::function<void()> acao, bool tambemPeloPrograma = false);

// Whenever the dialog closes (Esc, its close box, the application's Esc,
// close()), aoFechar runs once before it goes: a record form closes its
// queries there. Esc goes through close() rather than straight to reject(),
// so every way out passes the same place.
// With podeFechar, a close it answers false to is refused and the window
// stays (a form asking about typing not saved).
void InstalaAoFechar(QDialog *janela, std::function<void()> aoFechar,
                     std::function<bool()> podeFechar = {});

// A group of radio buttons each with the handler of its choice: the handler
// runs, guarded, whenever its button becomes the chosen one (a click, the
// arrow keys, or the program choosing it).
//   LigaEscolhas({{RBNome, [this] { RBNomeClick(); }}, ...});
void LigaEscolhas(const QList<std::pair<QRadioButton *, std::function<void()>>> &escolhas);
