/*
 * Keeps the only-downloaded flag in memory and writes it to the preferences under the given page;
 * neither step emits changed.
 */
#include "ProviderOnlyDownloaded.h"

#include "settings/Preferences.h"

namespace zelvo {

ProviderOnlyDownloaded::ProviderOnlyDownloaded(QObject* parent)
    : ProviderSort(parent), preferences_(Preferences::instance()) {}

void ProviderOnlyDownloaded::toogleOnlyDownloaded(bool value, Pages page) {
    onlyDownloaded_ = value;
    preferences_.setOnlyDownloaded(value, page);
}

} // namespace zelvo
