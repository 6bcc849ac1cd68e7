/*
 * Keeps one category's list state. init reads the stored order and downloaded filter, and the
 * only-downloaded toggle stores its change, and each emits changed. The search lives only in
 * memory.
 */
#include "DownloadedListProvider.h"

#include "settings/Preferences.h"

namespace zelvo {

DownloadedListProvider::DownloadedListProvider(Pages category, QObject* parent)
    : ProviderOnlyDownloaded(parent), category_(category) {}

void DownloadedListProvider::init() {
    onlyDownloaded_ = preferences_.getOnlyDownloaded(category_);
    sort_ = preferences_.getSort(category_);
    Q_EMIT changed();
}

void DownloadedListProvider::sortItems(Sort sort) {
    preferences_.setSort(category_, sort);
    ProviderSort::sortItems(sort);
}

void DownloadedListProvider::toogleOnlyDownloaded(bool value) {
    toogleOnlyDownloaded(value, category_);
    Q_EMIT changed();
}

// The search is kept lower-cased, so the page keeps its own copy of the text as typed.
void DownloadedListProvider::setSearch(const QString& text) {
    search_ = text.toLower();
    Q_EMIT changed();
}

} // namespace zelvo
