/*
 * Runs each book download as a task. downloadItem checks for a connection, requestRecord fetches
 * and stores the title's download record, and fetchFile streams the file into the book folder
 * while publishing progress records. downloadingIds_ and tokens_ hold the running transfers, keyed
 * by catalogue id. endTransfer clears them when a task ends, unless cancelItem already did or a
 * newer download of the same title took over. After a successful download the notifier fires
 * twice: once with a new marker, once after the book folder is listed again.
 */
#include "DownloadHelper.h"

#include "BookDatabaseFiles.h"
#include "CheckDownloading.h"
#include "DownloadLogging.h"
#include "FileCompleteness.h"
#include "FileTasks.h"
#include "PathHelper.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "catalogue/BookExtensions.h"
#include "library/DbSingleton.h"
#include "network/CancelToken.h"
#include "network/DeviceKey.h"
#include "network/HttpClient.h"
#include "platform/ConnectivityPlugin.h"
#include "platform/FileCommit.h"
#include "records/ParseError.h"
#include "settings/BuildSettings.h"

#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <stdexcept>

namespace zelvo {
namespace {

// The download record is the first element of the answer's "payload" array.
BookKey firstRecord(const HttpResponse& response) {
    // A missing or non-array "payload" gives an empty array, so it fails the same way as an empty
    // one.
    const QJsonArray payload = response.body.toObject().value(QLatin1String("payload")).toArray();
    if (payload.isEmpty() || !payload.first().isObject())
        throw ParseError(QStringLiteral("download answer without a record"));
    return BookKey::fromJson(payload.first().toObject());
}

bool wasCancelled(const QPointer<CancelToken>& token) {
    // A token that was already deleted counts as cancelled.
    return !token || token->isCancelled();
}

// The notice for a failed download: a full disk is named, since the user can free space.
QString failureNotice(const std::exception& error) {
    // Only a file-write error can name a full disk; any other exception, transport errors
    // included, gives the general notice.
    const auto* writeError = dynamic_cast<const platform::FileWriteError*>(&error);
    return writeError && writeError->diskFull() ? qtTrId("toast.download_disk_full")
                                                : qtTrId("toast.download_failed");
}

// The path of the book's file, with the book folder created.
QCoro::Task<QString> preparedBookPath(Items item) {
    const auto fileName = BookExtensions::getDbName(item);
    if (!fileName)
        throw ParseError(QStringLiteral("book %1 has no file name").arg(item.id.value_or(0)));
    // Waits for the folders when the download starts before start-up has set them. The folder ends
    // with a slash, so the file name is appended directly.
    co_await PathHelper::ensureInitialized();
    const QString folder = PathHelper::instance().bookDir().value_or(QString());
    if (!co_await FileTasks::makeFolder(folder))
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(folder).toStdString());
    co_return folder + *fileName;
}

} // namespace

DownloadHelper::DownloadHelper()
    : client_(new HttpClient(this)), downloadedNotifier_(new DownloadedNotifier(this)) {}

DownloadHelper& DownloadHelper::instance() {
    return AppContext::current().service<DownloadHelper>();
}

DownloadPrg DownloadHelper::progressOf(qint64 id) const {
    // Searched from the end so that the latest record wins. With 10 of 100 and then 50 of 100
    // published for id 5, it returns 50 of 100.
    for (auto record = progressList_.crbegin(); record != progressList_.crend(); ++record) {
        if (record->id == id)
            return *record;
    }
    return DownloadPrg{0, 0, id};
}

QCoro::Task<> DownloadHelper::downloadItem(Items item) {
    // A second request for a title already downloading, or for one without an id, does nothing.
    if (!item.id || downloadingIds_.contains(*item.id))
        co_return;
    const qint64 id = *item.id;
    QPointer<DownloadHelper> self(this);
    // The manager owns the token; endTransfer schedules its deletion when the transfer ends.
    QPointer<CancelToken> token(new CancelToken(this));
    tokens_.insert(id, token);
    downloadingIds_.append(id);

    const bool connected = co_await requirePlugin<platform::ConnectivityPlugin>().isConnected();
    // The manager may be gone after any await, so from here on its members are reached only
    // through self.
    if (!self)
        co_return;
    if (!connected) {
        qCInfo(logDownloads) << "No network connection; book" << id << "not downloaded";
        showNotice(qtTrId("toast.no_internet"));
        self->endTransfer(id, token);
        co_return;
    }
    try {
        const BookKey key = co_await self->requestRecord(id);
        if (!self)
            co_return;
        co_await self->fetchFile(item, key, token);
    } catch (const std::exception& error) {
        // Read before endTransfer, so the cancel state is known even once the token is scheduled
        // for deletion.
        const bool cancelled = wasCancelled(token);
        if (self)
            self->endTransfer(id, token);
        if (cancelled) {
            qCInfo(logDownloads) << "Download of book" << id << "cancelled";
        } else {
            qCWarning(logDownloads) << "Download of book" << id << "failed:" << error.what();
            showNotice(failureNotice(error));
        }
        // Rethrown so that whoever awaits the task sees the failure, also after a cancel.
        throw;
    }
    if (!self)
        co_return;
    self->downloadedNotifier_->publishNew();
    // A 0 of 0 record leaves nothing to show for the title.
    self->publishProgress(DownloadPrg{0, 0, id});
    // The book folder is listed again so that the new file counts as downloaded; notify then tells
    // listeners to look again.
    co_await CheckDownloading::init();
    if (self)
        self->downloadedNotifier_->notify();
}

QCoro::Task<BookKey> DownloadHelper::requestRecord(qint64 id) {
    const QPointer<DownloadHelper> self(this);
    const QString deviceKey = co_await DeviceKey::get();
    if (!self)
        throw std::runtime_error("the download manager closed");
    const QUrl address(BuildSettings::apiHost() +
                       QStringLiteral("/v2/download/%1?devicekey=%2")
                           .arg(id)
                           .arg(QString::fromLatin1(QUrl::toPercentEncoding(deviceKey))));
    const HttpResponse answer = co_await self->client_->get(address);
    BookKey key = firstRecord(answer);
    // The id that was asked for replaces whatever the answer's record holds.
    key.bookId = id;
    // Stored without waiting, since the file transfer does not need it.
    startDetached(DbSingleton::instance().insertBookKey(key),
                  {logDownloads(), QStringLiteral("Storing the download record of a book")});
    co_return key;
}

QCoro::Task<> DownloadHelper::fetchFile(Items item, BookKey key, QPointer<CancelToken> token) {
    const qint64 id = *item.id;
    const QPointer<DownloadHelper> self(this);
    const QString path = co_await preparedBookPath(item);
    if (!self)
        throw std::runtime_error("the download manager closed");
    // Holds only a guarded pointer, so a tick arriving after the manager is gone is dropped.
    const auto onProgress = [self, id](qint64 received, qint64 total) {
        if (self)
            self->publishProgress(DownloadPrg{received, total, id});
    };
    // wholeBook checks the received file before it is put into place, so an incomplete book makes
    // this await fail.
    co_await self->client_->download(QUrl(key.downloadUrl()), path, onProgress, token,
                                     &FileCompleteness::wholeBook);
    // A connection to the file this one replaced would keep the old file's space taken.
    co_await BookDatabaseFiles::instance().close(path);
    if (self)
        self->endTransfer(id, token);
}

void DownloadHelper::cancelItem(const Items& item) {
    if (item.id) {
        const qint64 id = *item.id;
        // take removes the token. The cancelled task's later endTransfer then finds no matching
        // entry and leaves the lists alone, but still schedules the token's deletion.
        if (QPointer<CancelToken> token = tokens_.take(id))
            token->cancel();
        if (downloadingIds_.removeOne(id))
            publishProgress(DownloadPrg{100, 100, id});
    }
    // Fires even for a title without an id or not downloading, so listeners look again after every
    // cancel.
    downloadedNotifier_->notify();
}

void DownloadHelper::publishProgress(DownloadPrg progress) {
    progressList_.append(progress);
    Q_EMIT progressChanged();
}

void DownloadHelper::endTransfer(qint64 id, const QPointer<CancelToken>& token) {
    // Suppose title 5 is cancelled and started again. The new token now sits under 5, the old
    // task's token does not match it, and the new download keeps its entries.
    if (tokens_.value(id) == token) {
        tokens_.remove(id);
        downloadingIds_.removeOne(id);
    }
    if (token)
        token->deleteLater();
}

} // namespace zelvo
