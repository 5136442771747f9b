#pragma once
// The result grid of a search: a read-only table over a record set (a
// QueryModel) with a row indicator, ellipsis in long cells, alternate rows
// tinted and a text when it is empty. It follows the record set's current
// row and moves it when the clerk picks a row.
//
// A click on a column header sorts only what the grid shows: the record
// set keeps the order of its statement, which the arrows and the printout
// follow. The application keyboard hook treats it as any control (Up goes
// back), and the wheel filter of classic grids leaves it alone: its wheel
// steps one row by itself.

#include <QColor>
#include <QPointer>
#include <QTableView>

class QueryModel;
class QSortFilterProxyModel;
class SeguidorConsulta;

class GradeResultado : public QTableView {
    Q_OBJECT
public:
    explicit GradeResultado(QWidget *parent = nullptr);

    // Binds the grid to a record set; its columns' widths come from the
    // model's column descriptions.
    void DefineModelo(QueryModel *modelo);
    QueryModel *Modelo() const { return modelo_; }
    QSortFilterProxyModel *Visao() const { return visao_; }

    void DefineTextoVazio(const QString &texto) { textoVazio_ = texto; viewport()->update(); }
    void DefineCorAlternada(const QColor &cor);

    // While paused the grid does not follow the record set's row moves
    // (a printout walks it); resuming puts the grid on its current row.
    void PausaAcompanhamento();
    void RetomaAcompanhamento();

    // The record set's row (0-based) of the grid's current row; -1 for none.
    int LinhaAtual() const;

signals:
    // The clerk pointed at a row: a click or double click on a cell, a key,
    // the wheel. The record set is already on that row.
    void linhaEscolhida();
    // A double click on the grid or Enter: the clerk wants that record.
    void linhaConfirmada();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool TemLinhas() const;

    QPointer<QueryModel> modelo_;
    QSortFilterProxyModel *visao_;
    SeguidorConsulta *seguidor_ = nullptr;
    QString textoVazio_;
};
