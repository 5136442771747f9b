#pragma once
// A read-only table model over a Query's fetched rows, so a grid shows a
// record set. It follows the query through its signals: opening and closing
// it (a commit closes it under the view) reset the model, and a move of its
// current row is announced, so the grid can follow it. Cells give the text
// the clerk reads (Qt::DisplayRole) and, for sorting, the value itself
// (Qt::UserRole): a header click orders money, numbers and dates by value,
// not as text.

#include "data/Query.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

// A column of a grid over a record set: the field it shows, its caption and
// its width in pixels (0: the view's default).
struct ColunaGrade {
    QString campo;
    QString titulo;
    int largura = 0;
};

// The fields of the columns, in their order.
QStringList CamposDe(const QList<ColunaGrade> &colunas);

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(Query &q, QObject *parent = nullptr);

    // Columns to show; empty shows every field under its own name.
    void DefineColunas(const QList<ColunaGrade> &colunas);
    const QList<ColunaGrade> &Colunas() const { return colunas_; }
    void Recarrega();
    Query &Consulta() const { return *q_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

signals:
    // The record set's current row moved (0-based; -1 for none).
    void cursorMovido(int linha);

private:
    bool Ativa() const { return q_ && q_->Active(); }
    // The query may die before the model (a window's members go before its
    // child widgets): the model then shows no rows.
    QPointer<Query> q_;
    QList<ColunaGrade> colunas_;
    // Field index of each shown column, worked out once per opening, so a
    // cell reads in constant time.
    std::vector<int> indices_;
};
