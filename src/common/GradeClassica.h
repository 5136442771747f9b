#pragma once
// The classic data grid of the record forms: a read-only table over any
// model, with a row indicator (a marker on the current row), row and column
// lines and columns the clerk can widen. Up keeps its grid meaning in it (the
// application keyboard hook leaves it alone); other grids are not this class.

#include <QTableView>

// The row header of the record grids: no numbers, a marker on the current
// row.
void InstalaIndicadorLinha(QTableView *grade);

class GradeClassica : public QTableView {
    Q_OBJECT
public:
    explicit GradeClassica(QWidget *parent = nullptr);

protected:
    void currentChanged(const QModelIndex &atual, const QModelIndex &anterior) override;
};

// While dono lives, a turn of the mouse wheel over the program becomes Down
// (towards the clerk, or no turn) or Up (away) for a classic grid that has
// the focus, so the wheel steps through its rows one at a time. Every other
// event passes untouched, and the application keyboard hook keeps working
// beside it.
void InstalaRodaComoSetas(QObject *dono);
