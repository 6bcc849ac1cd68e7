#pragma once

#include "DownloadPrg.h"
#include "DownloadedNotifier.h"
#include "records/BookKey.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

namespace zelvo {

class CancelToken;
class HttpClient;

// Downloads purchased books into the book folder, any number at once. For each title it asks
// the API host for the download record, stores it, streams the file from the chosen mirror
// into a temporary file next to the book (renamed into place only when complete, so a book
// already on disk is never replaced by a failed download) and publishes progress records.
// Only a successful (2xx) final answer, after redirects, becomes a book.
class DownloadHelper : public QObject {
    Q_OBJECT
public:
    static DownloadHelper& instance();

    // Downloads the book; callers start it without waiting. Fails with the transport or file
    // error (also after a cancel); a failure other than a cancel is also shown to the user.
    QCoro::Task<> downloadItem(Items item);
    // Stops the title's transfer; other titles go on.
    void cancelItem(const Items& item);

    // Ids of the titles whose download runs, in start order.
    const QList<qint64>& downloadingIds() const { return downloadingIds_; }
    // Every progress record ever published, in order.
    const QList<DownloadPrg>& progressList() const { return progressList_; }
    // The title's last progress record; 0 of 0 when it has none.
    DownloadPrg progressOf(qint64 id) const;

    DownloadedNotifier& downloadedNotifier() { return *downloadedNotifier_; }

Q_SIGNALS:
    // A progress record was added to `progressList`.
    void progressChanged();

private:
    friend class AppContext;
    DownloadHelper();

    QCoro::Task<BookKey> requestRecord(qint64 id);
    QCoro::Task<> fetchFile(Items item, BookKey key, QPointer<CancelToken> token);
    void publishProgress(DownloadPrg progress);
    // Forgets the title's transfer unless a newer download of it took its place meanwhile.
    void endTransfer(qint64 id, const QPointer<CancelToken>& token);

    HttpClient* client_;
    QHash<qint64, QPointer<CancelToken>> tokens_;
    QList<qint64> downloadingIds_;
    QList<DownloadPrg> progressList_;
    DownloadedNotifier* downloadedNotifier_;
};

} // namespace zelvo
