#include "AuthorListModel.h"

#include "CatalogueText.h"
#include "text/Translate.h"

#include <algorithm>

namespace zelvo {

namespace {
constexpr qint64 authorShownLast = 14;
}

QList<Author> AuthorListModel::arrange(QList<Author> authors, const QString& search) {
    const auto last = std::find_if(authors.begin(), authors.end(), [](const Author& author) {
        return author.id == authorShownLast;
    });
    if (last != authors.end()) {
        Author moved = *last;
        authors.erase(last);
        authors.append(moved);
    }
    if (search.isEmpty())
        return authors;
    const QString query = search.toLower();
    const QString cyrillic = Translate::toCyrilic(query);
    QList<Author> kept;
    for (const Author& author : authors) {
        if (!author.authorName)
            continue;
        const QString name = author.authorName->toLower();
        // The Latin form is what the Latin interface shows (see Items::searchContains).
        if (name.contains(query) || name.contains(cyrillic) ||
            Translate::toLatin(*author.authorName).toLower().contains(query))
            kept.append(author);
    }
    return kept;
}

void AuthorListModel::show(QList<Author> authors) {
    beginResetModel();
    authors_ = std::move(authors);
    endResetModel();
}

int AuthorListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(authors_.size());
}

QVariant AuthorListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return CatalogueText::authorName(authors_[index.row()]);
    return {};
}

} // namespace zelvo
