#pragma once

#include "DownloadedListProvider.h"
#include "KindListProvider.h"
#include "SearchProviders.h"

#include <QPointer>
#include <functional>

namespace zelvo {

// One face for the different list state holders, so that one page type serves every list:
// what a holder does not have answers false (filters) or nothing (actions).
struct ListHolderAccess {
    QPointer<QObject> object;
    QPointer<ProviderSort> providerSort;
    std::function<QString()> search = [] { return QString(); };
    std::function<void(const QString&)> setSearch = [](const QString&) {};
    std::function<bool()> onlyDownloaded = [] { return false; };
    std::function<void(bool)> toogleOnlyDownloaded = [](bool) {};
    std::function<bool()> onlyBook = [] { return false; };
    std::function<bool()> onlyAudio = [] { return false; };
    std::function<void()> setOnlyBooks = [] {};
    std::function<void()> setOnlyAudio = [] {};
    // Calls `listener` (owned by `receiver`) at every change of the holder.
    std::function<void(QObject* receiver, std::function<void()> listener)> onChanged;

    static ListHolderAccess of(DownloadedListProvider* holder);
    static ListHolderAccess of(KindListProvider* holder);
    static ListHolderAccess of(AllBooksPageProvider* holder);
};

} // namespace zelvo
