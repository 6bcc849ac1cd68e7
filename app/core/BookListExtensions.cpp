/*
 * Reorders a list of book records by one of the Sort orders. It first computes a permutation of
 * record positions with a stable sort over indices, keyed on a text field or on a price parsed
 * once per record. It then moves each record once, in that order, into a new list. The optional
 * overload sorts in place when a list is present and passes an absent list through.
 */
#include "core/BookListExtensions.h"

#include "core/StringToIntExtension.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace zelvo {
namespace {

using TextField = std::optional<QString> Items::*;

// Absent before every text, then plain UTF-16 code unit order.
bool textBefore(const std::optional<QString>& left, const std::optional<QString>& right) {
    // When either side is absent, this is true only for absent before present, so two absent
    // values compare equal and keep their order.
    if (!left || !right)
        return !left && right;
    return QStringView(*left) < QStringView(*right);
}

std::vector<qsizetype> positions(qsizetype count) {
    std::vector<qsizetype> order(static_cast<std::size_t>(count));
    // Identity permutation from 0 to count - 1; a count of 3 gives {0, 1, 2}.
    std::iota(order.begin(), order.end(), qsizetype(0));
    return order;
}

// The record positions in the order of one text field.
std::vector<qsizetype> orderByText(const QList<Items>& list, TextField field, bool descending) {
    std::vector<qsizetype> order = positions(list.size());
    std::stable_sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
        const auto& leftText = list[left].*field;
        const auto& rightText = list[right].*field;
        // Descending swaps the arguments instead of negating the result, so equal texts still
        // compare equal and the stable sort keeps them in list order.
        return descending ? textBefore(rightText, leftText) : textBefore(leftText, rightText);
    });
    return order;
}

// Prices are read once per record, not once per comparison.
std::vector<qsizetype> orderByPrice(const QList<Items>& list, bool descending) {
    std::vector<qint64> prices;
    prices.reserve(std::size_t(list.size()));
    // Each price is parsed once into prices, indexed by record position, so the comparator only
    // reads numbers.
    for (const Items& item : list)
        prices.push_back(StringToIntExtension::toIntSafety(item.pricesum));
    std::vector<qsizetype> order = positions(list.size());
    std::stable_sort(order.begin(), order.end(), [&](qsizetype left, qsizetype right) {
        return descending ? prices[left] > prices[right] : prices[left] < prices[right];
    });
    return order;
}

std::vector<qsizetype> orderOf(const QList<Items>& list, Sort sort) {
    switch (sort) {
    case Sort::updated:
        // For `updated` and `priced` the plain value sorts descending and the A form ascending;
        // for titles it is the other way round, with `named` ascending and `namedA` descending.
        return orderByText(list, &Items::updated, true);
    case Sort::updatedA:
        return orderByText(list, &Items::updated, false);
    case Sort::named:
        return orderByText(list, &Items::title, false);
    case Sort::namedA:
        return orderByText(list, &Items::title, true);
    case Sort::priced:
        return orderByPrice(list, true);
    case Sort::pricedA:
        return orderByPrice(list, false);
    }
    // Reached only for a value outside the enumerators; the list keeps its order.
    return positions(list.size());
}

} // namespace

QList<Items>& BookListExtensions::sorting(QList<Items>& list, Sort sort) {
    // std::as_const makes the comparators use the const operator[], which does not detach a shared
    // list while the order is computed.
    const std::vector<qsizetype> order = orderOf(std::as_const(list), sort);
    // Records are moved once, into their final places, instead of at every step of the sort.
    QList<Items> sorted;
    sorted.reserve(list.size());
    // data() detaches a shared list, so the moves take records from this list's own copy; each
    // position occurs once in order, so no record is moved twice.
    Items* records = list.data();
    for (qsizetype position : order)
        sorted.append(std::move(records[position]));
    // The moved-from list is replaced as a whole by the sorted one.
    list = std::move(sorted);
    return list;
}

std::optional<QList<Items>> BookListExtensions::sorting(std::optional<QList<Items>> list,
                                                        Sort sort) {
    // The list is sorted inside the optional, which is then returned by value.
    if (list)
        sorting(*list, sort);
    return list;
}

} // namespace zelvo
