/*
 * Runs a list page's filter steps over a remembered query answer and keeps the costly parts
 * between runs. RememberedList shares the records, caches one order with the sort and collation it
 * was made for, and builds a title index on demand, all under one mutex. When a new answer
 * arrives, withMarksOf or succeededBy carries the cached order and index over where they still
 * hold.
 */
#include "ListSteps.h"

#include "BookListExtensions.h"

#include <numeric>

namespace zelvo {

bool ListSteps::keepsKindAndAuthor(const Items& item) const {
    // With both flags set nothing passes, as no record has both mtypes; the last check hands
    // onlyQavmirim to the record's own searchQavmirimMode.
    if (onlyBook && item.mtype != QStringLiteral("book"))
        return false;
    if (onlyAudio && item.mtype != QStringLiteral("audiobook"))
        return false;
    return item.searchQavmirimMode(onlyQavmirim);
}

std::vector<qsizetype> ListSteps::keep(const QList<Items>& list,
                                       const std::vector<qsizetype>& ordered,
                                       const std::vector<char>& titleMatches) const {
    const bool searching = !search.isEmpty();
    std::vector<qsizetype> kept;
    kept.reserve(ordered.size());
    for (qsizetype position : ordered) {
        // titleMatches is read only while searching, when it must hold a flag for every position
        // in ordered; without a search it may be empty, as titleMatches() returns it.
        if (searching && !titleMatches[std::size_t(position)])
            continue;
        if (keepsKindAndAuthor(list[position]))
            kept.push_back(position);
    }
    return kept;
}

RememberedList::RememberedList(QList<Items> answer)
    : items_(std::make_shared<const QList<Items>>(std::move(answer))) {}

std::vector<qsizetype> RememberedList::apply(const ListSteps& steps, std::optional<Sort> sort) {
    std::lock_guard lock(mutex_);
    // Both helpers may build and cache under this lock, so concurrent apply calls wait for each
    // other instead of building the same order or index twice.
    const std::vector<char> matches = titleMatches(steps.search);
    return steps.keep(*items_, ordered(sort, steps.collation), matches);
}

bool RememberedList::needsPreparing(const ListSteps& steps, std::optional<Sort> sort) {
    if (size() < workerThreshold)
        return false;
    // A worker holding the list is preparing it: the next steps wait in line on a worker too.
    std::unique_lock lock(mutex_, std::try_to_lock);
    // A lock held elsewhere means preparation is under way; answering true sends this call to a
    // worker behind it instead of blocking the caller here.
    if (!lock.owns_lock())
        return true;
    // An empty orderedBy_ means no order is cached yet; a held but empty inner value means the
    // query's own order was cached.
    const bool ordered = orderedBy_ && *orderedBy_ == sort && orderedIn_ == steps.collation;
    const bool indexed = steps.search.isEmpty() || searchIndex_;
    return !ordered || !indexed;
}

std::vector<char> RememberedList::titleMatches(const QString& search) {
    if (search.isEmpty())
        return {};
    if (!searchIndex_)
        searchIndex_ = std::make_shared<const TitleSearchIndex>(*items_);
    return searchIndex_->matching(search);
}

namespace {

// The record without the marks a card shows, which no filter step and no order reads.
Items withoutMarks(Items item) {
    item.saved.reset();
    item.read.reset();
    item.lastReading.reset();
    item.isfinished.reset();
    item.time.reset();
    return item;
}

} // namespace

std::optional<std::vector<qsizetype>>
RememberedList::changedMarksOnly(const QList<Items>& answer) const {
    const QList<Items>& shown = *items_;
    if (answer.size() != shown.size())
        return std::nullopt;
    std::vector<qsizetype> changed;
    for (qsizetype position = 0; position < shown.size(); ++position) {
        if (answer[position] == shown[position])
            continue;
        // Example: when only position 3 differs in its saved mark, the stripped records are equal
        // and the result is {3}; a different title anywhere gives nothing.
        if (withoutMarks(answer[position]) != withoutMarks(shown[position]))
            return std::nullopt;
        changed.push_back(position);
    }
    return changed;
}

std::shared_ptr<RememberedList> RememberedList::withMarksOf(QList<Items> answer) {
    // The new list is built before locking, so only the copies of the cached order and index
    // happen under the lock.
    auto adopted = std::make_shared<RememberedList>(std::move(answer));
    std::lock_guard lock(mutex_);
    adopted->orderedBy_ = orderedBy_;
    adopted->orderedIn_ = orderedIn_;
    adopted->order_ = order_;
    adopted->searchIndex_ = searchIndex_;
    return adopted;
}

namespace {

bool sameAtEveryPosition(const QList<Items>& left, const QList<Items>& right,
                         OptionalText Items::*field) {
    if (left.size() != right.size())
        return false;
    for (qsizetype position = 0; position < left.size(); ++position) {
        if (left[position].*field != right[position].*field)
            return false;
    }
    return true;
}

// The field an order compares; none for the query's own order, which reads nothing.
OptionalText Items::*fieldOrderedBy(std::optional<Sort> sort) {
    if (!sort)
        return nullptr;
    switch (*sort) {
    case Sort::updated:
    case Sort::updatedA:
        return &Items::updated;
    case Sort::named:
    case Sort::namedA:
        return &Items::title;
    case Sort::priced:
    case Sort::pricedA:
        return &Items::pricesum;
    }
    // Reached only for a Sort value the switch does not list.
    return &Items::title;
}

} // namespace

std::shared_ptr<RememberedList> RememberedList::succeededBy(QList<Items> answer) {
    auto next = std::make_shared<RememberedList>(std::move(answer));
    std::lock_guard lock(mutex_);
    const QList<Items>& before = *items_;
    const QList<Items>& after = next->items();
    if (searchIndex_ && sameAtEveryPosition(before, after, &Items::title))
        next->searchIndex_ = searchIndex_;
    // A cached order is a list of positions, so it carries over only to an answer of the same
    // length; with no field to compare, the query's own order, the length alone suffices.
    if (orderedBy_ && before.size() == after.size()) {
        const auto field = fieldOrderedBy(*orderedBy_);
        if (!field || sameAtEveryPosition(before, after, field)) {
            next->orderedBy_ = orderedBy_;
            next->orderedIn_ = orderedIn_;
            next->order_ = order_;
        }
    }
    return next;
}

void RememberedList::prepareSearch() {
    std::lock_guard lock(mutex_);
    if (!searchIndex_)
        searchIndex_ = std::make_shared<const TitleSearchIndex>(*items_);
}

const std::vector<qsizetype>& RememberedList::ordered(std::optional<Sort> sort,
                                                      const QLocale& collation) {
    if (orderedBy_ && *orderedBy_ == sort && orderedIn_ == collation)
        return order_;
    if (sort) {
        order_ = BookListExtensions::order(*items_, *sort, collation);
    } else {
        // The query's own order is the identity: for three records, {0, 1, 2}.
        order_.resize(std::size_t(items_->size()));
        std::iota(order_.begin(), order_.end(), qsizetype(0));
    }
    orderedBy_ = sort;
    orderedIn_ = collation;
    return order_;
}

} // namespace zelvo
