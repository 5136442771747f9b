/*
 * Implements the grid model over a Query. The constructor ties the query's aberto and fechado
 * signals to Recarrega and turns cursorMovido into a 0-based row. Recarrega maps each shown column
 * to a field index once, and data reads each cell through Query::At with that index.
 */
#include "data/QueryModel.h"

#include "base/Exibicao.h"

QStringList CamposDe(const QList<ColunaGrade> &colunas)
{
    QStringList campos;
    for (const ColunaGrade &c : colunas)
        campos << c.campo;
    return campos;
}

QueryModel::QueryModel(Query &q, QObject *parent) : QAbstractTableModel(parent), q_(&q)
{
    connect(&q, &Query::aberto, this, &QueryModel::Recarrega);
    connect(&q, &Query::fechado, this, &QueryModel::Recarrega);
    // RecNo is 1-based with 0 for none, so subtracting 1 gives the 0-based row, or -1.
    connect(&q, &Query::cursorMovido, this, [this] { emit cursorMovido(q_->RecNo() - 1); });
    // Loading once here covers a query that is already open.
    Recarrega();
}

void QueryModel::DefineColunas(const QList<ColunaGrade> &colunas)
{
    colunas_ = colunas;
    Recarrega();
}

void QueryModel::Recarrega()
{
    beginResetModel();
    indices_.clear();
    if (Ativa()) {
        // With no columns set, every field is shown in order. Otherwise each column is matched
        // case-insensitively, the last match kept, and a field the result lacks stays -1 and shows
        // empty cells.
        if (colunas_.isEmpty()) {
            for (int i = 0; i < q_->FieldCount(); ++i)
                indices_.push_back(i);
        } else {
            for (const ColunaGrade &c : colunas_) {
                int indice = -1;
                for (int i = 0; i < q_->FieldCount(); ++i)
                    if (q_->Colunas()[size_t(i)].nome.compare(c.campo, Qt::CaseInsensitive) == 0)
                        indice = i;
                indices_.push_back(indice);
            }
        }
    }
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex &parent) const
{
    // Also 0 once the query is gone, since the QPointer is then null.
    return parent.isValid() || !Ativa() ? 0 : q_->RecordCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Set columns keep their count even while inactive. indices_ is then empty, and data answers
    // empty through its size check.
    return colunas_.isEmpty() ? int(indices_.size()) : int(colunas_.size());
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !Ativa() || index.row() >= q_->RecordCount()
        || size_t(index.column()) >= indices_.size())
        return {};
    const int c = indices_[size_t(index.column())];
    if (c < 0)
        return {};
    const Field f = q_->At(index.row(), c);
    if (role == Qt::DisplayRole)
        return TextoExibicao(f.AsVariant());
    // What a header click sorts by: numbers, money and dates by value, not
    // as text. The sorting view compares only Qt's own types, so money goes
    // as its cents.
    if (role == Qt::UserRole) {
        const QVariant v = f.AsVariant();
        // Money goes as its cents, so 12,34 sorts as 1234.
        if (v.metaType() == QMetaType::fromType<Money>())
            return qlonglong(v.value<Money>().centavos);
        return v;
    }
    if (role == Qt::TextAlignmentRole) {
        const TipoCampo t = f.Kind();
        if (t == TipoCampo::Inteiro || t == TipoCampo::Decimal || t == TipoCampo::Real)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o == Qt::Vertical)
        return {};
    if (!colunas_.isEmpty())
        return section < colunas_.size() ? QVariant(colunas_[section].titulo) : QVariant();
    // Without set columns, headers show field names, and only while the query is open.
    return Ativa() && section < q_->FieldCount() ? QVariant(q_->Colunas()[size_t(section)].nome)
                                                 : QVariant();
}
