#pragma once
// The classic data grid of the record forms: a read-only table over any
// model, with a row indicator (a marker on the current row), row and column
// lines and columns the clerk can widen. Up keeps its grid meaning in it (the
// application keyboard hook leaves it alone); other grids are not this class.
//
// Over a record set it follows the record set's current row and moves it
// when the clerk moves in the grid; the form hears the clerk's clicks and
// keys through its signals, and marks the title of the column it sorted by:
//
//   DBGrid1->DefineModelo(modelo);
//   connect(DBGrid1, &GradeClassica::tituloClicado, this, ...);
//   DBGrid1->MarcaTitulo(coluna);

#include <QColor>
#include <QTableView>

class QAbstractItemView;
class QueryModel;
class SeguidorConsulta;

// The row header of the record grids: no numbers, a marker on the current
// row.
void InstalaIndicadorLinha(QTableView *grade);

// The cells of every second row (the 2nd, 4th, ... as the grid shows them)
// are drawn on cor; a selected cell keeps the selection look.
void InstalaCorAlternada(QAbstractItemView *grade, const QColor &cor);

// The widths the model's column descriptions give (0 keeps the default).
void DefineLarguras(QTableView *grade, const QueryModel *modelo);

class GradeClassica : public QTableView {
    Q_OBJECT
public:
    explicit GradeClassica(QWidget *parent = nullptr);

    // Shows a record set and follows its current row; the columns' widths
    // come from the model's column descriptions.
    void DefineModelo(QueryModel *modelo);
    QueryModel *Modelo() const { return modelo_; }
    void PausaAcompanhamento();
    void RetomaAcompanhamento();

    // Every title on the button face in black; the title of coluna (-1:
    // none) on the button shadow in white.
    void MarcaTitulo(int coluna);
    int TituloMarcado() const;

signals:
    // A click on a column title.
    void tituloClicado(int coluna);
    // A double click anywhere in the grid.
    void duploClique();
    // Enter pressed in the grid (the grid keeps it from the window).
    void enterPressionado();
    // Up or Down released in the grid, once per press (the repeats of a
    // held key are not releases).
    void setaSolta();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QueryModel *modelo_ = nullptr;
    SeguidorConsulta *seguidor_ = nullptr;
};

// While dono lives, a turn of the mouse wheel over the program becomes Down
// (towards the clerk, or no turn) or Up (away) for a classic grid that has
// the focus, so the wheel steps through its rows one at a time. Every other
// event passes untouched, and the application keyboard hook keeps working
// beside it.
void InstalaRodaComoSetas(QObject *dono);
