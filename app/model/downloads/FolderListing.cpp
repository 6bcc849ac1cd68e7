/*
 * Refreshes a folder's cached listing in the background, keeping only the newest finished listing.
 */
#include "FolderListing.h"

#include "FileTasks.h"

#include <QCoroFuture>
#include <QPointer>

namespace zelvo {

QFuture<QStringList> FolderListing::entryNames(const QString& folder) {
    return FileTasks::entryNames(folder);
}

QCoro::Task<> FolderListing::readFolder(std::optional<QString> folder) {
    QPointer<FolderListing> self(this);
    // Numbered before the await. Say listings 1 and 2 start and 2 ends first: it is shown, and
    // when 1 ends it is dropped since 1 < 2.
    const int listing = ++listingsStarted_;
    QSet<QString> paths;
    if (folder) {
        const QString prefix = *folder;
        QFuture<QStringList> reading = entryNames(prefix);
        const QStringList names = co_await reading;
        for (const QString& name : names)
            paths.insert(prefix + name);
    }
    if (!self || listing < self->listingShown_)
        co_return;
    self->listingShown_ = listing;
    self->paths_ = paths;
}

} // namespace zelvo
