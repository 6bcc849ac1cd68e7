/*
 * Connects a list page's actions to the stored preferences: each kind flip writes the shared keys,
 * then init re-reads the filter and this category's order and emits changed.
 */
#include "KindListProvider.h"

#include "settings/Preferences.h"

namespace zelvo {

KindListProvider::KindListProvider(Pages sortCategory, SortStorage storage, QObject* parent)
    : ProviderOnlyDownloaded(parent), sortCategory_(sortCategory), storage_(storage) {}

void KindListProvider::init() {
    // Passing the current search back keeps the typed text, which the preferences do not hold.
    filter_ = KindFilter::read(preferences_, filter_.search);
    sort_ = preferences_.getSort(sortCategory_);
    Q_EMIT changed();
}

void KindListProvider::sortItems(Sort sort) {
    if (storage_ == SortStorage::stored)
        preferences_.setSort(sortCategory_, sort);
    ProviderSort::sortItems(sort);
}

void KindListProvider::setOnlyBooks() {
    KindFilter::flipOnlyBooks(preferences_);
    init();
}

void KindListProvider::setOnlyAudio() {
    KindFilter::flipOnlyAudio(preferences_);
    init();
}

void KindListProvider::setSearch(const QString& text) {
    filter_.search = text.toLower();
    Q_EMIT changed();
}

} // namespace zelvo
