/*
 * Keeps the show-all page's multi-title selection: the ticked records in tick order, a set of
 * their ids for lookups and the summed price, which each change recomputes through calculate
 * before emitting selectionChanged.
 */
#include "SearchProviders.h"

#include "text/StringToIntExtension.h"

#include <QLoggingCategory>

namespace zelvo {

namespace {

Q_LOGGING_CATEGORY(logSelection, "zelvo.catalogue")

qint64 idOf(const Items& item) {
    // Titles without an id all map to -1, so the selection treats them as one title.
    return item.id.value_or(-1);
}

// A price text that reads as 0 although it is not a zero.
bool isMalformedPrice(const std::optional<QString>& price, qint64 value) {
    // Example: with a value of 0, "abc" gives true, while "0.00", "0" and blank text give false.
    if (value != 0 || !price || price->trimmed().isEmpty())
        return false;
    for (QChar unit : *price) {
        if (!unit.isSpace() && unit != QLatin1Char('0') && unit != QLatin1Char('.'))
            return true;
    }
    return false;
}

} // namespace

void AllBooksPageProvider::toogleOpened() {
    selectionMode_ = !selectionMode_;
    Q_EMIT selectionChanged();
}

void AllBooksPageProvider::addToList(const Items& item) {
    if (item.purchased == 1 || selectedIds_.contains(idOf(item)))
        return;
    selected_.append(item);
    selectedIds_.insert(idOf(item));
    calculate();
    Q_EMIT selectionChanged();
}

void AllBooksPageProvider::removeToList(const Items& item) {
    // QSet::remove reports whether the id was there, so an unticked title changes nothing and
    // emits no signal.
    if (!selectedIds_.remove(idOf(item)))
        return;
    selected_.removeIf([id = idOf(item)](const Items& ticked) { return idOf(ticked) == id; });
    calculate();
    Q_EMIT selectionChanged();
}

void AllBooksPageProvider::calculate() {
    qint64 total = 0;
    for (const Items& item : std::as_const(selected_)) {
        const qint64 price = StringToIntExtension::toIntSafety(item.pricesum);
        if (isMalformedPrice(item.pricesum, price))
            qCWarning(logSelection)
                << "Title" << idOf(item) << "has a price that is no number:" << *item.pricesum;
        total += price;
    }
    totalPrice_ = total;
}

void AllBooksPageProvider::followListed(const QList<Items>& listed) {
    if (selected_.isEmpty())
        return;
    // With repeated ids in listed the last record wins; the pointers are used only within this
    // call, while listed lives.
    QHash<qint64, const Items*> byId;
    for (const Items& item : listed)
        byId.insert(idOf(item), &item);
    QList<Items> kept;
    for (const Items& ticked : std::as_const(selected_)) {
        const Items* now = byId.value(idOf(ticked));
        if (now && now->purchased != 1)
            kept.append(*now);
    }
    // The ids are rebuilt from the kept records so that the set and the list stay in step.
    selected_ = kept;
    selectedIds_.clear();
    for (const Items& item : std::as_const(selected_))
        selectedIds_.insert(idOf(item));
    calculate();
    Q_EMIT selectionChanged();
}

bool AllBooksPageProvider::isSelected(const Items& item) const {
    return selectedIds_.contains(idOf(item));
}

QList<qint64> AllBooksPageProvider::selectedIds() const {
    QList<qint64> ids;
    for (const Items& item : selected_)
        ids << idOf(item);
    return ids;
}

} // namespace zelvo
