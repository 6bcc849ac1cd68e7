/*
 * Keeps one title's preview state in step with the download manager, the folder listings and the
 * library. Every change signal leads to refresh, which schedules readState on the next event-loop
 * turn. Each refresh takes a new generation number, and readState drops its results when a later
 * refresh has started or the object is gone. So only the newest read reaches stored_, downloaded_
 * and the signals.
 */
#include "BookPreviewState.h"

#include "BookFileExtensions.h"
#include "DownloadHelper.h"
#include "DownloadLogging.h"
#include "base/StartDetached.h"
#include "catalogue/BookExtensions.h"
#include "library/BooksDao.h"
#include "library/ConfigDao.h"
#include "library/DatabaseChanges.h"
#include "library/DbSingleton.h"
#include "records/BookConfig.h"

#include <QPointer>
#include <QTimer>

namespace zelvo {

BookPreviewState::BookPreviewState(Items item, QObject* parent)
    : QObject(parent), item_(std::move(item)) {
    DownloadHelper& downloads = DownloadHelper::instance();
    connect(&downloads, &DownloadHelper::progressChanged, this, [this] {
        Q_EMIT progressChanged();
        // Ticks of a running download change only the progress; its start and end the state.
        if (BookFileExtensions::isDownloading(item_) != downloadingAsked_)
            refresh();
    });
    connect(&downloads.downloadedNotifier(), &DownloadedNotifier::changed, this,
            &BookPreviewState::refresh);
    // A change to any title table reads the stored record and the file again.
    DbSingleton::instance().tableChanges().follow(this, DatabaseChanges::titleTables(),
                                                  [this] { refresh(); });
    // A book counts as downloaded only once its download record is stored too.
    connect(&DbSingleton::instance(), &DbSingleton::keysChanged, this, &BookPreviewState::refresh);
}

bool BookPreviewState::isDownloading() const {
    return BookFileExtensions::isDownloading(item_);
}

DownloadPrg BookPreviewState::progress() const {
    return DownloadHelper::instance().progressOf(item_.id.value_or(-1));
}

void BookPreviewState::refresh() {
    const int generation = ++generation_;
    // Recorded here so that the progress handler reads again only when the downloading state
    // differs from this value.
    downloadingAsked_ = BookFileExtensions::isDownloading(item_);
    // Deferred with a zero timer. Two refreshes in one turn give, say, generations 3 and 4, and
    // the read of 3 is discarded when it resumes.
    QTimer::singleShot(0, this, [this, generation] {
        startDetached(readState(generation),
                      {logDownloads(), QStringLiteral("Reading a title's stored state")});
    });
}

QCoro::Task<> BookPreviewState::readState(int generation) {
    // The guard is checked after each await, since the dialog may close while the library or the
    // file is being read.
    QPointer<BookPreviewState> self(this);
    std::optional<Items> stored;
    if (BooksDao* dao = DbSingleton::instance().booksDao()) {
        // A title without an id is looked up as -1. Without an open library nothing is read, and
        // the catalogue record stands in for the stored one below.
        auto reading = dao->getBook(item_.id.value_or(-1));
        stored = co_await std::move(reading);
    }
    if (!self || generation != generation_)
        co_return;
    // A book's file is named from the catalogue record; an audiobook's state is in the library.
    const Items known = BookExtensions::isBook(item_) ? item_ : stored.value_or(item_);
    auto checking = BookFileExtensions::isDownloaded(known);
    const bool downloaded = co_await std::move(checking);
    if (!self || generation != generation_)
        co_return;
    stored_ = stored;
    downloaded_ = downloaded;
    // Long texts are taken over only when the list's record has neither description nor contents
    // and the stored one has at least one, so texts the caller already had are kept.
    if (stored && !item_.description && !item_.contents &&
        (stored->description || stored->contents)) {
        item_.description = stored->description;
        item_.contents = stored->contents;
        item_.tableContents = stored->tableContents;
        Q_EMIT longTextsRead();
    }
    Q_EMIT stateRead();
}

QCoro::Task<bool> BookPreviewState::checkDownloaded() {
    return BookFileExtensions::isDownloaded(item_);
}

void BookPreviewState::startDownload() {
    startDetached(DownloadHelper::instance().downloadItem(item_),
                  {logDownloads(), QStringLiteral("Downloading a book")});
}

void BookPreviewState::cancelDownload() {
    DownloadHelper::instance().cancelItem(item_);
}

QCoro::Task<> BookPreviewState::markOpenedForUse() {
    ConfigDao* configs = DbSingleton::instance().configDao();
    // This function does not suspend, so the exception reaches the caller at the call itself, not
    // through the returned task.
    if (!configs)
        throw std::runtime_error("the library database is not open");
    return configs->insertConfig(BookConfig::openedForUse(known()));
}

QCoro::Task<> BookPreviewState::removeFiles() {
    return BookFileExtensions::deleteFile(known());
}

} // namespace zelvo
