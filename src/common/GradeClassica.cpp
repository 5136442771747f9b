#include "common/GradeClassica.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QPainter>

namespace {
// The row header shows no numbers, only a triangle on the current row.
class IndicadorLinha : public QHeaderView {
public:
    explicit IndicadorLinha(QTableView *grade) : QHeaderView(Qt::Vertical, grade), grade_(grade)
    {
        setSectionsClickable(false);
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(14);
    }

protected:
    void paintSection(QPainter *p, const QRect &r, int linha) const override
    {
        QStyleOptionHeader op;
        initStyleOption(&op);
        op.rect = r;
        op.section = linha;
        style()->drawControl(QStyle::CE_Header, &op, p, this);
        if (linha != grade_->currentIndex().row())
            return;
        const int meio = r.center().y();
        const int x = r.left() + 4;
        const QPoint seta[3] = {{x, meio - 4}, {x + 5, meio}, {x, meio + 4}};
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(palette().color(QPalette::WindowText));
        p->drawPolygon(seta, 3);
        p->restore();
    }

private:
    QTableView *grade_;
};
} // namespace

void InstalaIndicadorLinha(QTableView *grade)
{
    grade->setVerticalHeader(new IndicadorLinha(grade));
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 4);
}

GradeClassica::GradeClassica(QWidget *parent) : QTableView(parent)
{
    InstalaIndicadorLinha(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
}

void GradeClassica::currentChanged(const QModelIndex &atual, const QModelIndex &anterior)
{
    QTableView::currentChanged(atual, anterior);
    verticalHeader()->viewport()->update();
}

namespace {
class RodaComoSetas : public QObject {
public:
    explicit RodaComoSetas(QObject *dono) : QObject(dono) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        auto *grade = qobject_cast<GradeClassica *>(QApplication::focusWidget());
        if (!grade)
            return false;
        const int giro = static_cast<QWheelEvent *>(e)->angleDelta().y();
        QKeyEvent tecla(QEvent::KeyPress, giro > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(grade, &tecla);
        return true;
    }
};
} // namespace

void InstalaRodaComoSetas(QObject *dono)
{
    new RodaComoSetas(dono);
}
