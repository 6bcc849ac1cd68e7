#pragma once

#include "records/Items.h"
#include "settings/Sort.h"

#include <QList>
#include <QLocale>
#include <optional>
#include <vector>

namespace zelvo {

class BookListExtensions {
public:
    BookListExtensions() = delete;

    // Sorts the list in place by the order and returns it. Titles compare by the alphabet of
    // `collation` (QCollator), so "Ё" follows "Е"; update times compare code unit by code unit.
    // An absent text sorts below every text, so it comes first in ascending and last in
    // descending orders. Prices are read by StringToIntExtension::toIntSafety. Records that
    // compare equal keep their order.
    static QList<Items>& sorting(QList<Items>& list, Sort sort, const QLocale& collation);
    // The same for a list that may be absent; an absent list stays absent.
    static std::optional<QList<Items>> sorting(std::optional<QList<Items>> list, Sort sort,
                                               const QLocale& collation);
    // The positions of the records in the order, leaving the list as it is: position k of the
    // answer is the index of the record that `sorting` would put at k. Safe on any thread.
    static std::vector<qsizetype> order(const QList<Items>& list, Sort sort,
                                        const QLocale& collation);
    // The alphabet the name orders follow: that of the current interface language (read on the
    // UI thread).
    static QLocale interfaceCollation();
};

} // namespace zelvo
