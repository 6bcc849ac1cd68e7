#include "BookListModel.h"

namespace zelvo {

void BookListModel::show(std::shared_ptr<const QList<Items>> list,
                         std::vector<qsizetype> positions) {
    beginResetModel();
    list_ = std::move(list);
    positions_ = std::move(positions);
    endResetModel();
}

int BookListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(positions_.size());
}

QVariant BookListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Items& item = itemAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return item.title.value_or(QString());
    return {};
}

} // namespace zelvo
