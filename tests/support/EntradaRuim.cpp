/*
 * Helpers shared by the record forms' bad-input tests. They find the boxes of a window, type or
 * paste into them through real key and clipboard events, add the _data rows of bad numbers, dates
 * and search texts, and build the exact texts a refusal must show. The expected search result is
 * derived apart from the database. PadraoDe builds the pattern a radio button sends. Casam matches
 * that pattern against NomesDePesquisa with a regular expression. ConfereResultadoPesquisa then
 * compares the result with the sorted column values and with the boxes a RespostasMensagem
 * captured.
 */
#include "EntradaRuim.h"

#include "RespostasMensagem.h"
#include "TeclasFoco.h"
#include "base/Exibicao.h"
#include "common/CaixaData.h"
#include "common/CamposFormulario.h"
#include "data/Query.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

QList<QWidget *> CaixasDeTexto(QWidget *janela)
{
    QList<QWidget *> caixas;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QPlainTextEdit *>(w))
            continue;
        // A disabled box only shows a value: nothing can be typed there.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
            && w->isEnabledTo(janela))
            caixas << w;
    }
    return caixas;
}

void DigitaEm(QLineEdit *caixa, const QString &texto)
{
    MostraEFoca(caixa);
    // Select-all followed by Backspace empties the box through a key event, so the box's own key
    // handling runs. The cursor then goes to 0 so the typed keys start at the front.
    caixa->selectAll();
    Tecla(Qt::Key_Backspace);
    caixa->setCursorPosition(0);
    Digita(texto);
}

void Cola(QWidget *caixa, const QString &texto)
{
    // The whole text is selected before pasting, so the paste replaces it. A widget of neither
    // kind gets the focus and nothing else.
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

QStringList NomesDePesquisa()
{
    return {
        QStringLiteral("ANA"),         QStringLiteral("O'BRIEN"),      QStringLiteral("100% PURO"),
        QStringLiteral("A_B"),         QStringLiteral("AXB"),          QStringLiteral("JOSE; MARIA"),
        QStringLiteral("'; DROP TABLE OBITOS; --"), QStringLiteral("\\BARRA"), QStringLiteral("DUAS''ASPAS"),
    };
}

void ConfereResultadoPesquisa(const RespostasMensagem &r, const QString &padrao, Query &q,
                              const QString &coluna, QWidget *caixa, const QString &rotulo)
{
    // The limit applies to the pattern with its wildcards. 59 letters under RBContendo make 61
    // characters, refused with a maximum of 60 - 2 = 58. 300 letters under RBIniciado make 301,
    // with a maximum of 59.
    if (padrao.size() > 60) {
        // The long texts are letters only: every "%" is one the search added,
        // which the clerk does not type.
        QCOMPARE(Caixas(r), QStringList{AvisoTextoLongo(rotulo, 60 - int(padrao.count(u'%')))});
        QCOMPARE(QApplication::focusWidget(), caixa);
        return;
    }
    // Both lists are sorted, so the order in which the search returns its rows does not matter.
    const QStringList esperados = Casam(padrao, NomesDePesquisa());
    QCOMPARE(ValoresDaColuna(q, coluna), esperados);
    QCOMPARE(Caixas(r), esperados.isEmpty() ? QStringList{QStringLiteral("Nenhum registro encontrado. [Necrovia]")}
                                            : QStringList{});
}

QStringList Casam(const QString &padrao, const QStringList &nomes)
{
    // Each character is translated on its own: "%" becomes ".*", "_" becomes ".", and anything
    // else is escaped, so quotes and backslashes stay literal. "A_B%" becomes A.B.*, which matches
    // A_B and AXB but not ANA. Anchoring makes the whole name match, as LIKE does.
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
    // A label text equal to the box's object name counts as no visible label and is returned
    // empty.
    return r == caixa->objectName() ? QString() : r;
}

QString LinhasComoTexto(Database &db, const QString &tabela, const QString &ordem)
{
    Query q(db);
    q.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, ordem));
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        for (int i = 0; i < q.FieldCount(); ++i)
            l << (q.Fields(i).IsNull() ? QStringLiteral("<NULL>") : TextoExibicao(q.Fields(i).AsVariant()));
        linhas << l.join(u'|');
    }
    return linhas.join(u'\n');
}

QStringList ValoresDaColuna(Query &q, const QString &coluna)
{
    QStringList valores;
    // A closed record set gives an empty list. Sorting lets the result be compared with what Casam
    // returns.
    if (q.Active())
        for (q.First(); !q.Eof(); q.Next())
            valores << TextoExibicao(q.FieldByName(coluna).AsVariant());
    valores.sort();
    return valores;
}

QStringList CaixasDaRegra(const CamposFormulario &campos, Regra regra)
{
    QStringList nomes;
    for (const Campo &c : campos.Campos())
        if (c.controle && c.regra == regra)
            nomes << c.controle->objectName();
    return nomes;
}

void LinhasNumeros(const QStringList &caixas)
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("fica");
    for (const QString &c : caixas) {
        // 2147483648 is one past the largest 32-bit signed int. In both rows the expected text is
        // the first nine digits typed.
        QTest::addRow("%s, Gravar", qPrintable(c)) << c << false << "2147483648" << "214748364";
        QTest::addRow("%s, Alterar", qPrintable(c)) << c << true << "99999999999999999999" << "999999999";
    }
}

void LinhasDatas(const QStringList &caixas)
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<QString>("digitado");
    for (const QString &c : caixas) {
        // Day 31 of February, all zeros, 29 February of 2025 (not a leap year), and a date stopped
        // after the month.
        QTest::addRow("%s, 31/02/2026, Gravar", qPrintable(c)) << c << false << "31022026";
        QTest::addRow("%s, 00/00/0000, Gravar", qPrintable(c)) << c << false << "00000000";
        QTest::addRow("%s, 29/02/2025, Alterar", qPrintable(c)) << c << true << "29022025";
        QTest::addRow("%s, só dia e mês, Alterar", qPrintable(c)) << c << true << "1205";
    }
}

void LinhasCaixas(QWidget *janela)
{
    QTest::addColumn<QString>("caixa");
    for (QWidget *w : CaixasDeTexto(janela))
        QTest::newRow(qPrintable(w->objectName())) << w->objectName();
}

void LinhasPesquisa(const QStringList &criterios)
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("combinacao");
    QTest::addColumn<QString>("texto");
    for (const QString &criterio : criterios)
        for (const char *combinacao : {"RBIniciado", "RBContendo", "RBTerminado"})
            for (const QString &t : TextosDePesquisa())
                QTest::addRow("%s %s %s", qPrintable(criterio), combinacao, qPrintable(t.left(30)))
                    << criterio << combinacao << t;
}

void DigitaData(CaixaData *caixa, const QString &digitos)
{
    MostraEFoca(caixa);
    caixa->setCursorPosition(0);
    Digita(digitos);
}

QString PadraoDe(const QString &combinacao, const QString &texto)
{
    // Any name other than RBContendo or RBTerminado gives the starts-with pattern: "AB" becomes
    // "AB%", and under RBContendo it becomes "%AB%".
    if (combinacao == QLatin1String("RBContendo"))
        return u'%' + texto + u'%';
    if (combinacao == QLatin1String("RBTerminado"))
        return u'%' + texto;
    return texto + u'%';
}

QString AvisoNumero(QWidget *caixa)
{
    return QStringLiteral("O valor do campo %1 não é um número válido. [Atenção]").arg(RotuloVisivel(caixa));
}

QString AvisoData(QWidget *caixa)
{
    return QStringLiteral("O valor do campo %1 não é uma data válida. [Atenção]").arg(RotuloVisivel(caixa));
}

QString AvisoTextoLongo(const QString &rotulo, int maximo)
{
    return QStringLiteral("O texto da pesquisa por %1 é longo demais: digite no máximo %2 caracteres. [Atenção]")
        .arg(rotulo)
        .arg(maximo);
}

void ConfereRecusa(QWidget *caixa, const QString &aviso, const std::function<void()> &salva,
                   const std::function<QString()> &tudo)
{
    // The rows are read before anything changes. The Sim is queued before salva runs so that it
    // answers the save's question, and r captures every box the save shows.
    const QString antes = tudo();
    RespostasMensagem r;
    r.Responde(Botao::Sim);
    salva();
    // A box with no label would leave the aviso naming nothing, so the label is checked first.
    QVERIFY(!RotuloVisivel(caixa).isEmpty());
    QCOMPARE(Caixas(r), QStringList{aviso});
    QCOMPARE(QApplication::focusWidget(), caixa);
    QCOMPARE(tudo(), antes);
}
