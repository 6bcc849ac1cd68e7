/*
 * Maps each Sort to the name it is stored under and back by scanning one six-entry table, so both
 * directions read the same pairs.
 */
#include "SortExtension.h"

namespace zelvo {
namespace {

struct SortName {
    Sort sort;
    QStringView name;
};

constexpr std::array<SortName, 6> sortNames{{
    {Sort::updated, u"updated"},
    {Sort::named, u"named"},
    {Sort::priced, u"priced"},
    {Sort::updatedA, u"updatedA"},
    {Sort::namedA, u"namedA"},
    {Sort::pricedA, u"pricedA"},
}};

} // namespace

Sort SortExtension::getSort(QStringView name) {
    for (const SortName& entry : sortNames) {
        if (entry.name == name)
            return entry.sort;
    }
    return Sort::updated;
}

QString SortExtension::name(Sort sort) {
    for (const SortName& entry : sortNames) {
        if (entry.sort == sort)
            return entry.name.toString();
    }
    // Reached only for a value outside the enum; it answers the first entry's name, "updated".
    return sortNames.front().name.toString();
}

} // namespace zelvo
