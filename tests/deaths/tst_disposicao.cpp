// How the death record form looks before the clerk does anything: the
// search labels of a range stand apart and whole at any font size, and no
// field shows a colour of its own (the focus colour or any other) until it
// is entered.
#include "BancoTeste.h"
#include "TeclasFoco.h"
#include "base/ValoresPrograma.h"
#include "common/Cores.h"
#include "deaths/UCadObitos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class TestDisposicao : public QObject {
    Q_OBJECT
private slots:
    void rotulosDaFaixa_data();
    void rotulosDaFaixa();
    void camposSemCorAntesDoFoco_data();
    void camposSemCorAntesDoFoco();
    void cleanup() { QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8)); }
};

void TestDisposicao::rotulosDaFaixa_data()
{
    QTest::addColumn<QString>("escolha");
    QTest::addColumn<int>("pontos");
    // 8 points is the program's font; 12 stands for a desk that shows
    // larger text.
    for (int pontos : {8, 12})
        for (const char *escolha : {"RBCodigo", "RBDataFalecimento", "RBDataSepultamento"})
            QTest::addRow("%s, %d pt", escolha, pontos) << QString::fromLatin1(escolha) << pontos;
}

void TestDisposicao::rotulosDaFaixa()
{
    QFETCH(QString, escolha);
    QFETCH(int, pontos);
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), pontos));
    BancoAberto b;
    const int exercicio = 2026;  // the form keeps a reference to it
    TfrmCadObitos f(b.db, exercicio);
    QVERIFY(MostraAtiva(&f));
    f.PageControl1->setCurrentWidget(f.TabPesquisa);
    auto *botao = f.findChild<QRadioButton *>(escolha);
    QVERIFY(botao);
    QTest::mouseClick(botao, Qt::LeftButton, {}, QPoint(5, botao->height() / 2));
    QVERIFY(botao->isChecked());
    QVERIFY(f.lbl_PesquisaFinal->isVisible());
    for (QLabel *l : {f.lbl_Pesquisa, f.lbl_PesquisaFinal})
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
    QVERIFY2(!f.lbl_Pesquisa->geometry().intersects(f.lbl_PesquisaFinal->geometry()),
             qPrintable(f.lbl_Pesquisa->text()));
    // Each box under its own label, the first one clear of the second.
    QWidget *inicial = f.DateEdtInicial->isVisible() ? static_cast<QWidget *>(f.DateEdtInicial) : f.Edt_Pesquisa;
    QWidget *final = f.DateEdtFinal->isVisible() ? static_cast<QWidget *>(f.DateEdtFinal) : f.edt_ExercicioFinal;
    QCOMPARE(inicial->x(), f.lbl_Pesquisa->x());
    QCOMPARE(final->x(), f.lbl_PesquisaFinal->x());
    QVERIFY(inicial->geometry().right() < final->x());
    QVERIFY(final->geometry().right() <= final->parentWidget()->width());
}

void TestDisposicao::camposSemCorAntesDoFoco_data()
{
    QTest::addColumn<QString>("aba");
    QTest::newRow("Falecido") << "TabFalecido";
    QTest::newRow("Declarante") << "TabDeclarante";
    QTest::newRow("Complemento") << "TabComplemento";
}

// Every field that can be typed in and has not the focus is in the window
// colour: the clerk reads a coloured box as the one being typed in.
void TestDisposicao::camposSemCorAntesDoFoco()
{
    QFETCH(QString, aba);
    BancoAberto b;
    const int exercicio = 2026;  // the form keeps a reference to it
    TfrmCadObitos f(b.db, exercicio);
    QVERIFY(MostraAtiva(&f));
    auto *pagina = f.findChild<QWidget *>(aba);
    QVERIFY(pagina);
    f.PageControl2->setCurrentWidget(pagina);
    int vistos = 0;
    for (QWidget *w : pagina->findChildren<QWidget *>()) {
        auto *e = qobject_cast<QLineEdit *>(w);
        if (!e || !e->isEnabled() || e->isReadOnly() || e->hasFocus() || qobject_cast<QComboBox *>(e->parentWidget()))
            continue;
        ++vistos;
        QVERIFY2(e->palette().color(QPalette::Base) == clWindow,
                 qPrintable(e->objectName() + u' ' + e->palette().color(QPalette::Base).name()));
    }
    QVERIFY(vistos > 3);
}

QTEST_MAIN(TestDisposicao)
#include "tst_disposicao.moc"
