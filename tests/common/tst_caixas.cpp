// The date box, the currency box and the edit with a button.
#include "common/CaixaData.h"
#include "common/CaixaMoeda.h"
#include "common/EditBotao.h"
#include "common/Convencoes.h"
#include "base/Mascara.h"

#include "support/TeclasFoco.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QRadioButton>
#include <QSignalSpy>
#include <QClipboard>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

class TestCaixas : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void dataEmBranco();
    void dataDigitada_data();
    void dataDigitada();
    void dataDefinida();
    void digitaLogoAoEntrar_data();
    void digitaLogoAoEntrar();
    void calendario();
    void moeda_data();
    void moeda();
    void moedaColada_data();
    void moedaColada();
    void moedaDefinida_data();
    void moedaDefinida();
    void editBotao();
};

namespace {
// A box followed by another edit, so the focus can leave it.
template <typename Caixa> struct ComSaida {
    QDialog janela;
    Caixa *caixa = new Caixa(&janela);
    QLineEdit *depois = new QLineEdit(&janela);

    ComSaida()
    {
        auto *l = new QVBoxLayout(&janela);
        l->addWidget(caixa);
        l->addWidget(depois);
    }
};
} // namespace

void TestCaixas::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestCaixas::dataEmBranco()
{
    CaixaData d;
    QCOMPARE(d.displayText(), QStringLiteral("  /  /    "));
    QVERIFY(d.EmBranco());
    QVERIFY(d.Data().isNull());
}

void TestCaixas::dataDigitada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("exibido");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<bool>("emBranco");
    QTest::newRow("inteira") << "05032024" << "05/03/2024" << QDate(2024, 3, 5) << false;
    QTest::newRow("29 de fevereiro") << "29022024" << "29/02/2024" << QDate(2024, 2, 29) << false;
    // Not a date: it reads as none, like the blank box, but is not blank.
    QTest::newRow("sem ano") << "0503" << "05/03/    " << QDate() << false;
    QTest::newRow("ano de dois digitos") << "050324" << "05/03/24  " << QDate() << false;
    QTest::newRow("31 de fevereiro") << "31022023" << "31/02/2023" << QDate() << false;
    QTest::newRow("nada") << "" << "  /  /    " << QDate() << true;
}

void TestCaixas::dataDigitada()
{
    QFETCH(QString, digitado);
    QFETCH(QString, exibido);
    QFETCH(QDate, data);
    QFETCH(bool, emBranco);
    ComSaida<CaixaData> f;
    QVERIFY(MostraAtiva(&f.janela));
    f.caixa->setFocus();
    f.caixa->setCursorPosition(0);
    Digita(digitado);
    Tecla(Qt::Key_Tab);
    QCOMPARE(Focado(), f.depois);
    QCOMPARE(f.caixa->displayText(), exibido);
    QCOMPARE(f.caixa->Data(), data);
    QCOMPARE(f.caixa->EmBranco(), emBranco);
}

void TestCaixas::dataDefinida()
{
    CaixaData d;
    d.DefineData(QDate(1999, 12, 31));
    QCOMPARE(d.displayText(), QStringLiteral("31/12/1999"));
    QCOMPARE(d.Data(), QDate(1999, 12, 31));
    d.DefineData(QDate(2024, 1, 2));
    QCOMPARE(d.displayText(), QStringLiteral("02/01/2024"));
    d.DefineData(QDate());
    QCOMPARE(d.displayText(), QStringLiteral("  /  /    "));
    QVERIFY(d.Data().isNull());
    d.DefineData(QDate(2024, 1, 2));
    d.Limpa();
    QVERIFY(d.EmBranco());
}

// A date box, and a masked box, take the digits typed at once however they
// got the focus: by the program (after being emptied or filled, which
// leaves the cursor at the end), through a radio button whose choice
// focuses it, Tab, Enter from the field before, or a click past the text
// or at its start.
void TestCaixas::digitaLogoAoEntrar_data()
{
    QTest::addColumn<QString>("padrao");   // empty: the date box
    QTest::addColumn<QString>("antes");    // shown before (DefineData / DefineValorMascarado)
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("exibido");
    const QStringList todas = {"programa", "radio", "tab", "enter", "clique no fim", "clique no inicio"};
    for (const QString &como : todas) {
        QTest::addRow("data vazia, %s", qPrintable(como)) << QString() << QString() << como << "05032024"
                                                         << "05/03/2024";
        // A full box is typed over from its start.
        QTest::addRow("data cheia, %s", qPrintable(como)) << QString() << "01/01/2000" << como << "05032024"
                                                         << "05/03/2024";
        QTest::addRow("CEP vazio, %s", qPrintable(como)) << kMascaraCEP << QString() << como << "12345678"
                                                        << "12.345-678";
    }
    // A box typed in part goes on where the typing stopped.
    for (const QString &como : {QStringLiteral("programa"), QStringLiteral("radio"), QStringLiteral("clique no fim")}) {
        QTest::addRow("data sem ano, %s", qPrintable(como)) << QString() << "05/03/" << como << "2024"
                                                           << "05/03/2024";
        QTest::addRow("CEP em parte, %s", qPrintable(como)) << kMascaraCEP << "123" << como << "45678"
                                                           << "12.345-678";
    }
}

void TestCaixas::digitaLogoAoEntrar()
{
    QFETCH(QString, padrao);
    QFETCH(QString, antes);
    QFETCH(QString, como);
    QFETCH(QString, digitado);
    QFETCH(QString, exibido);
    QDialog janela;
    auto *l = new QVBoxLayout(&janela);
    auto *outro = new QRadioButton(QStringLiteral("Nome"), &janela);
    auto *radio = new QRadioButton(QStringLiteral("Data Falecimento"), &janela);
    auto *anterior = new QLineEdit(&janela);
    QLineEdit *caixa = nullptr;
    if (padrao.isEmpty()) {
        auto *data = new CaixaData(&janela);
        data->DefineData(QDate::fromString(antes, QStringLiteral("dd/MM/yyyy")));
        if (!antes.isEmpty() && antes.size() < 10)
            data->setText(antes);
        caixa = data;
    } else {
        caixa = new QLineEdit(&janela);
        InstalaMascara(caixa, padrao);
        DefineValorMascarado(caixa, antes);
    }
    auto *depois = new QLineEdit(&janela);
    for (QWidget *w : {static_cast<QWidget *>(outro), static_cast<QWidget *>(radio),
                       static_cast<QWidget *>(anterior), static_cast<QWidget *>(caixa),
                       static_cast<QWidget *>(depois)})
        l->addWidget(w);
    outro->setChecked(true);
    InstalaEnterAvanca(anterior);
    LigaEscolhas({{radio, [caixa] { caixa->setFocus(); }}});
    QVERIFY(MostraAtiva(&janela));
    anterior->setFocus();

    // Where a click past the text lands: the free end of the box, before
    // the date box's button.
    const int fim = caixa->width() - (padrao.isEmpty() ? caixa->height() + 4 : 6);
    if (como == QLatin1String("programa"))
        caixa->setFocus();
    else if (como == QLatin1String("radio"))
        QTest::mouseClick(radio, Qt::LeftButton);
    else if (como == QLatin1String("tab"))
        Tecla(Qt::Key_Tab);
    else if (como == QLatin1String("enter"))
        Tecla(Qt::Key_Return);
    else
        QTest::mouseClick(caixa, Qt::LeftButton, {},
                          QPoint(como == QLatin1String("clique no fim") ? fim : 3, caixa->height() / 2));
    QCOMPARE(Focado(), caixa);
    Digita(digitado);
    QCOMPARE(caixa->displayText(), exibido);
}

void TestCaixas::calendario()
{
    ComSaida<CaixaData> f;
    f.caixa->DefineTituloCalendario(QStringLiteral("Selecione uma data"));
    QCOMPARE(f.caixa->TituloCalendario(), QStringLiteral("Selecione uma data"));
    QCalendarWidget *c = f.caixa->Calendario();
    QCOMPARE(c->firstDayOfWeek(), Qt::Sunday);
    const QColor sabado = c->weekdayTextFormat(Qt::Saturday).foreground().color();
    const QColor domingo = c->weekdayTextFormat(Qt::Sunday).foreground().color();
    const QColor sexta = c->weekdayTextFormat(Qt::Friday).foreground().color();
    QCOMPARE(sabado, domingo);
    QVERIFY(sabado != sexta);

    f.caixa->DefineData(QDate(2024, 3, 5));
    QVERIFY(MostraAtiva(&f.janela));
    f.caixa->setFocus();
    // F4 drops the calendar down on the box's date; a pick fills the box.
    Tecla(Qt::Key_F4);
    QVERIFY(f.caixa->JanelaCalendario()->isVisible());
    QCOMPARE(c->selectedDate(), QDate(2024, 3, 5));
    QSignalSpy escolhas(f.caixa, &CaixaData::dataEscolhida);
    c->setSelectedDate(QDate(2024, 3, 9));
    emit c->activated(c->selectedDate());
    QVERIFY(!f.caixa->JanelaCalendario()->isVisible());
    QCOMPARE(f.caixa->Data(), QDate(2024, 3, 9));
    QCOMPARE(escolhas.count(), 1);
    QCOMPARE(Focado(), f.caixa);
}

void TestCaixas::moeda_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("exibido");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("zero") << "0" << "" << qint64(0);
    QTest::newRow("zero com decimais") << "0,00" << "" << qint64(0);
    QTest::newRow("nada") << "" << "" << qint64(0);
    QTest::newRow("150") << "150" << "150,00" << qint64(15000);
    QTest::newRow("1234,56") << "1234,56" << "1.234,56" << qint64(123456);
    // A point typed goes in as the decimal comma.
    QTest::newRow("ponto decimal") << "1234.56" << "1.234,56" << qint64(123456);
    QTest::newRow("terceira decimal recusada") << "1,239" << "1,23" << qint64(123);
    QTest::newRow("letras recusadas") << "1a5b0" << "150,00" << qint64(15000);
    QTest::newRow("negativo") << "-12,5" << "- 12,50" << qint64(-1250);
    // Past the fifteenth whole digit a digit types nothing, rather than
    // leaving a text that reads as no amount (stored as none).
    QTest::newRow("vinte dígitos") << "12345678901234567890" << "123.456.789.012.345,00"
                                   << qint64(12345678901234500);
}

void TestCaixas::moedaColada_data()
{
    QTest::addColumn<QString>("colado");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("valor") << "1.234,56" << qint64(123456);
    QTest::newRow("letras") << "abc" << qint64(15000);
    QTest::newRow("fora do WIN1252") << "5Ж" << qint64(15000);
    QTest::newRow("duas vírgulas") << "1,2,3" << qint64(15000);
    QTest::newRow("dezesseis dígitos") << "1234567890123456" << qint64(15000);
}

// What the context menu pastes over the amount: an amount replaces it; text
// that reads as none is refused and the amount stays.
void TestCaixas::moedaColada()
{
    QFETCH(QString, colado);
    QFETCH(qint64, centavos);
    ComSaida<CaixaMoeda> f;
    QVERIFY(MostraAtiva(&f.janela));
    f.caixa->setFocus();
    Digita(QStringLiteral("150"));
    QGuiApplication::clipboard()->setText(colado);
    f.caixa->selectAll();
    f.caixa->paste();
    QCOMPARE(f.caixa->Centavos(), centavos);
    Tecla(Qt::Key_Tab);
    QCOMPARE(f.caixa->Centavos(), centavos);
}

void TestCaixas::moeda()
{
    QFETCH(QString, digitado);
    QFETCH(QString, exibido);
    QFETCH(qint64, centavos);
    ComSaida<CaixaMoeda> f;
    QVERIFY(MostraAtiva(&f.janela));
    f.caixa->setFocus();
    Digita(digitado);
    Tecla(Qt::Key_Tab);
    QCOMPARE(Focado(), f.depois);
    QCOMPARE(f.caixa->text(), exibido);
    QCOMPARE(f.caixa->Centavos(), centavos);
    QCOMPARE(f.caixa->Vazia(), exibido.isEmpty());
}

void TestCaixas::moedaDefinida_data()
{
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("exibido");
    QTest::addColumn<QString>("editando");
    QTest::newRow("0") << qint64(0) << "" << "";
    QTest::newRow("150") << qint64(15000) << "150,00" << "150,00";
    QTest::newRow("1234,56") << qint64(123456) << "1.234,56" << "1234,56";
}

// A stored amount shown, edited (plain), and left again (formatted).
void TestCaixas::moedaDefinida()
{
    QFETCH(qint64, centavos);
    QFETCH(QString, exibido);
    QFETCH(QString, editando);
    ComSaida<CaixaMoeda> f;
    f.caixa->DefineCentavos(centavos);
    QCOMPARE(f.caixa->text(), exibido);
    QCOMPARE(f.caixa->Centavos(), centavos);
    QVERIFY(MostraAtiva(&f.janela));
    f.caixa->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.caixa->text(), editando);
    QCOMPARE(f.caixa->Centavos(), centavos);
    Tecla(Qt::Key_Tab);
    QCOMPARE(f.caixa->text(), exibido);
}

void TestCaixas::editBotao()
{
    ComSaida<EditBotao> f;
    QSignalSpy cliques(f.caixa, &EditBotao::botaoClicado);
    QVERIFY(MostraAtiva(&f.janela));
    f.caixa->setFocus();
    Tecla(Qt::Key_F2);
    QCOMPARE(cliques.count(), 1);
    QTest::mouseClick(f.caixa->Botao(), Qt::LeftButton);
    QCOMPARE(cliques.count(), 2);
    // The button takes no focus; other keys type as usual.
    QCOMPARE(Focado(), f.caixa);
    Digita(QStringLiteral("12"));
    Tecla(Qt::Key_F3);
    QCOMPARE(f.caixa->text(), QStringLiteral("12"));
    QCOMPARE(cliques.count(), 2);
}

QTEST_MAIN(TestCaixas)
#include "tst_caixas.moc"
