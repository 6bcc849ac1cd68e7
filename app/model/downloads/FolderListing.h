#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

namespace zelvo {

// The cached listing of one download folder, so that screens can ask synchronously whether a
// file is there. Entries are kept as the folder path followed by the entry name.
class FolderListing : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True when the last listing held an entry with exactly this path.
    bool isListed(const QString& path) const { return paths_.contains(path); }
    QSet<QString> lists() const { return paths_; }

protected:
    // Lists the folder (only that folder) and replaces the cached entries; an unset or missing
    // folder lists as empty. A listing that ends after a later one is dropped, so the cache
    // never goes back to an older state of the folder.
    QCoro::Task<> readFolder(std::optional<QString> folder);
    // The names of the folder's entries, read off the user-interface thread.
    virtual QFuture<QStringList> entryNames(const QString& folder);

private:
    QSet<QString> paths_;
    int listingsStarted_ = 0;
    int listingShown_ = 0;
};

} // namespace zelvo
