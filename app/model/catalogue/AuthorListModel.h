#pragma once

#include "records/Author.h"

#include <QAbstractListModel>
#include <QList>

namespace zelvo {

// The authors a grid shows.
class AuthorListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The authors page's arrangement: author 14 moved to the end (when present), then only the
    // authors whose lower-cased name contains the lower-cased `search` or its Cyrillic form, or
    // whose lower-cased Latin name contains it.
    static QList<Author> arrange(QList<Author> authors, const QString& search);

    void show(QList<Author> authors);
    const Author& authorAt(int row) const { return authors_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Author> authors_;
};

} // namespace zelvo
