/*
 * Sorts catalogue records by update time, title or price without comparing the records themselves.
 * Each sort first copies its keys into compact arrays, stable-sorts a list of positions by them,
 * and then either gives that order out or moves the records into it in place. Absent texts come
 * before present ones when ascending and after them when descending. Equal keys keep their list
 * order. Titles compare by the collation keys of the given locale, update times by UTF-16 code
 * units.
 */
#include "BookListExtensions.h"

#include "settings/LocaleExtension.h"
#include "settings/Localization.h"
#include "text/StringToIntExtension.h"

#include <QCollator>
#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

using TextField = OptionalText Items::*;
using Order = std::vector<qsizetype>;

// The texts of one field copied side by side, so that the sort compares them in a small block
// of memory instead of visiting every record's scattered strings again at each comparison.
class TextKeys {
public:
    // Each record becomes a span into one shared buffer; an absent text gets the marker start -1
    // and no units.
    TextKeys(const QList<Items>& list, TextField field) {
        starts_.reserve(std::size_t(list.size()));
        for (const Items& item : list) {
            const OptionalText& text = item.*field;
            if (!text) {
                starts_.push_back({absent, 0});
                continue;
            }
            starts_.push_back({qsizetype(units_.size()), text->size()});
            units_.append(QStringView(*text).utf16(), std::size_t(text->size()));
        }
    }

    // Absent before every text, then plain UTF-16 code unit order.
    bool before(qsizetype left, qsizetype right) const {
        const Span& leftSpan = starts_[std::size_t(left)];
        const Span& rightSpan = starts_[std::size_t(right)];
        if (leftSpan.start == absent || rightSpan.start == absent)
            return leftSpan.start == absent && rightSpan.start != absent;
        return view(leftSpan) < view(rightSpan);
    }

private:
    struct Span {
        qsizetype start;
        qsizetype size;
    };
    static constexpr qsizetype absent = -1;

    QStringView view(const Span& span) const {
        return QStringView(units_.data() + span.start, span.size);
    }

    std::vector<Span> starts_;
    std::u16string units_;
};

Order positions(qsizetype count) {
    Order order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), qsizetype(0));
    return order;
}

Order orderByText(const QList<Items>& list, TextField field, bool descending) {
    const TextKeys keys(list, field);
    Order order = positions(list.size());
    std::stable_sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
        // Descending swaps the arguments instead of negating the result, so equal keys still
        // compare false and keep their order.
        return descending ? keys.before(right, left) : keys.before(left, right);
    });
    return order;
}

// Titles by the alphabet of a language. Each title's collation key is made once, so that a
// comparison is a plain comparison of two keys.
Order orderByName(const QList<Items>& list, bool descending, const QLocale& collation) {
    const QCollator collator(collation);
    std::vector<QCollatorSortKey> keys;
    std::vector<bool> absent;
    keys.reserve(std::size_t(list.size()));
    absent.reserve(std::size_t(list.size()));
    for (const Items& item : list) {
        // An absent title gets the key of an empty one, and the absent flags keep it apart from a
        // present empty title.
        keys.push_back(collator.sortKey(item.title.value_or(QString())));
        absent.push_back(!item.title);
    }
    const auto before = [&](qsizetype left, qsizetype right) {
        const auto l = std::size_t(left);
        const auto r = std::size_t(right);
        if (absent[l] || absent[r])
            return absent[l] && !absent[r];
        return keys[l].compare(keys[r]) < 0;
    };
    Order order = positions(list.size());
    std::stable_sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
        return descending ? before(right, left) : before(left, right);
    });
    return order;
}

// Prices are read once per record, not once per comparison.
Order orderByPrice(const QList<Items>& list, bool descending) {
    std::vector<qint64> prices;
    prices.reserve(std::size_t(list.size()));
    for (const Items& item : list)
        prices.push_back(StringToIntExtension::toIntSafety(item.pricesum));
    Order order = positions(list.size());
    std::stable_sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
        // Strict comparisons keep equal prices in list order in both directions.
        return descending ? prices[std::size_t(left)] > prices[std::size_t(right)]
                          : prices[std::size_t(left)] < prices[std::size_t(right)];
    });
    return order;
}

Order orderOf(const QList<Items>& list, Sort sort, const QLocale& collation) {
    switch (sort) {
    case Sort::updated:
        return orderByText(list, &Items::updated, true);
    case Sort::updatedA:
        return orderByText(list, &Items::updated, false);
    // Here the plain name is ascending and the "A" form descending, the reverse of the update and
    // price sorts.
    case Sort::named:
        return orderByName(list, false, collation);
    case Sort::namedA:
        return orderByName(list, true, collation);
    case Sort::priced:
        return orderByPrice(list, true);
    case Sort::pricedA:
        return orderByPrice(list, false);
    }
    // A value outside the listed sorts keeps the current order.
    return positions(list.size());
}

// Puts record order[k] at position k, following each cycle of the permutation, so that every
// record is moved about once and no second list is allocated.
void permute(QList<Items>& list, const Order& order) {
    // Calling data() on a non-const list detaches a shared list first, so copies held elsewhere
    // keep their order.
    Items* records = list.data();
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
        // A position already filled by an earlier cycle is skipped, and so is a record already in
        // its place.
        if (placed[start] || std::size_t(order[start]) == start)
            continue;
        // With the order 2, 0, 1, record 0 is held, position 0 takes record 2, position 2 takes
        // record 1, and position 1 gets the held record 0.
        Items held = std::move(records[start]);
        std::size_t position = start;
        for (;;) {
            const std::size_t source = std::size_t(order[position]);
            placed[position] = true;
            if (source == start) {
                records[position] = std::move(held);
                break;
            }
            records[position] = std::move(records[source]);
            position = source;
        }
    }
}

} // namespace

QLocale BookListExtensions::interfaceCollation() {
    return LocaleExtension::collationLanguage(Localization::instance().currentLocale());
}

QList<Items>& BookListExtensions::sorting(QList<Items>& list, Sort sort, const QLocale& collation) {
    // The whole order is computed before any record moves, so every key is read from the list as
    // it was.
    permute(list, orderOf(std::as_const(list), sort, collation));
    return list;
}

std::vector<qsizetype> BookListExtensions::order(const QList<Items>& list, Sort sort,
                                                 const QLocale& collation) {
    return orderOf(list, sort, collation);
}

std::optional<QList<Items>> BookListExtensions::sorting(std::optional<QList<Items>> list, Sort sort,
                                                        const QLocale& collation) {
    // An absent list is given back absent.
    if (list)
        sorting(*list, sort, collation);
    return list;
}

} // namespace zelvo
