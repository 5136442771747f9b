// The classic data grid: read-only over an editable model.
#include "common/GradeClassica.h"

#include "support/TeclasFoco.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>

class TestGrade : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void naoEdita();
    void rodaViraSetas_data();
    void rodaViraSetas();
    void rodaSoEnquantoDonoVive();
};

void TestGrade::cleanup()
{
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// The model would accept edits; the grid must not offer any.
void TestGrade::naoEdita()
{
    QStandardItemModel modelo(2, 2);
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c)
            modelo.setItem(l, c, new QStandardItem(QStringLiteral("v%1%2").arg(l).arg(c)));
    GradeClassica grade;
    grade.setModel(&modelo);
    QVERIFY(MostraAtiva(&grade));
    grade.setFocus();
    grade.setCurrentIndex(modelo.index(0, 0));

    Tecla(Qt::Key_F2);
    Digita(QStringLiteral("x"));
    Tecla(Qt::Key_Return);
    const QRect celula = grade.visualRect(modelo.index(1, 1));
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, Qt::NoModifier, celula.center());
    // No cell editor was opened.
    QVERIFY(grade.viewport()->findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(modelo.item(0, 0)->text(), QStringLiteral("v00"));
    QCOMPARE(modelo.item(1, 1)->text(), QStringLiteral("v11"));
    // The double click still makes the cell current, as a click does.
    QCOMPARE(grade.currentIndex(), modelo.index(1, 1));
}

namespace {
struct GradeComEdit {
    QWidget janela;
    QStandardItemModel modelo{5, 1};
    GradeClassica *grade = new GradeClassica(&janela);
    QLineEdit *edit = new QLineEdit(&janela);

    GradeComEdit()
    {
        for (int l = 0; l < 5; ++l)
            modelo.setItem(l, 0, new QStandardItem(QString::number(l)));
        grade->setModel(&modelo);
        edit->move(0, 300);
        janela.resize(300, 340);
    }
    void Roda(QWidget *alvo, int giro)
    {
        QWheelEvent e(QPointF(5, 5), alvo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, giro),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(alvo, &e);
    }
};
} // namespace

void TestGrade::rodaViraSetas_data()
{
    QTest::addColumn<int>("giro");
    QTest::addColumn<int>("linha");
    QTest::newRow("para o usuário desce") << -120 << 3;
    QTest::newRow("sem giro desce") << 0 << 3;
    QTest::newRow("para longe sobe") << 120 << 1;
}

// The wheel steps one row, as the arrow key would, whichever control is
// under the pointer: it is the grid with the focus that moves.
void TestGrade::rodaViraSetas()
{
    QFETCH(int, giro);
    QFETCH(int, linha);
    GradeComEdit g;
    QObject dono;
    InstalaRodaComoSetas(&dono);
    QVERIFY(MostraAtiva(&g.janela));
    g.grade->setFocus();
    g.grade->setCurrentIndex(g.modelo.index(2, 0));
    g.Roda(g.edit, giro);
    QCOMPARE(g.grade->currentIndex().row(), linha);
}

// Only while its owner lives, and only for a grid with the focus.
void TestGrade::rodaSoEnquantoDonoVive()
{
    GradeComEdit g;
    QVERIFY(MostraAtiva(&g.janela));
    {
        QObject dono;
        InstalaRodaComoSetas(&dono);
        g.edit->setFocus();
        g.grade->setCurrentIndex(g.modelo.index(2, 0));
        g.Roda(g.grade->viewport(), -120);
        QCOMPARE(g.grade->currentIndex().row(), 2);
    }
    g.grade->setFocus();
    g.Roda(g.grade->viewport(), -120);
    QCOMPARE(g.grade->currentIndex().row(), 2);
}

QTEST_MAIN(TestGrade)
#include "tst_grade.moc"
