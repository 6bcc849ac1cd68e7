/*
 * Keeps the answers of catalogue list queries, keyed by their SQL text and typed arguments.
 * `invalidate` raises a revision and records, per written table, the revision of its last write;
 * it then drops each answer that read one of those tables, or marks changed titles stale in it.
 * Callers must take `revision()` before issuing a query and pass it to `store`, which refuses
 * answers whose tables were written since. `find` returns an answer with its stale titles, and
 * when the cache is full the answer used least recently goes first.
 */
#include "CatalogueListCache.h"

#include "DatabaseChanges.h"
#include "LibraryTables.h"

#include <algorithm>

namespace zelvo {

namespace {

// The titles whose rows `rows` names, when every changed row is a title's (the title tables are
// keyed by the title's id) and none changed a column that places titles; otherwise nothing.
std::optional<QSet<qint64>> changedTitles(const platform::ChangedRows& rows) {
    // With unknown rows no title can be singled out, so every answer reading a written table is
    // dropped.
    if (!rows.known)
        return std::nullopt;
    const QSet<QString> titleTables = DatabaseChanges::titleTables();
    QSet<qint64> titles;
    for (auto table = rows.columns.cbegin(); table != rows.columns.cend(); ++table) {
        if (!DatabaseChanges::touches({table.key()}, titleTables))
            return std::nullopt;
        for (auto row = table->cbegin(); row != table->cend(); ++row) {
            for (const QString& column : row.value()) {
                // A changed placing column can move a title within a list, so only a full re-run
                // is right.
                if (library::placingColumns().contains(column.toLower()))
                    return std::nullopt;
            }
            titles.insert(row.key());
        }
    }
    return titles;
}

} // namespace

CatalogueListCache::CatalogueListCache(qsizetype capacity)
    : capacity_(std::max<qsizetype>(capacity, 1)) {}

void CatalogueListCache::invalidate(const QSet<QString>& writtenTables,
                                    const platform::ChangedRows& rows) {
    // The revision rises on every call, so a later `store` can tell a write happened after its
    // issue.
    ++revision_;
    for (const QString& table : writtenTables)
        writtenAt_.insert(table, revision_);
    const std::optional<QSet<qint64>> titles = changedTitles(rows);
    answers_.removeIf([&](decltype(answers_)::iterator entry) {
        if (!entry->readTables.intersects(writtenTables))
            return false;
        if (!titles)
            return true;
        entry->staleTitles.unite(*titles);
        // An answer with more stale titles than `followedRows` is dropped.
        return entry->staleTitles.size() > platform::ChangedRows::followedRows;
    });
}

std::optional<CatalogueListCache::Kept> CatalogueListCache::find(const QString& sql,
                                                                 const QVariantList& arguments) {
    const auto found = answers_.find(keyOf(sql, arguments));
    if (found == answers_.end())
        return std::nullopt;
    found->lastUse = ++uses_;
    return Kept{found->items, found->staleTitles};
}

void CatalogueListCache::store(const QString& sql, const QVariantList& arguments,
                               quint64 revisionAtIssue, const QSet<QString>& readTables,
                               const QList<Items>& answer) {
    for (const QString& table : readTables) {
        // A table never written yields 0, never above. If a query is issued at revision 3 and
        // Items is then written at 4, its answer is discarded.
        if (writtenAt_.value(table) > revisionAtIssue)
            return;
    }
    const QString key = keyOf(sql, arguments);
    // Replacing an existing key evicts nothing, and the new answer starts with no stale titles.
    if (!answers_.contains(key) && answers_.size() >= capacity_)
        dropLeastRecentlyUsed();
    answers_.insert(key, Answer{answer, readTables, {}, ++uses_});
}

void CatalogueListCache::dropLeastRecentlyUsed() {
    const auto oldest = std::min_element(
        answers_.begin(), answers_.end(),
        [](const Answer& left, const Answer& right) { return left.lastUse < right.lastUse; });
    if (oldest != answers_.end())
        answers_.erase(oldest);
}

QString CatalogueListCache::keyOf(const QString& sql, const QVariantList& arguments) {
    QString key = sql;
    for (const QVariant& argument : arguments) {
        // The type name keeps the text "1" and the number 1 apart.
        key += QChar(0x1F) + QLatin1String(argument.typeName()) + QChar(0x1E) + argument.toString();
    }
    return key;
}

} // namespace zelvo
