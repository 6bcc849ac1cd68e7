/*
 * Reads the authors through a query coroutine, keeps the last answer and shows it arranged by the
 * holder's search. Each read carries a generation number, and an answer or failure from a read
 * that a newer one replaced, or that outlived the model, is dropped. A write to a read table marks
 * the answer stale. The next holder change then reads again, or the write itself does once reading
 * again on write is set. A holder change while the answer is fresh only arranges it again.
 */
#include "AuthorListModel.h"

#include "CatalogueText.h"
#include "SearchProviders.h"
#include "base/StartDetached.h"
#include "text/Translate.h"

#include <QLoggingCategory>
#include <algorithm>

namespace zelvo {

Q_LOGGING_CATEGORY(logAuthorList, "zelvo.catalogue")

namespace {
constexpr qint64 authorShownLast = 14;
}

AuthorListModel::AuthorListModel(QObject* parent) : QAbstractListModel(parent) {}

AuthorListModel::AuthorListModel(Query query, QSet<QString> readTables, AuthorsProvider* holder,
                                 QObject* parent)
    : QAbstractListModel(parent), query_(std::move(query)), holder_(holder) {
    // The table names are stored lower-cased, so that libraryWrote compares them without regard to
    // case.
    for (const QString& table : readTables)
        readTables_.insert(table.toLower());
    if (holder)
        connect(holder, &AuthorsProvider::changed, this, &AuthorListModel::holderChanged);
}

QList<Author> AuthorListModel::arrange(QList<Author> authors, const QString& search) {
    // Only the first author with that id is moved: ids 3, 14, 7 become 3, 7, 14.
    const auto last = std::find_if(authors.begin(), authors.end(), [](const Author& author) {
        return author.id == authorShownLast;
    });
    if (last != authors.end()) {
        Author moved = *last;
        authors.erase(last);
        authors.append(moved);
    }
    // An empty search keeps every author, even those without a name; a non-empty one never keeps a
    // nameless author.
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

void AuthorListModel::reload() {
    if (!query_)
        return;
    // Each reload raises the generation, so an earlier read still running finds its number
    // outdated and drops its answer.
    startDetached(runQuery(++generation_),
                  {logAuthorList(), QStringLiteral("Reading the authors")});
}

void AuthorListModel::libraryWrote(const QSet<QString>& tables) {
    // Table names are case-insensitive in SQL.
    for (const QString& table : tables) {
        if (readTables_.contains(table.toLower()))
            rememberedIsStale_ = true;
    }
    if (rememberedIsStale_ && readsAgainOnWrite_)
        reload();
}

void AuthorListModel::holderChanged() {
    // Typing in the search with a fresh answer only filters again; after a write to a read table,
    // or before any answer, the authors are read again.
    if (remembered_ && !rememberedIsStale_)
        showArranged();
    else
        reload();
}

QCoro::Task<> AuthorListModel::runQuery(int generation) {
    QPointer<AuthorListModel> self(this);
    // A write that ends while the query runs may be in its answer or not: read again next time.
    rememberedIsStale_ = false;
    QList<Author> answer;
    try {
        auto reading = query_();
        answer = co_await std::move(reading);
    } catch (const std::exception& error) {
        // A failure of a replaced read, or one after the model is gone, is dropped without a log.
        if (!self || generation != generation_)
            co_return;
        qCWarning(logAuthorList) << "Reading the authors failed:" << error.what();
        rememberedIsStale_ = true;
        // A list already shown stays; a list never shown offers to try again.
        if (!remembered_)
            Q_EMIT listFailed();
        co_return;
    }
    if (!self || generation != generation_)
        co_return;
    remembered_ = std::move(answer);
    showArranged();
}

void AuthorListModel::showArranged() {
    // Without a holder the search is empty, so every author is shown.
    QList<Author> arranged = arrange(*remembered_, holder_ ? holder_->search() : QString());
    // The same authors again (a search that keeps them all, an unchanged answer): the grid
    // keeps its place.
    if (arranged != authors_)
        show(std::move(arranged));
    Q_EMIT listShown();
}

void AuthorListModel::relabel() {
    if (!authors_.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

void AuthorListModel::show(QList<Author> authors) {
    // The whole list is replaced, so the views are told to drop every row at once.
    beginResetModel();
    authors_ = std::move(authors);
    endResetModel();
}

int AuthorListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(authors_.size());
}

QVariant AuthorListModel::data(const QModelIndex& index, int role) const {
    // A row past the end gives an empty value instead of reading outside the list.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return CatalogueText::authorName(authors_[index.row()]);
    return {};
}

} // namespace zelvo
