#pragma once

#include "downloads/DownloadPrg.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

namespace zelvo {

// What the catalogue screens ask of the download managers: download state, progress, start,
// cancel and removal of a title's files. The managers fill these hooks in when they start and
// announce their changes through the two signals; until then the defaults below answer (an
// audiobook counts as downloaded while its `lastReading` is 1, a book never; downloads are not
// available; removing an audiobook forgets that it was opened).
class BookDownloadSeam : public QObject {
    Q_OBJECT
public:
    static BookDownloadSeam& instance();

    // `BookExtensions::isDownloadedSync`: from what is known in memory, on the UI thread.
    std::function<bool(const Items&)> isDownloadedSync;
    // `BookExtensions::isDownloaded`: may look at the disk.
    std::function<QCoro::Task<bool>(Items)> isDownloaded;
    // The title's id is in the book download manager's `downloadingIds`.
    std::function<bool(qint64 id)> isDownloading;
    // The last record of `progressList` for the title's id, if any.
    std::function<std::optional<DownloadPrg>(qint64 id)> lastProgress;
    // `DownloadHelper::downloadItem`, started without waiting.
    std::function<void(Items)> downloadItem;
    // `DownloadHelper::cancelItem`.
    std::function<void(Items)> cancelItem;
    // `BookExtensions::deleteFile`: removes the files and notifies the library change signal.
    std::function<QCoro::Task<>(Items)> deleteFile;

    // Restores the defaults (tests).
    void reset();

Q_SIGNALS:
    // `progressNotifier`: a progress record or the set of downloading titles changed.
    void progressChanged();
    // `downloadedNotifier`: a book download ended.
    void downloadedChanged();

private:
    friend class AppContext;
    BookDownloadSeam();
};

} // namespace zelvo
