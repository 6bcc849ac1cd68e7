/*
 * Converts between Sort values and the names they are stored under through a single table of
 * pairs, so both directions share one spelling.
 */
#include "Sort.h"

#include <array>
#include <utility>

namespace zelvo::SortExtension {
namespace {
constexpr std::array<std::pair<Sort, const char*>, 6> names{{
    {Sort::updated, "updated"},
    {Sort::named, "named"},
    {Sort::priced, "priced"},
    {Sort::updatedA, "updatedA"},
    {Sort::namedA, "namedA"},
    {Sort::pricedA, "pricedA"},
}};
} // namespace

Sort getSort(const QString& name) {
    for (const auto& [sort, sortName] : names) {
        if (name == QLatin1String(sortName))
            return sort;
    }
    // An unknown or empty name falls back to `updated`.
    return Sort::updated;
}

QString name(Sort sort) {
    for (const auto& [candidate, sortName] : names) {
        if (candidate == sort)
            return QString::fromLatin1(sortName);
    }
    // Reached only for a value absent from the table; it gives the same text as `updated`'s entry.
    return QStringLiteral("updated");
}

} // namespace zelvo::SortExtension
