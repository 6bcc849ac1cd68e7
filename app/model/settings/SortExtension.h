#pragma once

#include "Sort.h"

#include <QString>
#include <QStringView>
#include <array>

namespace zelvo {

class SortExtension {
public:
    SortExtension() = delete;

    static constexpr std::array<Sort, 6> values{Sort::updated,  Sort::named,  Sort::priced,
                                                Sort::updatedA, Sort::namedA, Sort::pricedA};

    // The order stored under a name; `updated` for an absent (null) or unknown name. Names are
    // matched exactly, case included.
    static Sort getSort(QStringView name);

    // The name an order is stored under.
    static QString name(Sort sort);
};

} // namespace zelvo
