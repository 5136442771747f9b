// The result grid over a real record set: a click on a column's title
// orders the rows by the column's value (money, numbers, dates), while the
// cells keep showing the text the clerk reads.
#include "BancoTeste.h"
#include "TeclasFoco.h"
#include "common/GradeResultado.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/QueryModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTest>

class TestGradeResultado : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void tituloOrdenaPeloValor_data();
    void tituloOrdenaPeloValor();
};

void TestGradeResultado::cleanup()
{
    // Any top-level widget still alive after a data row means the grid outlived its test.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestGradeResultado::tituloOrdenaPeloValor_data()
{
    QTest::addColumn<QStringList>("valores");   // SQL expressions, one row each
    QTest::addColumn<QStringList>("ordenados"); // the cells after one title click
    // As text, "10,00" and "100,50" come before "9,00".
    QTest::newRow("dinheiro") << QStringList{"CAST(10 AS NUMERIC(18,2))", "CAST(9 AS NUMERIC(18,2))",
                                             "CAST(100.5 AS NUMERIC(18,2))", "CAST(-1 AS NUMERIC(18,2))"}
                              << QStringList{"-1,00", "9,00", "10,00", "100,50"};
    // As text, "10" and "100" come before "9"; by value the order is 9, 10, 100.
    QTest::newRow("inteiro") << QStringList{"10", "9", "100"} << QStringList{"9", "10", "100"};
    // As text, "02/01/2024" comes before "10/12/2023".
    QTest::newRow("data") << QStringList{"DATE '2024-01-02'", "DATE '2023-12-10'", "DATE '2023-01-31'"}
                          << QStringList{"31/01/2023", "10/12/2023", "02/01/2024"};
    // Here text and value order agree, so this row checks that the cells keep their hours, minutes
    // and seconds text after sorting.
    QTest::newRow("hora") << QStringList{"TIME '10:00:00'", "TIME '09:30:00'"}
                          << QStringList{"09:30:00", "10:00:00"};
    // Plain text, including a non-ASCII letter, sorts as ANA, JOÃO, MARIA.
    QTest::newRow("texto") << QStringList{"'MARIA'", "'ANA'", "'JOÃO'"}
                           << QStringList{"ANA", "JOÃO", "MARIA"};
}

void TestGradeResultado::tituloOrdenaPeloValor()
{
    QFETCH(QStringList, valores);
    QFETCH(QStringList, ordenados);
    // A fresh embedded database for each data row, so nothing carries over between rows.
    const BancoTeste b = NovoBancoEmbarcado();
    Database db;
    b.Configura(db);
    db.Open();
    QStringList partes;
    // Each expression becomes a one-row SELECT from rdb$database, joined with UNION ALL, which
    // keeps duplicates, into one column named valor. Two values give "SELECT 10 AS valor FROM
    // rdb$database UNION ALL SELECT 9 AS valor FROM rdb$database".
    for (const QString &v : valores)
        partes << QStringLiteral("SELECT %1 AS valor FROM rdb$database").arg(v);
    Query q(db);
    q.SetSQL(partes.join(QStringLiteral(" UNION ALL ")));
    QueryModel modelo(q);
    GradeResultado grade;
    grade.DefineModelo(&modelo);
    grade.resize(300, 200);
    QVERIFY(MostraAtiva(&grade));
    // The query opens only after the grid is shown with the model attached, so the rows reach the
    // grid through the model.
    q.Open();
    // The grid's model is what it displays, so reading rows through it gives them in the order on
    // screen.
    QCOMPARE(grade.model()->rowCount(), valores.size());

    QHeaderView *h = grade.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    // One click on the title must leave the indicator on column 0, ascending.
    QCOMPARE(h->sortIndicatorSection(), 0);
    QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);
    QStringList obtidos;
    // Each cell's display text is read, so the comparison is on what the clerk sees, e.g. "9,00"
    // and not the number.
    for (int l = 0; l < grade.model()->rowCount(); ++l)
        obtidos << grade.model()->index(l, 0).data().toString();
    QCOMPARE(obtidos, ordenados);
}

QTEST_MAIN(TestGradeResultado)
#include "tst_graderesultado.moc"
