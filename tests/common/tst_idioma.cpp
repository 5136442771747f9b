// Qt's own pieces in Brazilian Portuguese on a desk set to English: a date
// box's drop-down calendar, a text field's right-click menu, the standard
// buttons, and numbers written the Brazilian way.
#include "common/CaixaData.h"
#include "base/Idioma.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {
// The menu's entries as the clerk reads them: no mnemonic, no shortcut.
QStringList Entradas(const QMenu &menu)
{
    QStringList r;
    for (const QAction *a : menu.actions())
        if (!a->isSeparator())
            r << a->text().section(u'\t', 0, 0).remove(u'&');
    return r;
}
} // namespace

class TestIdioma : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void calendarioDaCaixaDeData();
    void menuDoCampoDeTexto();
    void botoesPadraoENumeros();
};

void TestIdioma::initTestCase()
{
    // The desk's own locale, in English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(InstalaPortuguesBrasil(), "Qt's translations (qt6-translations-l10n) are missing");
    QVERIFY(InstalaPortuguesBrasil());   // a second call is harmless
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
}

void TestIdioma::calendarioDaCaixaDeData()
{
    CaixaData caixa;
    caixa.DefineData(QDate(2026, 3, 5));
    caixa.show();
    caixa.AbreCalendario();
    QCalendarWidget *c = caixa.Calendario();
    QVERIFY(c->isVisible());
    QCOMPARE(c->selectedDate(), QDate(2026, 3, 5));
    QCOMPARE(c->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->text(),
             QStringLiteral("março"));
    // The week starts on Sunday: the first heading of the day grid.
    const QAbstractItemModel *dias = c->findChild<QTableView *>()->model();
    QCOMPARE(dias->index(0, 0).data().toString(), QStringLiteral("dom."));
    // The month list of its drop-down.
    const QMenu *meses = c->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))->menu();
    QCOMPARE(meses->actions().first()->text(), QStringLiteral("janeiro"));
    caixa.JanelaCalendario()->hide();
}

void TestIdioma::menuDoCampoDeTexto()
{
    QLineEdit campo;
    campo.setText(QStringLiteral("texto"));
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QCOMPARE(Entradas(*menu), (QStringList{"Desfazer", "Refazer", "Recortar", "Copiar", "Colar",
                                           "Excluir", "Selecionar tudo"}));
}

void TestIdioma::botoesPadraoENumeros()
{
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                            | QDialogButtonBox::Open | QDialogButtonBox::Close);
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QCOMPARE(botoes.button(QDialogButtonBox::Close)->text().remove(u'&'), QStringLiteral("Fechar"));
    QCOMPARE(botoes.button(QDialogButtonBox::Open)->text().remove(u'&'), QStringLiteral("Abrir"));
    QCOMPARE(QLocale().toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
    QCOMPARE(QLocale().toDouble(QStringLiteral("1.234,5")), 1234.5);
}

QTEST_MAIN(TestIdioma)
#include "tst_idioma.moc"
