#include "common/CaixaMoeda.h"

#include "base/Moeda.h"
#include "data/Money.h"
#include "base/U_Funcoes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace {
// What the box may hold: an amount Money::DeTexto reads, or the start of one. A
// digit past the fifteenth whole one, or a pasted text that is no amount,
// is refused as it comes in; otherwise it would read as no amount and the
// form would store nothing in its place without a word.
class ValidadorMoeda : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &texto, int &) const override
    {
        QString t = texto.trimmed();
        if (t.startsWith(u'-'))
            t = t.mid(1).trimmed();
        // Acceptable rather than Intermediate, so Enter and the focus
        // leaving behave as in any box.
        if (t.isEmpty() || t == QStringLiteral(","))
            return Acceptable;
        return Money::DeTexto(texto) ? Acceptable : Invalid;
    }
};

// Focus that goes to a drop-down, a menu or another window comes back here.
bool DaVoltaAoMesmoLugar(const QFocusEvent *e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason
           || e->reason() == Qt::MenuBarFocusReason;
}
} // namespace

CaixaMoeda::CaixaMoeda(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new ValidadorMoeda(this));
}

qint64 CaixaMoeda::Centavos() const
{
    return Money::DeTexto(text()).value_or(Money{}).centavos;
}

void CaixaMoeda::DefineCentavos(qint64 centavos)
{
    if (hasFocus())
        setText(TextoEdicaoMoeda(centavos));
    else
        setText(centavos == 0 ? QString() : FormataMoeda(centavos));
}

void CaixaMoeda::MostraFormatado()
{
    const qint64 c = Centavos();
    setText(c == 0 ? QString() : FormataMoeda(c));
}

void CaixaMoeda::focusInEvent(QFocusEvent *e)
{
    // Only the display form changes (grouping, "- "): text typed so far is
    // left as it is when the focus comes back from a drop-down or a box.
    const QString t = text();
    if (t.contains(u'.') || t.startsWith(QStringLiteral("- ")))
        setText(TextoEdicaoMoeda(Centavos()));
    QLineEdit::focusInEvent(e);
}

void CaixaMoeda::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!DaVoltaAoMesmoLugar(e))
        MostraFormatado();
}

void CaixaMoeda::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    const bool tecla = !t.isEmpty() && t[0].isPrint()
                       && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!tecla) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = t[0];
    const QString atual = text();
    const int virgula = int(atual.indexOf(u','));
    if (EhDigito(c)) {
        // Two decimals at most, unless the new digit replaces a selection.
        if (virgula >= 0 && cursorPosition() > virgula && !hasSelectedText()
            && atual.size() - virgula - 1 >= 2)
            return;
        insert(QString(c));
    } else if (c == u',' || c == u'.') {
        if (virgula < 0 || selectedText().contains(u','))
            insert(QStringLiteral(","));
    } else if (c == u'-') {
        if (cursorPosition() == 0 && !atual.startsWith(u'-'))
            insert(QStringLiteral("-"));
    }
}
