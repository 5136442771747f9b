#pragma once
// Keeps a grid's current row and its record set's current row together: a
// move of the record set (paging, a printout walking it, a new opening)
// moves the grid, and a row the clerk moves to in the grid becomes the
// record set's current row. Both record-set grids (the classic grid and the
// result grid) follow their record set through one of these.

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QAbstractProxyModel;
class QueryModel;

class SeguidorConsulta : public QObject {
    Q_OBJECT
public:
    // visao: the model between the grid and the record set's model, when
    // the grid shows it through one (a sorted view); the grid must already
    // show its model.
    SeguidorConsulta(QAbstractItemView *grade, QueryModel *modelo, QAbstractProxyModel *visao = nullptr);

    // While paused the grid does not follow the record set's moves (a
    // printout walks it); resuming puts the grid on its current row.
    void Pausa() { pausado_ = true; }
    void Retoma();

    // The record set's row (0-based) of the grid's current row; -1 for none.
    int LinhaAtual() const;

private:
    void Segue(int linha);
    void GradeMudou();

    QAbstractItemView *grade_;
    QPointer<QueryModel> modelo_;
    QAbstractProxyModel *visao_;
    bool pausado_ = false;
    bool movendo_ = false;
};
