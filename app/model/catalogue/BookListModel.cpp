#include "BookListModel.h"

#include "CatalogueText.h"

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
    if (role == Qt::DisplayRole)
        return CatalogueText::title(item);
    if (role == Qt::AccessibleTextRole)
        return CatalogueText::cardName(item);
    return {};
}

} // namespace zelvo
