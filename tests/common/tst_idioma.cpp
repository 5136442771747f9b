// Qt's own pieces in Brazilian Portuguese on a desk set to English: a date
// box's drop-down calendar, a text field's right-click menu, the standard
// buttons, and numbers written the Brazilian way.
#include "common/CaixaData.h"
#include "base/Idioma.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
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
    void tiposNoDialogoDeArquivo();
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

// The file dialog the clerk meets when saving or opening: its Type column
// names a folder "Pasta", not "Folder" (Qt's pt_BR catalogue lacks that
// text in Qt 6), and its headings and buttons are Portuguese.
void TestIdioma::tiposNoDialogoDeArquivo()
{
    QTemporaryDir pasta;
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("recibos")));
    QFile arquivo(pasta.filePath(QStringLiteral("lista.txt")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();

    QFileDialog dialogo(nullptr, QStringLiteral("Salvar"), pasta.path());
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.show();
    auto *modelo = dialogo.findChild<QFileSystemModel *>();
    QVERIFY(modelo);
    const QModelIndex sub = modelo->index(pasta.filePath(QStringLiteral("recibos")), 2);
    QTRY_COMPARE(modelo->data(sub).toString(), QStringLiteral("Pasta"));
    QStringList titulos;
    for (int c = 0; c < 4; ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos, (QStringList{"Nome", "Tamanho", "Tipo", "Data de modificação"}));
    QStringList botoes;
    for (QPushButton *b : dialogo.findChildren<QPushButton *>())
        if (b->isVisible())
            botoes << b->text().remove(u'&');
    botoes.sort();
    QCOMPARE(botoes, (QStringList{"Abrir", "Cancelar"}));
    dialogo.hide();
}

QTEST_MAIN(TestIdioma)
#include "tst_idioma.moc"
