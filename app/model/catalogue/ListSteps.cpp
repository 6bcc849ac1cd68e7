#include "ListSteps.h"

#include "BookListExtensions.h"

#include <numeric>

namespace zelvo {

bool ListSteps::keeps(const Items& item) const {
    if (onlyBook && item.mtype != QStringLiteral("book"))
        return false;
    if (onlyAudio && item.mtype != QStringLiteral("audiobook"))
        return false;
    if (!search.isEmpty() && !item.searchContains(search))
        return false;
    return item.searchQavmirimMode(onlyQavmirim);
}

std::vector<qsizetype> ListSteps::keep(const QList<Items>& list,
                                       const std::vector<qsizetype>& ordered) const {
    std::vector<qsizetype> kept;
    kept.reserve(ordered.size());
    for (qsizetype position : ordered) {
        if (keeps(list[position]))
            kept.push_back(position);
    }
    return kept;
}

RememberedList::RememberedList(QList<Items> answer)
    : items_(std::make_shared<const QList<Items>>(std::move(answer))) {}

std::vector<qsizetype> RememberedList::apply(const ListSteps& steps, std::optional<Sort> sort) {
    std::lock_guard lock(mutex_);
    return steps.keep(*items_, ordered(sort));
}

const std::vector<qsizetype>& RememberedList::ordered(std::optional<Sort> sort) {
    if (orderedBy_ && *orderedBy_ == sort)
        return order_;
    if (sort) {
        order_ = BookListExtensions::order(*items_, *sort);
    } else {
        order_.resize(std::size_t(items_->size()));
        std::iota(order_.begin(), order_.end(), qsizetype(0));
    }
    orderedBy_ = sort;
    return order_;
}

} // namespace zelvo
