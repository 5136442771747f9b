/*
 * Builds the search result grid: the QueryModel sits behind a QSortFilterProxyModel that the grid
 * owns, so a header click sorts only the view while the record set keeps its own order.
 * DefineModelo sets the source, puts the view back in source order whenever the model is reset,
 * and creates a SeguidorConsulta from both the model and the view. Clicks, keys, double clicks and
 * wheel turns end in linhaEscolhida, and Enter or a double click also sends linhaConfirmada; the
 * key, double-click and wheel handlers send nothing when the record set is empty. paintEvent draws
 * the empty text over an empty grid.
 */
#include "common/GradeResultado.h"

#include "common/GradeClassica.h"
#include "common/SeguidorConsulta.h"
#include "data/QueryModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QWheelEvent>

GradeResultado::GradeResultado(QWidget *parent)
    : QTableView(parent), visao_(new QSortFilterProxyModel(this))
{
    InstalaIndicadorLinha(this);
    // Sorting compares each cell's Qt::UserRole value, not the text shown.
    visao_->setSortRole(Qt::UserRole);
    // The view is re-sorted only by a header click, not when the source data changes.
    visao_->setDynamicSortFilter(false);
    setModel(visao_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setHighlightSections(false);
    // Set before sorting is enabled, because enabling it sorts at once by the indicator's column;
    // -1 keeps the source order.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(this, &QAbstractItemView::clicked, this, [this] { emit linhaEscolhida(); });
}

void GradeResultado::DefineModelo(QueryModel *modelo)
{
    modelo_ = modelo;
    visao_->setSourceModel(modelo);
    // A new opening shows the statement's order again (the follower, made
    // after this, then puts the grid on its first row).
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        visao_->sort(-1);
    });
    seguidor_ = new SeguidorConsulta(this, modelo, visao_);
    DefineLarguras(this, modelo);
}

void GradeResultado::DefineCorAlternada(const QColor &cor)
{
    InstalaCorAlternada(this, cor);
}

void GradeResultado::PausaAcompanhamento()
{
    if (seguidor_)
        seguidor_->Pausa();
}

void GradeResultado::RetomaAcompanhamento()
{
    if (seguidor_)
        seguidor_->Retoma();
}

int GradeResultado::LinhaAtual() const
{
    return seguidor_ ? seguidor_->LinhaAtual() : -1;
}

bool GradeResultado::TemLinhas() const
{
    return modelo_ && modelo_->rowCount() > 0;
}

void GradeResultado::keyPressEvent(QKeyEvent *e)
{
    // Enter is read before the base handler runs; the base handler runs first so the current row
    // has already moved when the signals go out.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QTableView::keyPressEvent(e);
    if (!TemLinhas())
        return;
    emit linhaEscolhida();
    if (enter)
        emit linhaConfirmada();
}

void GradeResultado::keyReleaseEvent(QKeyEvent *e)
{
    QTableView::keyReleaseEvent(e);
    if (TemLinhas() && !e->isAutoRepeat())
        emit linhaEscolhida();
}

void GradeResultado::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (!TemLinhas())
        return;
    emit linhaEscolhida();
    emit linhaConfirmada();
}

void GradeResultado::wheelEvent(QWheelEvent *e)
{
    // No scrolling of its own: one row per turn, as the arrows.
    e->accept();
    if (!TemLinhas())
        return;
    // Rows are counted in the view's order: from visible row 3, a turn away goes to 2 and a turn
    // toward the clerk goes to 4; from row 0 a turn away gives -1, so the row stays but
    // linhaEscolhida is still sent.
    const int linhaVisivel = currentIndex().isValid() ? currentIndex().row() : 0;
    const int destino = e->angleDelta().y() > 0 ? linhaVisivel - 1 : linhaVisivel + 1;
    if (destino >= 0 && destino < visao_->rowCount())
        setCurrentIndex(visao_->index(destino, currentIndex().isValid() ? currentIndex().column() : 0));
    emit linhaEscolhida();
}

void GradeResultado::paintEvent(QPaintEvent *e)
{
    QTableView::paintEvent(e);
    // The empty text is drawn only when the record set has no rows and a text was given.
    if (TemLinhas() || textoVazio_.isEmpty())
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, textoVazio_);
}
