#include "CatalogueListCache.h"

namespace zelvo {

void CatalogueListCache::invalidate() {
    ++revision_;
    answers_.clear();
}

std::optional<QList<Items>> CatalogueListCache::find(const QString& sql,
                                                     const QVariantList& arguments) const {
    const auto found = answers_.constFind(keyOf(sql, arguments));
    if (found == answers_.constEnd())
        return std::nullopt;
    return found.value();
}

void CatalogueListCache::store(const QString& sql, const QVariantList& arguments,
                               quint64 revisionAtIssue, const QList<Items>& answer) {
    if (revisionAtIssue == revision_)
        answers_.insert(keyOf(sql, arguments), answer);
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
