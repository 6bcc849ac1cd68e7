#pragma once

#include <QString>

namespace zelvo {

// List orders; stored by name, so the names are part of the stored data.
enum class Sort { updated, named, priced, updatedA, namedA, pricedA };

namespace SortExtension {
// The order stored under a name; `updated` for an absent or unrecognised name.
Sort getSort(const QString& name);
QString name(Sort sort);
} // namespace SortExtension

} // namespace zelvo
