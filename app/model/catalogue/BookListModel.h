#pragma once

#include "records/Items.h"

#include <QAbstractListModel>
#include <memory>
#include <vector>

namespace zelvo {

// The titles a grid shows: positions into a shared answer, so that showing a filtered or
// reordered list copies no record.
class BookListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void show(std::shared_ptr<const QList<Items>> list, std::vector<qsizetype> positions);
    // The answer whose records are shown.
    std::shared_ptr<const QList<Items>> shownList() const { return list_; }
    const Items& itemAt(int row) const { return (*list_)[positions_[std::size_t(row)]]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const QList<Items>> list_ = std::make_shared<const QList<Items>>();
    std::vector<qsizetype> positions_;
};

} // namespace zelvo
