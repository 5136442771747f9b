// Back from the Pesquisa tab to Cadastro, the death record form does not
// enter Folha by itself: entering it would look the grave number up again,
// turning the search's record set into that one record (or, after Insert,
// the emptied form back into the record).
#include "base/ValoresPrograma.h"
#include "BancoTeste.h"
#include "ListasTeste.h"
#include "TeclasFoco.h"
#include "common/GradeResultado.h"
#include "deaths/UCadObitos.h"

#include <QTest>

class TestAbas : public QObject {
    Q_OBJECT
private slots:
    void voltaAoCadastro_data();
    void voltaAoCadastro();
};

void TestAbas::voltaAoCadastro_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QList<int>>("linhas");
    QTest::newRow("Enter na grade") << "enter" << "2" << "A" << QList<int>{1, 2, 3};
    QTest::newRow("duplo clique") << "duplo" << "2" << "A" << QList<int>{1, 2, 3};
    // Insert closes the record set: nothing stored may be paged into the
    // emptied form.
    QTest::newRow("Insert") << "insert" << "2" << "I" << QList<int>{};
}

void TestAbas::voltaAoCadastro()
{
    QFETCH(QString, como);
    QFETCH(QString, codigo);
    QFETCH(QString, estado);
    QFETCH(QList<int>, linhas);
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    for (int i = 1; i <= 3; ++i)
        db.ExecuteImmediate(QStringLiteral("INSERT INTO obitos (obi_codigo, obi_exercicio, obi_nome) "
                                           "VALUES (%1, 2026, 'FALECIDO %1')")
                                .arg(i));
    ValoresPrograma valores;
    valores.exercicio = 2026;
    TfrmCadObitos f(db, valores.exercicio);
    QVERIFY(MostraAtiva(&f));
    // Folha was the last control of the Cadastro tab with the focus.
    f.edt_Codigo->setFocus();
    Digita(QStringLiteral("1"));
    Tecla(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.edt_Folha);
    f.PageControl1->setCurrentWidget(f.TabPesquisa);
    QTest::mouseClick(f.BitBtnPesquisar, Qt::LeftButton);
    f.cxGridObitos->setFocus();
    Tecla(Qt::Key_Down);
    if (como == QLatin1String("enter"))
        Tecla(Qt::Key_Return);
    else if (como == QLatin1String("duplo"))
        QTest::mouseDClick(f.cxGridObitos->viewport(), Qt::LeftButton, Qt::NoModifier,
                           f.cxGridObitos->visualRect(f.cxGridObitos->currentIndex()).center());
    else
        Tecla(Qt::Key_Insert);
    QCOMPARE(f.PageControl1->currentWidget(), f.TabCadastro);
    QCOMPARE(QApplication::focusWidget(), f.edt_Codigo);
    QCOMPARE(Codigos(f.qObitos1, QStringLiteral("OBI_CODIGO")), linhas);
    QCOMPARE(f.edt_Codigo->text(), codigo);
    QCOMPARE(f.Estado(), estado);
}

QTEST_MAIN(TestAbas)
#include "tst_abas.moc"
