/*
 * Supplies the download seam's default hooks and restores them on request. The constructor calls
 * reset, so a new seam answers before any download manager replaces a hook.
 */
#include "BookDownloadSeam.h"

#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "catalogue/BookExtensions.h"
#include "library/DbSingleton.h"
#include "records/BookConfig.h"

#include <QLoggingCategory>
#include <stdexcept>

namespace zelvo {

Q_LOGGING_CATEGORY(logDownloadSeam, "zelvo.downloads")

namespace {

// An audiobook counts as downloaded by what its record says. A book is never downloaded by this
// default.
bool knownDownloaded(const Items& item) {
    return !BookExtensions::isBook(item) && BookExtensions::isAudiobookDownloaded(item);
}

QCoro::Task<bool> askDownloaded(Items item) {
    co_return knownDownloaded(item);
}

// Removing files is defined only for audiobooks. A book throws, and an audiobook gets a "files
// removed" config record stored in the database.
QCoro::Task<> forgetOpened(Items item) {
    if (BookExtensions::isBook(item))
        throw std::runtime_error("book files are removed by the download manager");
    co_await DbSingleton::instance().insertConfig(BookConfig::filesRemoved(item));
}

} // namespace

BookDownloadSeam& BookDownloadSeam::instance() {
    return AppContext::current().service<BookDownloadSeam>();
}

BookDownloadSeam::BookDownloadSeam() {
    reset();
}

void BookDownloadSeam::reset() {
    isDownloadedSync = knownDownloaded;
    isDownloaded = askDownloaded;
    // With no manager, nothing is downloading and no progress record exists, so cards draw no
    // progress. A download request only logs and shows a notice.
    isDownloading = [](qint64) { return false; };
    lastProgress = [](qint64) { return std::optional<DownloadPrg>(); };
    downloadItem = [](Items) {
        qCInfo(logDownloadSeam) << "Book downloads are not available in this build";
        showNotice(qtTrId("common.coming_soon"));
    };
    cancelItem = [](Items) {};
    deleteFile = forgetOpened;
}

} // namespace zelvo
