#include "EntradaRuim.h"

#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "common/CamposFormulario.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

QList<QWidget *> CaixasDeTexto(QWidget *janela)
{
    QList<QWidget *> caixas;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QPlainTextEdit *>(w))
            continue;
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            caixas << w;
    }
    return caixas;
}

void DigitaEm(QLineEdit *caixa, const QString &texto)
{
    MostraEFoca(caixa);
    caixa->selectAll();
    Tecla(Qt::Key_Backspace);
    caixa->setCursorPosition(0);
    Digita(texto);
}

void Cola(QWidget *caixa, const QString &texto)
{
    QGuiApplication::clipboard()->setText(texto);
    MostraEFoca(caixa);
    if (auto *e = qobject_cast<QLineEdit *>(caixa)) {
        e->selectAll();
        e->paste();
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(caixa)) {
        m->selectAll();
        m->paste();
    }
}

QString TextoDe(const QWidget *caixa)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(caixa))
        return e->text();
    return qobject_cast<const QPlainTextEdit *>(caixa)->toPlainText();
}

QStringList TextosDePesquisa()
{
    return {
        QStringLiteral("O'"), QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("%"),
        QStringLiteral("_"), QStringLiteral("100%"), QStringLiteral("A_B"), QStringLiteral(";"),
        QStringLiteral("'; DROP TABLE OBITOS; --"), QStringLiteral("X' OR '1'='1"),
        QStringLiteral("\" OR \"\"=\""), QStringLiteral(") OR (1=1"), QStringLiteral("\\"),
        QStringLiteral("--"), QStringLiteral("/*"), QStringLiteral(":P_NOME"), QStringLiteral("?"),
        // The searched columns hold 60: with the wildcards the search adds,
        // 58 characters always fit, 59 only without the two of "contendo".
        QString(58, u'A'), QString(59, u'A'), QString(300, u'A'),
    };
}

QStringList Casam(const QString &padrao, const QStringList &nomes)
{
    QString re;
    for (QChar c : padrao)
        re += c == u'%' ? QStringLiteral(".*") : c == u'_' ? QStringLiteral(".")
                                                           : QRegularExpression::escape(QString(c));
    const QRegularExpression x(QRegularExpression::anchoredPattern(re),
                               QRegularExpression::DotMatchesEverythingOption);
    QStringList r;
    for (const QString &n : nomes)
        if (x.match(n).hasMatch())
            r << n;
    r.sort();
    return r;
}

QStringList Caixas(const RespostasMensagem &r)
{
    QStringList l;
    for (const MensagemMostrada &m : r.Mostradas())
        l << m.texto + QStringLiteral(" [") + m.titulo + u']';
    return l;
}

QString RotuloVisivel(QWidget *caixa)
{
    const QString r = RotuloDe(caixa);
    return r == caixa->objectName() ? QString() : r;
}
