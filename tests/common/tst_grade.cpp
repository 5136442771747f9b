// The classic data grid: read-only over an editable model.
#include "common/GradeClassica.h"

#include "support/TeclasFoco.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QWheelEvent>

// Each private slot is a test case QTest runs in declaration order, with cleanup run after every
// one of them.
class TestGrade : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void naoEdita();
    void indicadorNaLinhaAtual();
    void corAlternada();
    void sinaisDoEscriturario();
    void rodaViraSetas_data();
    void rodaViraSetas();
    void rodaSoEnquantoDonoVive();
};

void TestGrade::cleanup()
{
    // Any top-level widget still alive here means a test left a window behind; each test keeps its
    // widgets on the stack or parented to one of them so nothing outlives it.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// The model would accept edits; the grid must not offer any.
void TestGrade::naoEdita()
{
    // Each cell holds "v" plus its row and column, e.g. row 1, column 1 holds "v11", so any edit
    // would show up as a changed known text.
    QStandardItemModel modelo(2, 2);
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c)
            modelo.setItem(l, c, new QStandardItem(QStringLiteral("v%1%2").arg(l).arg(c)));
    GradeClassica grade;
    grade.setModel(&modelo);
    QVERIFY(MostraAtiva(&grade));
    grade.setFocus();
    grade.setCurrentIndex(modelo.index(0, 0));

    // F2, a typed character and Return are the usual way into and out of a cell editor; had they
    // opened one, "x" would have been committed to cell (0, 0).
    Tecla(Qt::Key_F2);
    Digita(QStringLiteral("x"));
    Tecla(Qt::Key_Return);
    // The double click goes to the centre of cell (1, 1), the other usual edit trigger, on a
    // different cell from the keys.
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
// Parenting the model to dono ties its lifetime to the grid passed in, so it is gone before
// cleanup counts windows.
QStandardItemModel *Modelo(QObject *dono, int linhas)
{
    auto *m = new QStandardItemModel(linhas, 2, dono);
    for (int l = 0; l < linhas; ++l)
        for (int c = 0; c < 2; ++c)
            m->setItem(l, c, new QStandardItem(QStringLiteral("v%1%2").arg(l).arg(c)));
    return m;
}
} // namespace

// The marker stands on the current row only, and moves with it.
void TestGrade::indicadorNaLinhaAtual()
{
    GradeClassica grade;
    grade.setModel(Modelo(&grade, 3));
    QVERIFY(MostraAtiva(&grade));
    QHeaderView *linhas = grade.verticalHeader();
    // Grabs the vertical header as an image and scans the pixel line through the middle of the
    // row's section; any pixel with lightness under 100 counts as the marker. A section at
    // position 30 with height 20 is scanned at y = 40.
    const auto escuro = [linhas](int linha) {
        const QImage im = linhas->grab().toImage();
        const int meio = linhas->sectionViewportPosition(linha) + linhas->sectionSize(linha) / 2;
        for (int x = 0; x < im.width(); ++x)
            if (im.pixelColor(x, meio).lightness() < 100)
                return true;
        return false;
    };
    grade.setCurrentIndex(grade.model()->index(1, 0));
    QVERIFY(escuro(1));
    QVERIFY(!escuro(0) && !escuro(2));
    // Row 2 in a different column checks that the marker follows the row, not the cell.
    grade.setCurrentIndex(grade.model()->index(2, 1));
    QVERIFY(escuro(2));
    QVERIFY(!escuro(1));
}

void TestGrade::corAlternada()
{
    GradeClassica grade;
    grade.setModel(Modelo(&grade, 4));
    // An explicit colour, distinct from the palette's Base, so the two row kinds can be told
    // apart.
    const QColor azul(223, 239, 255);
    InstalaCorAlternada(&grade, azul);
    QVERIFY(MostraAtiva(&grade));
    const QImage im = grade.viewport()->grab().toImage();
    // Each row's second-column cell is sampled 3 pixels inside its top-left corner, clear of the
    // grid lines; rows 1 and 3 must carry the installed colour, rows 0 and 2 the palette's Base.
    for (int l = 0; l < 4; ++l)
        QCOMPARE(im.pixelColor(grade.visualRect(grade.model()->index(l, 1)).topLeft() + QPoint(3, 3)),
                 l % 2 == 1 ? azul : grade.palette().color(QPalette::Base));
}

// What the grid tells its window: a title clicked, a double click, Enter
// (which the window's default button never sees), Up or Down released once
// per press.
void TestGrade::sinaisDoEscriturario()
{
    // Return on a dialog normally clicks its default button and closes the dialog, so the spy on
    // OK and the visibility check below show that the grid kept the key for itself.
    QDialog janela;
    auto *padrao = new QPushButton(QStringLiteral("OK"), &janela);
    padrao->setDefault(true);
    auto *grade = new GradeClassica(&janela);
    grade->setModel(Modelo(grade, 3));
    // The grid starts at y = 40, leaving the top of the dialog to the OK button.
    grade->setGeometry(0, 40, 300, 200);
    janela.resize(300, 250);
    QSignalSpy titulo(grade, &GradeClassica::tituloClicado);
    QSignalSpy duplo(grade, &GradeClassica::duploClique);
    QSignalSpy enter(grade, &GradeClassica::enterPressionado);
    QSignalSpy seta(grade, &GradeClassica::setaSolta);
    QSignalSpy ok(padrao, &QPushButton::clicked);
    QVERIFY(MostraAtiva(&janela));
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 0));

    QHeaderView *h = grade->horizontalHeader();
    // Clicks 5 pixels inside the left edge of section 1's title, so the signal must carry 1.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    QCOMPARE(titulo.count(), 1);
    QCOMPARE(titulo.first().first().toInt(), 1);
    QCOMPARE(grade->currentIndex(), grade->model()->index(0, 0));   // a title click selects nothing

    Tecla(Qt::Key_Return);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(ok.count(), 0);
    QVERIFY(janela.isVisible());

    Tecla(Qt::Key_Down);
    QCOMPARE(seta.count(), 1);
    QCOMPARE(grade->currentIndex().row(), 1);
    // Up is pressed, then an auto-repeat release is sent by hand (the last argument true marks it
    // as repeat); that one must not count, only the real release that follows.
    QTest::sendKeyEvent(QTest::Press, grade, Qt::Key_Up, QString(), Qt::NoModifier);
    QKeyEvent repeticao(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(grade, &repeticao);
    QCOMPARE(seta.count(), 1);
    QTest::sendKeyEvent(QTest::Release, grade, Qt::Key_Up, QString(), Qt::NoModifier);
    QCOMPARE(seta.count(), 2);
    // Left moves no row up or down, so the count stays at 2.
    Tecla(Qt::Key_Left);
    QCOMPARE(seta.count(), 2);

    // Below the last row too.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, grade->viewport()->height() - 5));
    QCOMPARE(duplo.count(), 1);
}

namespace {
// A window holding the grid over five rows "0" to "4" and a line edit below it at y = 300, so a
// wheel can be sent to a control other than the grid.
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
        // A wheel event at local point (5, 5) of alvo with vertical angle delta giro and no pixel
        // delta; 120 is one notch.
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
    // From row 2, -120 and 0 both end on row 3, and 120 ends on row 1.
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
    // The wheel handling is tied to dono, which lives until this test ends.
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
        // dono is destroyed at the closing brace, which is what the second half of the test relies
        // on.
        QObject dono;
        InstalaRodaComoSetas(&dono);
        // The line edit has the focus, so even a wheel over the grid's own viewport must leave row
        // 2 current.
        g.edit->setFocus();
        g.grade->setCurrentIndex(g.modelo.index(2, 0));
        g.Roda(g.grade->viewport(), -120);
        QCOMPARE(g.grade->currentIndex().row(), 2);
    }
    // Now the grid has the focus but dono is gone, so the wheel must not move it either.
    g.grade->setFocus();
    g.Roda(g.grade->viewport(), -120);
    QCOMPARE(g.grade->currentIndex().row(), 2);
}

QTEST_MAIN(TestGrade)
#include "tst_grade.moc"
