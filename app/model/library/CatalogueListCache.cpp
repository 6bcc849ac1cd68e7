#include "CatalogueListCache.h"

#include <algorithm>

namespace zelvo {

CatalogueListCache::CatalogueListCache(qsizetype capacity)
    : capacity_(std::max<qsizetype>(capacity, 1)) {}

void CatalogueListCache::invalidate(const QSet<QString>& writtenTables) {
    ++revision_;
    for (const QString& table : writtenTables)
        writtenAt_.insert(table, revision_);
    answers_.removeIf([&](decltype(answers_)::iterator entry) {
        return entry->readTables.intersects(writtenTables);
    });
}

std::optional<QList<Items>> CatalogueListCache::find(const QString& sql,
                                                     const QVariantList& arguments) {
    const auto found = answers_.find(keyOf(sql, arguments));
    if (found == answers_.end())
        return std::nullopt;
    found->lastUse = ++uses_;
    return found->items;
}

void CatalogueListCache::store(const QString& sql, const QVariantList& arguments,
                               quint64 revisionAtIssue, const QSet<QString>& readTables,
                               const QList<Items>& answer) {
    for (const QString& table : readTables) {
        if (writtenAt_.value(table) > revisionAtIssue)
            return;
    }
    const QString key = keyOf(sql, arguments);
    if (!answers_.contains(key) && answers_.size() >= capacity_)
        dropLeastRecentlyUsed();
    answers_.insert(key, Answer{answer, readTables, ++uses_});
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
