/*
 * Keeps a grid's current row and a QueryModel's record-set cursor in step in both directions.
 * Cursor moves and model resets call Segue with RecNo minus one, turning the 1-based record number
 * into a 0-based row. The grid's currentChanged calls GradeMudou, which sets RecNo to the row plus
 * one. movendo_ keeps Segue's own setCurrentIndex from echoing back, and pausado_ stops following
 * until Retoma.
 */
#include "common/SeguidorConsulta.h"

#include "data/QueryModel.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QItemSelectionModel>

SeguidorConsulta::SeguidorConsulta(QAbstractItemView *grade, QueryModel *modelo, QAbstractProxyModel *visao)
    : QObject(grade), grade_(grade), modelo_(modelo), visao_(visao)
{
    connect(&modelo->Consulta(), &Query::cursorMovido, this, [this] {
        if (!pausado_ && modelo_)
            Segue(modelo_->Consulta().RecNo() - 1);
    });
    // A new opening: the grid stands on the record set's row (the first).
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        if (!pausado_ && modelo_)
            Segue(modelo_->Consulta().RecNo() - 1);
    });
    connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { GradeMudou(); });
}

void SeguidorConsulta::Retoma()
{
    pausado_ = false;
    if (modelo_)
        Segue(modelo_->Consulta().RecNo() - 1);
}

int SeguidorConsulta::LinhaAtual() const
{
    const QModelIndex atual = grade_->currentIndex();
    // With a proxy between them, the grid's index is mapped back to the source model's row.
    const QModelIndex i = visao_ ? visao_->mapToSource(atual) : atual;
    return i.isValid() ? i.row() : -1;
}

void SeguidorConsulta::Segue(int linha)
{
    // Out-of-range rows and the row already current are ignored, which also ends the round trip
    // when the cursor moved because the grid did.
    if (!modelo_ || linha < 0 || linha >= modelo_->rowCount() || linha == LinhaAtual())
        return;
    movendo_ = true;
    // The current column is kept, so only the row changes; with no current index, column 0 is
    // used.
    const int coluna = grade_->currentIndex().isValid() ? grade_->currentIndex().column() : 0;
    const QModelIndex destino = modelo_->index(linha, coluna);
    grade_->setCurrentIndex(visao_ ? visao_->mapFromSource(destino) : destino);
    movendo_ = false;
}

void SeguidorConsulta::GradeMudou()
{
    // The clerk moved in the grid: the record set goes to that row.
    if (movendo_ || !modelo_)
        return;
    const int linha = LinhaAtual();
    if (linha >= 0)
        modelo_->Consulta().SetRecNo(linha + 1);
}
