#include "common/Convencoes.h"

#include "common/Cores.h"
#include "common/Guarda.h"
#include "base/Mascara.h"
#include "common/Mensagem.h"
#include "base/U_Funcoes.h"
#include "base/Win1252.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace {
// The pattern the field shows now, and the one it was installed with (they
// differ while a telephone box holds a mobile number).
const char *const kPropriedadeMascara = "kiroPadraoMascara";
const char *const kPropriedadeMascaraInstalada = "kiroPadraoInstalado";

// Focus that goes to a drop-down, a menu or another window comes back to the
// same control: the control was not left.
bool SaidaDeVerdade(const QFocusEvent *e)
{
    switch (e->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

bool EhEnter(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

class Realce : public QObject {
public:
    Realce(QWidget *controle, const QColor &corNormal)
        : QObject(controle), controle_(controle),
          corNormal_(corNormal.isValid() ? corNormal : controle->palette().color(QPalette::Base)),
          botaoNormal_(controle->palette().color(QPalette::Button))
    {
        controle->installEventFilter(this);
        // The focus can move on while the window is not active (a handler
        // sets it while its message box still holds the activation): this
        // control then sees no exit, only the other one's entry.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
            if (agora && agora != controle_ && agora->window() == controle_->window())
                Apaga();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn) {
            realcado_ = true;
            Pinta(clInfoBk, clInfoBk);
        } else if (e->type() == QEvent::FocusOut) {
            // A refused exit has already brought the focus back (CPF check):
            // the control keeps its highlight.
            if (SaidaDeVerdade(static_cast<QFocusEvent *>(e)) && !controle_->hasFocus())
                Apaga();
        }
        return false;
    }

private:
    void Apaga()
    {
        if (!realcado_)
            return;
        realcado_ = false;
        Pinta(corNormal_, botaoNormal_);
    }

    void Pinta(const QColor &cor, const QColor &botao)
    {
        QPalette p = controle_->palette();
        p.setColor(QPalette::Base, cor);
        // A closed drop-down list is drawn as a button.
        if (qobject_cast<QComboBox *>(controle_))
            p.setColor(QPalette::Button, botao);
        controle_->setPalette(p);
    }

    QWidget *controle_;
    QColor corNormal_;
    QColor botaoNormal_;
    bool realcado_ = false;
};

class EnterAvanca : public QObject {
public:
    explicit EnterAvanca(QWidget *controle) : QObject(controle)
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !EhEnter(static_cast<QKeyEvent *>(e)))
            return false;
        MoveFoco(static_cast<QWidget *>(obj), true);
        return true;
    }
};

class EnterAvancaFormulario : public PreviaTeclado {
public:
    using PreviaTeclado::PreviaTeclado;

protected:
    bool Tecla(QWidget *controle, QKeyEvent *e) override
    {
        if (!EhEnter(e) || qobject_cast<QPushButton *>(controle))
            return false;
        MoveFoco(controle, true);
        return true;
    }
};

// Enter on a focused button: a push button is pressed, as Space presses it
// (the record forms' buttons are not auto-default, so Qt's own Enter does
// nothing there); a radio button or a check box is a choice among the
// fields, and Enter moves on from it as from a field. One filter for the
// whole program, ahead of the windows' own.
class EnterNosBotoes : public QObject {
public:
    EnterNosBotoes() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !EhEnter(static_cast<QKeyEvent *>(e))
            || QApplication::activePopupWidget())
            return false;
        auto *botao = qobject_cast<QAbstractButton *>(obj);
        if (!botao || botao != QApplication::focusWidget())
            return false;
        if (qobject_cast<QRadioButton *>(botao) || qobject_cast<QCheckBox *>(botao))
            MoveFoco(botao, true);
        else
            botao->click();
        return true;
    }
};

// The places of a line edit's input mask: for each character the edit
// shows, whether it is a place to type into (else punctuation shown in
// place), and the character an empty place shows.
struct MapaMascara {
    QList<bool> lugar;
    QChar vazio = u' ';
};

MapaMascara LugaresDe(const QLineEdit *edit)
{
    MapaMascara r;
    QString mascara = edit->inputMask();
    const qsizetype separador = mascara.lastIndexOf(u';');
    if (separador >= 0 && separador + 1 < mascara.size()) {
        r.vazio = mascara.at(separador + 1);
        mascara.truncate(separador);
    }
    static const QString kLugares = QStringLiteral("AaNnXx90DdHhBb#");
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        if (c == u'<' || c == u'>' || c == u'!')
            continue;  // case switches take no place
        if (c == u'\\' && i + 1 < mascara.size()) {
            ++i;
            r.lugar.append(false);
            continue;
        }
        r.lugar.append(kLugares.contains(c));
    }
    return r;
}

// Where typing goes in at once: a cursor past the first empty place that
// follows what was typed (setText, a click past the text, a focus the
// program gives all leave it at the very end, where a mask takes nothing)
// goes back to that place; at the end of a full box, to its first place,
// so the digits typed go over the old ones as Tab would have them.
int PosicaoDigitavel(const MapaMascara &m, const QString &exibido, int cursor)
{
    const int n = int(std::min<qsizetype>(m.lugar.size(), exibido.size()));
    int ultimo = -1;
    for (int i = 0; i < n; ++i)
        if (m.lugar.at(i) && exibido.at(i) != m.vazio)
            ultimo = i;
    int fim = n;
    for (int i = ultimo + 1; i < n; ++i)
        if (m.lugar.at(i)) {
            fim = i;
            break;
        }
    if (cursor > fim)
        cursor = fim;
    if (cursor >= n)
        cursor = int(std::find(m.lugar.begin(), m.lugar.end(), true) - m.lugar.begin());
    return std::min(cursor, n);
}

class CursorDigitavel : public QObject {
public:
    explicit CursorDigitavel(QLineEdit *edit) : QObject(edit), edit_(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // On entering, however it came (Tab puts it on the first place
        // itself), and after a click has placed it; a drag that selected
        // text is left alone.
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease)
            && !edit_->hasSelectedText() && !edit_->inputMask().isEmpty()) {
            const int p = PosicaoDigitavel(LugaresDe(edit_), edit_->displayText(), edit_->cursorPosition());
            if (p != edit_->cursorPosition())
                edit_->setCursorPosition(p);
        }
        return false;
    }

private:
    QLineEdit *edit_;
};

// What a paste into a digits box takes: digits only (and, in a masked box,
// its own punctuation, as a copy from such a box brings), and no more of
// them than the box has room for from where they go in. Otherwise the paste
// is refused whole, rather than cut where Qt would cut it.
bool ColagemCabe(const QLineEdit *edit, const QString &colado)
{
    if (colado.isEmpty())
        return false;
    const int inicio = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (edit->inputMask().isEmpty()) {
        for (const QChar c : colado)
            if (!EhDigito(c))
                return false;
        const qsizetype depois = edit->text().size() - edit->selectedText().size() + colado.size();
        return depois <= edit->maxLength();
    }
    const MapaMascara m = LugaresDe(edit);
    const QString exibido = edit->displayText();
    QString pontuacao;
    for (qsizetype i = 0; i < m.lugar.size() && i < exibido.size(); ++i)
        if (!m.lugar.at(i))
            pontuacao += exibido.at(i);
    int digitos = 0;
    for (const QChar c : colado) {
        if (EhDigito(c))
            ++digitos;
        else if (!pontuacao.contains(c))
            return false;
    }
    const int livres = int(std::count(m.lugar.begin() + std::min<qsizetype>(inicio, m.lugar.size()),
                                      m.lugar.end(), true));
    return digitos > 0 && digitos <= livres;
}

// Also behind masked fields, which refuse what is not a digit; a
// punctuation key would otherwise jump to its place. The clipboard and undo
// keys keep their meaning in both.
class SoDigitos : public QObject {
public:
    SoDigitos(QWidget *controle, bool recusaControle)
        : QObject(controle), recusaControle_(recusaControle)
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        return e->type() == QEvent::KeyPress
               && Recusa(qobject_cast<QLineEdit *>(obj), static_cast<QKeyEvent *>(e));
    }

private:
    // Decides by the key, not only by the text Qt attaches to it: Ctrl+V
    // carries "v" or nothing depending on the platform, Delete carries DEL.
    bool Recusa(const QLineEdit *edit, const QKeyEvent *k) const
    {
        if (k->matches(QKeySequence::Paste))
            return edit && !ColagemCabe(edit, QGuiApplication::clipboard()->text());
        for (const auto chave : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                 QKeySequence::Undo, QKeySequence::Redo})
            if (k->matches(chave))
                return false;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            return false;
        case Qt::Key_Backspace:
            return recusaControle_ && (k->modifiers() & Qt::ControlModifier);
        default:
            break;
        }
        const Qt::KeyboardModifiers m = k->modifiers();
        if ((m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier)
            && k->key() >= Qt::Key_At && k->key() <= Qt::Key_Underscore)
            return recusaControle_;  // another control character: Ctrl+B, Ctrl+D and the like
        const QString t = k->text();
        if (t.isEmpty())
            return false;  // arrows, Home, F keys: they type nothing
        return !(t.size() == 1 && EhDigito(t[0]));
    }

    bool recusaControle_;
};

// Text the database can store: an edit that would bring in a character
// outside WIN1252 (typed, pasted, dropped) is refused whole and the field
// keeps what it had, so the server's "Cannot transliterate" never comes up.
class ValidadorWin1252 : public QValidator {
public:
    ValidadorWin1252(QObject *pai, bool maiusculas, bool inteiro = false)
        : QValidator(pai), maiusculas_(maiusculas), inteiro_(inteiro)
    {
    }

    State validate(QString &texto, int &) const override
    {
        if (!CabeEmWin1252(texto))
            return Invalid;
        if (inteiro_ && AlemDoInteiro(texto))
            return Invalid;
        // Character by character, so the length and the cursor stay put.
        if (maiusculas_)
            texto = MaiusculasWin1252(texto);
        return Acceptable;
    }

private:
    // Digits whose value an INTEGER column cannot hold. Text that is no
    // number at all (the context menu pastes anything) is the save's to
    // refuse, naming the box.
    static bool AlemDoInteiro(const QString &texto)
    {
        if (texto.isEmpty() || !std::all_of(texto.begin(), texto.end(), EhDigito))
            return false;
        qsizetype zeros = 0;
        while (zeros < texto.size() - 1 && texto.at(zeros) == u'0')
            ++zeros;
        const QStringView algarismos = QStringView(texto).mid(zeros);
        return algarismos.size() > 10 || algarismos.toLongLong() > std::numeric_limits<qint32>::max();
    }

    bool maiusculas_;
    bool inteiro_;
};

// Keeps the clicks that went with a refused exit from reaching the control
// under the pointer: the press that moved the focus, and its release.
class EngoleClique : public QObject {
public:
    explicit EngoleClique(QWidget *campo) : QObject(campo), campo_(campo)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return obj != campo_;
        case QEvent::MouseButtonRelease:
            if (obj == campo_)
                return false;
            deleteLater();
            qApp->removeEventFilter(this);
            return true;
        default:
            return false;
        }
    }

private:
    QWidget *campo_;
};

class VerificaSaida : public QObject {
public:
    VerificaSaida(QWidget *controle, std::function<bool()> valido, std::function<void()> avisa)
        : QObject(controle), controle_(controle), valido_(std::move(valido)), avisa_(std::move(avisa))
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::FocusOut)
            return false;
        const auto *f = static_cast<QFocusEvent *>(e);
        if (!SaidaDeVerdade(f) || controle_->hasFocus() || !controle_->isVisible()
            || !controle_->isEnabled() || valido_())
            return false;

        // Taking the focus back while it is being handed over means the
        // control it was going to gets no focus-in at all, so none of its
        // enter handlers run.
        controle_->setFocus(Qt::OtherFocusReason);
        if (f->reason() == Qt::MouseFocusReason)
            new EngoleClique(controle_);
        // The box waits until the focus change is over: a modal loop in the
        // middle of it would hand the focus round once more.
        QMetaObject::invokeMethod(this, avisa_, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *controle_;
    std::function<bool()> valido_;
    std::function<void()> avisa_;
};

// QWidget::focusNextPrevChild is protected; naming it through a subclass
// gives a member pointer that works on any widget. Called on the window, so
// a control that overrides it for itself (a text editor keeping Tab) does not
// stop the move.
struct AcessoFoco : QWidget {
    static bool Move(QWidget *janela, bool adiante)
    {
        return (janela->*(&AcessoFoco::focusNextPrevChild))(adiante);
    }
};
} // namespace

void InstalaRealce(QWidget *controle, const QColor &corNormal)
{
    InstalaEnterNosBotoes();
    new Realce(controle, corNormal);
}

void PintaFundo(QWidget *controle, const QColor &cor)
{
    QPalette p = controle->palette();
    p.setColor(QPalette::Base, cor);
    controle->setPalette(p);
}

void DefineNegrito(QWidget *controle, bool negrito)
{
    QFont f = controle->font();
    f.setBold(negrito);
    controle->setFont(f);
}

void InstalaEnterAvanca(QWidget *controle)
{
    InstalaEnterNosBotoes();
    new EnterAvanca(controle);
}

void InstalaEnterAvancaFormulario(QWidget *formulario)
{
    InstalaEnterNosBotoes();
    new EnterAvancaFormulario(formulario);
}

void InstalaEnterNosBotoes()
{
    static QPointer<QObject> instalado;
    if (!instalado && qApp)
        instalado = new EnterNosBotoes;
}

QObject *InstalaSoDigitos(QWidget *controle)
{
    return new SoDigitos(controle, true);
}

void InstalaMaiusculas(QLineEdit *edit)
{
    edit->setValidator(new ValidadorWin1252(edit, true));
}

void InstalaTextoWin1252(QLineEdit *edit)
{
    edit->setValidator(new ValidadorWin1252(edit, false));
}

void InstalaLimiteInteiro(QLineEdit *edit)
{
    edit->setMaxLength(std::min(edit->maxLength(), 10));
    edit->setValidator(new ValidadorWin1252(edit, false, true));
}

void InstalaCursorDigitavel(QLineEdit *edit)
{
    new CursorDigitavel(edit);
}

void InstalaMemoWin1252(QPlainTextEdit *memo)
{
    // A memo has no validator: what came in is looked at once it is there,
    // and any character the code page cannot hold is taken out again.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo] {
        const QString texto = memo->toPlainText();
        if (CabeEmWin1252(texto))
            return;
        QTextCursor cursor = memo->textCursor();
        int posicao = cursor.position();
        QString limpo;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (CabeEmWin1252(texto.at(i)) || texto.at(i) == QChar::LineFeed)
                limpo += texto.at(i);
            else if (i < cursor.position())
                --posicao;
        }
        const QSignalBlocker bloqueio(memo);
        memo->setPlainText(limpo);
        cursor = memo->textCursor();
        cursor.setPosition(std::min<int>(posicao, int(limpo.size())));
        memo->setTextCursor(cursor);
    });
}

void InstalaLimiteMemo(QPlainTextEdit *memo, int maximo)
{
    // What went past the limit is taken off again at the end of what went
    // in, once the document has finished the change, so the text around the
    // cursor stays as it was. Start and end of the last insertion; -1 when
    // the change inserted nothing.
    auto insercao = std::make_shared<std::pair<int, int>>(-1, -1);
    QTextDocument *doc = memo->document();
    QObject::connect(doc, &QTextDocument::contentsChange, memo,
                     [insercao](int posicao, int, int inseridos) {
                         *insercao = inseridos > 0 ? std::pair(posicao, posicao + inseridos) : std::pair(-1, -1);
                     });
    QObject::connect(doc, &QTextDocument::contentsChanged, memo, [doc, maximo, insercao] {
        const auto [inicio, fim] = std::exchange(*insercao, std::pair(-1, -1));
        const int excesso = doc->characterCount() - 1 - maximo;
        if (excesso <= 0 || fim < 0)
            return;
        QTextCursor c(doc);
        c.setPosition(std::max(inicio, fim - excesso));
        c.setPosition(fim, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
}

namespace {
// Index in padrao of digit place n (from 0); the pattern's end past the last.
qsizetype PosicaoDoLugar(const QString &padrao, int n)
{
    for (qsizetype i = 0; i < padrao.size(); ++i)
        if (padrao[i] == u'9' && n-- == 0)
            return i;
    return padrao.size();
}

const char *const kPropriedadeTrocando = "kiroTrocandoPadrao";

// Shows valor in padrao, the cursor before place `lugar` (its end for -1).
// Meanwhile the pattern is not settled again from the half-made text.
void MostraNoPadrao(QLineEdit *edit, const QString &padrao, const QString &valor, int lugar = -1)
{
    const bool fora = !edit->property(kPropriedadeTrocando).toBool();
    edit->setProperty(kPropriedadeTrocando, true);
    if (padrao != edit->property(kPropriedadeMascara).toString()) {
        edit->setProperty(kPropriedadeMascara, padrao);
        edit->setInputMask(MascaraQt(padrao));
    }
    edit->setText(ExibeMascara(padrao, valor));
    if (lugar >= 0)
        edit->setCursorPosition(int(PosicaoDoLugar(padrao, lugar)));
    if (fora)
        edit->setProperty(kPropriedadeTrocando, false);
}

// Shows the field's value in another pattern. The value is the same in
// both, place by place; the cursor stays before the same place, so that
// what is typed next goes where it would have gone.
void TrocaPadrao(QLineEdit *edit, const QString &novo)
{
    const QString atual = edit->property(kPropriedadeMascara).toString();
    if (novo == atual)
        return;
    MostraNoPadrao(edit, novo, ValorMascara(atual, edit->displayText()),
                   LugaresMascara(atual.left(edit->cursorPosition())));
}

// The pattern the field's value fits (for a field with a longer pattern).
void AcomodaPadrao(QLineEdit *edit)
{
    if (edit->property(kPropriedadeTrocando).toBool())
        return;
    const QString instalado = edit->property(kPropriedadeMascaraInstalada).toString();
    TrocaPadrao(edit, PadraoDoValor(instalado, ValorMascarado(edit)));
}

// A masked field whose pattern grows with its value: the telephone box,
// (99) 9999-9999 for a landline and (99) 99999-9999 for a mobile. Qt's
// input mask has a fixed number of places and drops what does not fit, so
// wherever a digit could be dropped (the 11th typed at the end of a full
// landline number, a paste, a drop) the box takes the longer pattern first;
// after every change it shows the pattern its value fits, while typing and
// once left alike, and ValorMascarado reads the same digits in either.
class MascaraCrescente : public QObject {
public:
    MascaraCrescente(QLineEdit *edit, const QString &maior)
        : QObject(edit), edit_(edit), maior_(maior)
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this] { Acomoda(); });
    }

    void Acomoda() { AcomodaPadrao(edit_); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->matches(QKeySequence::Paste)) {
                Cola();
                return true;
            }
            if (SemLugarPara(k))
                Troca(maior_);  // the key then fills the new last place
            return false;
        }
        case QEvent::ContextMenu:
            MenuDeContexto(static_cast<QContextMenuEvent *>(e));
            return true;
        case QEvent::Drop:
            Troca(maior_);
            static_cast<QObject *>(edit_)->event(e);
            Acomoda();
            return true;
        default:
            return false;
        }
    }

private:
    void Troca(const QString &padrao) { TrocaPadrao(edit_, padrao); }

    // A digit typed after the last place of a full field: the mask would
    // drop it.
    bool SemLugarPara(const QKeyEvent *k) const
    {
        const QString t = k->text();
        if (t.size() != 1 || !EhDigito(t[0]) || edit_->hasSelectedText())
            return false;
        const QString padrao = edit_->property(kPropriedadeMascara).toString();
        const int lugares = LugaresMascara(padrao);
        return padrao != maior_ && edit_->cursorPosition() > PosicaoDoLugar(padrao, lugares - 1)
               && ValorMascarado(edit_).size() == lugares;
    }

    // As in every digit box, a paste goes in only when its digits fit (the
    // longer pattern's places counting), and then as digits alone: the
    // punctuation of a number copied in the shorter pattern would not land
    // on the longer one's.
    void Cola()
    {
        if (edit_->isReadOnly())
            return;
        const QString colado = QGuiApplication::clipboard()->text();
        Troca(maior_);
        if (ColagemCabe(edit_, colado)) {
            QString digitos;
            for (const QChar c : colado)
                if (EhDigito(c))
                    digitos += c;
            edit_->insert(digitos);
        }
        Acomoda();
    }

    // The box's own menu, with its paste going the same way as Ctrl+V.
    void MenuDeContexto(const QContextMenuEvent *e)
    {
        QMenu *menu = edit_->createStandardContextMenu();
        // The paste entry is the one Qt ties to QLineEdit::paste, by name
        // (its caption depends on the language).
        for (QAction *a : menu->actions())
            if (disconnect(a, SIGNAL(triggered()), edit_, SLOT(paste())))
                connect(a, &QAction::triggered, this, [this] { Cola(); });
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
    }

    QLineEdit *edit_;
    QString maior_;
};
} // namespace

void InstalaMascara(QLineEdit *edit, const QString &padrao)
{
    edit->setProperty(kPropriedadeMascaraInstalada, padrao);
    edit->setProperty(kPropriedadeMascara, padrao);
    edit->setInputMask(MascaraQt(padrao));
    new SoDigitos(edit, false);
    // Installed last so that it sees a key first: a paste into a box that
    // grows is judged against the longer pattern, not refused by the digit
    // filter for the places of the shorter one.
    if (const QString maior = PadraoMaior(padrao); !maior.isEmpty())
        new MascaraCrescente(edit, maior);
    InstalaCursorDigitavel(edit);
}

QString ValorMascarado(const QLineEdit *edit)
{
    const QString padrao = edit->property(kPropriedadeMascara).toString();
    if (padrao.isEmpty())
        return edit->text();
    // displayText keeps the empty places where they are; text() would close
    // them up and move the digits after a gap.
    return ValorMascara(padrao, edit->displayText());
}

void DefineValorMascarado(QLineEdit *edit, const QString &valor)
{
    const QString instalado = edit->property(kPropriedadeMascaraInstalada).toString();
    if (instalado.isEmpty()) {
        edit->setText(valor);
        return;
    }
    // In the pattern the value fits (a stored mobile number in the longer
    // one), set before the text so that none of it is dropped; then as it
    // reads back (blanks at its end are no places).
    MostraNoPadrao(edit, PadraoDoValor(instalado, valor), valor);
    AcomodaPadrao(edit);
}

void InstalaVerificaSaida(QWidget *controle, std::function<bool()> valido,
                          std::function<void()> avisa)
{
    new VerificaSaida(controle, std::move(valido), std::move(avisa));
}

void InstalaVerificaCPF(QLineEdit *edit)
{
    InstalaVerificaSaida(
        edit,
        [edit] {
            const QString valor = ValorMascarado(edit);
            return valor.isEmpty() || ValidaCPF(valor);
        },
        [] { Mensagem(kCpfInvalido, kTituloCpfIncorreto, Icone::Erro); });
}

bool MoveFoco(QWidget *controle, bool adiante)
{
    QWidget *janela = controle->window();
    return janela && AcessoFoco::Move(janela, adiante);
}

RotuloLink::RotuloLink(QLabel *rotulo, const QColor &corNormal, const QColor &corPassagem)
    : QObject(rotulo), rotulo_(rotulo),
      corNormal_(corNormal.isValid() ? corNormal
                                     : rotulo->palette().color(rotulo->foregroundRole())),
      corPassagem_(corPassagem.isValid() ? corPassagem : clBlue)
{
    rotulo->setCursor(Qt::PointingHandCursor);
    rotulo->installEventFilter(this);
}

bool RotuloLink::eventFilter(QObject *, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Enter:
        Pinta(corPassagem_);
        break;
    case QEvent::Leave:
        Pinta(corNormal_);
        break;
    case QEvent::MouseButtonPress:
        pressionado_ = static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease: {
        const auto *m = static_cast<QMouseEvent *>(e);
        const bool clique = pressionado_ && m->button() == Qt::LeftButton
                            && rotulo_->rect().contains(m->position().toPoint());
        pressionado_ = false;
        if (clique)
            emit clicado();
        break;
    }
    default:
        break;
    }
    return false;
}

void RotuloLink::Pinta(const QColor &cor)
{
    QPalette p = rotulo_->palette();
    p.setColor(rotulo_->foregroundRole(), cor);
    rotulo_->setPalette(p);
}

RotuloLink *InstalaRotuloLink(QLabel *rotulo, const QColor &corNormal, const QColor &corPassagem)
{
    return new RotuloLink(rotulo, corNormal, corPassagem);
}

PreviaTeclado::PreviaTeclado(QWidget *formulario) : QObject(formulario), formulario_(formulario)
{
    qApp->installEventFilter(this);
}

bool PreviaTeclado::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || !obj->isWidgetType())
        return false;
    auto *controle = static_cast<QWidget *>(obj);
    // A key goes first to the focused control and then, unless taken, up
    // through its parents: only that first delivery counts.
    QWidget *foco = QApplication::focusWidget();
    if (controle != (foco ? foco : controle->window())
        || controle->window() != formulario_->window())
        return false;
    return Tecla(controle, static_cast<QKeyEvent *>(e));
}

bool TeclaInsert::Tecla(QWidget *, QKeyEvent *e)
{
    if (e->key() == Qt::Key_Insert
        && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        emit novoRegistro();
    return false;
}

TeclaInsert *InstalaInsertNovoRegistro(QWidget *formulario)
{
    return new TeclaInsert(formulario);
}

namespace {
class AoEntrar : public QObject {
public:
    AoEntrar(QWidget *controle, std::function<void()> acao, bool tambemPeloPrograma)
        : QObject(controle), acao_(std::move(acao)), tambemPeloPrograma_(tambemPeloPrograma)
    {
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        const auto *foco = static_cast<QFocusEvent *>(e);
        if (PeloOperador(foco) || (tambemPeloPrograma_ && SaidaDeVerdade(foco)))
            acao_();
        return false;
    }

private:
    // Only the clerk enters a control. The focus the program places (after
    // an error box, or handed on by a tab page that is being hidden) is no
    // entering: it must not run a look-up over what was typed.
    static bool PeloOperador(const QFocusEvent *e)
    {
        switch (e->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        default:
            return false;
        }
    }

    std::function<void()> acao_;
    bool tambemPeloPrograma_;
};
} // namespace

void InstalaAoEntrar(QWidget *controle, std::function<void()> acao, bool tambemPeloPrograma)
{
    new AoEntrar(controle, std::move(acao), tambemPeloPrograma);
}

namespace {
class AoFechar : public QObject {
public:
    AoFechar(QDialog *janela, std::function<void()> acao, std::function<bool()> podeFechar)
        : QObject(janela), janela_(janela), acao_(std::move(acao)), podeFechar_(std::move(podeFechar))
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (obj != janela_)
            return false;
        if (e->type() == QEvent::Close) {
            bool pode = true;
            if (podeFechar_)
                ExecutaGuardado([&] { pode = podeFechar_(); });
            if (!pode) {
                e->ignore();
                return true;
            }
            ExecutaGuardado(acao_);
        } else if (e->type() == QEvent::KeyPress
                   && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape
                   && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
            janela_->close();
            return true;
        }
        return false;
    }

private:
    QDialog *janela_;
    std::function<void()> acao_;
    std::function<bool()> podeFechar_;
};
} // namespace

void InstalaAoFechar(QDialog *janela, std::function<void()> aoFechar, std::function<bool()> podeFechar)
{
    new AoFechar(janela, std::move(aoFechar), std::move(podeFechar));
}

void LigaEscolhas(const QList<std::pair<QRadioButton *, std::function<void()>>> &escolhas)
{
    for (const auto &[botao, acao] : escolhas)
        QObject::connect(botao, &QRadioButton::toggled, botao, [acao](bool marcado) {
            if (marcado)
                ExecutaGuardado(acao);
        });
}
