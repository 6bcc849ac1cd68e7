/*
 * Runs chapter downloads through a fixed number of slots: `downloadAudio` tests the file, `admit`
 * cancels, queues or takes a slot, and `transfer` fetches the file and frees the slot. The slot
 * list `downloadingAudio_`, the queue and one `AudioDownloadModel` per chapter are shared by these
 * steps. Each transfer keeps the cancel token it started with, so calls from a cancelled transfer
 * meet a different token and change nothing. A freed slot starts the first waiting chapter, which
 * goes through the same steps again.
 */
#include "AudioDownloadHelper.h"

#include "AudioFileExtensions.h"
#include "CheckDownloadingAudio.h"
#include "DownloadLogging.h"
#include "FileCompleteness.h"
#include "FileTasks.h"
#include "PathHelper.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "network/HttpClient.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <stdexcept>

namespace zelvo {
namespace {

// The state shown when no transfer runs. While one runs, the third field holds the chapter id (see
// `onProgress`); -1 names no chapter.
const DownloadPrg idle{0, 0, -1};

// The chapter's file; a chapter whose name would leave the audio folder has none.
QCoro::Task<QString> chapterPath(AudioItem chapter) {
    co_await PathHelper::ensureInitialized();
    const auto path = AudioFileExtensions::chapterFile(chapter);
    if (!path)
        throw std::runtime_error(QStringLiteral("chapter %1 has no usable file name")
                                     .arg(chapter.id.value_or(0))
                                     .toStdString());
    co_return *path;
}

QString chosenAddress(const AudioItem& chapter) {
    // An unset flag counts as the first mirror. An unset address for the chosen mirror gives an
    // empty string.
    const bool fromTasix = chapter.tasIx.value_or(true);
    return (fromTasix ? chapter.tasixUrl : chapter.awsUrl).value_or(QString());
}

} // namespace

AudioDownloadHelper::AudioDownloadHelper() : client_(new HttpClient(this)) {}

AudioDownloadHelper& AudioDownloadHelper::instance() {
    return AppContext::current().service<AudioDownloadHelper>();
}

AudioDownloadModel& AudioDownloadHelper::getModel(qint64 chapterId) {
    // `operator[]` inserts a null entry for a new id, and the test below fills it, so each chapter
    // gets exactly one model, owned by this helper.
    AudioDownloadModel*& model = progesses_[chapterId];
    if (!model) {
        model = new AudioDownloadModel(this);
        connect(model, &AudioDownloadModel::progressChanged, this,
                [this, chapterId] { Q_EMIT chapterProgressChanged(chapterId); });
    }
    return *model;
}

DownloadPrg AudioDownloadHelper::progressOf(qint64 chapterId) const {
    // `value` returns null for an unknown id and, unlike `getModel`, adds nothing to the hash.
    const AudioDownloadModel* model = progesses_.value(chapterId);
    return model ? model->progress() : idle;
}

bool AudioDownloadHelper::isDownloadingAudio(const AudioItem& chapter) const {
    return (chapter.id && downloadingAudio_.contains(*chapter.id)) ||
           downloadingAudioQueque_.contains(chapter);
}

QCoro::Task<> AudioDownloadHelper::downloadAudio(AudioItem chapter,
                                                 std::function<void()> callbackDownloaded) {
    if (!chapter.id)
        co_return;
    // The helper can be destroyed while a coroutine waits, so every step after an await goes
    // through this guard.
    QPointer<AudioDownloadHelper> self(this);
    const QString path = co_await chapterPath(chapter);
    const bool onDisk = co_await FileTasks::exists(path);
    if (!self || onDisk)
        co_return;
    co_await self->admit(chapter, path, std::move(callbackDownloaded));
}

QCoro::Task<> AudioDownloadHelper::admit(AudioItem chapter, QString path,
                                         std::function<void()> callbackDownloaded) {
    const qint64 id = *chapter.id;
    // A second request toggles: a running or waiting chapter is cancelled, not started again.
    if (isDownloadingAudio(chapter)) {
        cancelAudio(chapter);
        co_return;
    }
    QPointer<AudioDownloadModel> model(&getModel(id));
    if (downloadingAudio_.size() >= maxTransfers) {
        downloadingAudioQueque_.append(chapter);
        // Setting the idle state lets the row hear that the chapter now waits.
        model->setProgress(idle);
        co_return;
    }
    downloadingAudio_.append(id);
    model->notifyProgress();

    QPointer<AudioDownloadHelper> self(this);
    // A failed transfer throws out of here, so `chapterDone` and the callback follow only a
    // transfer that returned normally.
    co_await transfer(chapter, path);
    if (!self)
        co_return;
    if (model)
        model->notifyProgress();
    Q_EMIT self->chapterDone();
    if (callbackDownloaded)
        callbackDownloaded();
}

QCoro::Task<> AudioDownloadHelper::transfer(AudioItem chapter, QString path) {
    const qint64 id = *chapter.id;
    QPointer<AudioDownloadHelper> self(this);
    QPointer<AudioDownloadModel> model(&getModel(id));
    // The token is taken once, before any await. After a cancel the model holds a fresh token, and
    // this one then tells this transfer's later calls apart.
    const QPointer<CancelToken> token = model->cancelToken();
    const auto progress = [self, id, token](qint64 received, qint64 total) {
        if (self)
            self->onProgress(id, token, received, total);
    };
    try {
        QFuture<bool> makingFolder = FileTasks::makeFolder(QFileInfo(path).absolutePath());
        co_await makingFolder;
        if (!self)
            throw std::runtime_error("the download manager closed");
        co_await self->client_->download(QUrl(chosenAddress(chapter)), path, progress, token,
                                         FileCompleteness::chapterOfSize(chapter.fileSize));
    } catch (const std::exception& error) {
        qCInfo(logDownloads) << "Chapter" << id << "not downloaded:" << error.what();
        // A failure frees the slot but starts no waiting chapter.
        if (self && self->freeSlot(id, token) && model)
            model->setProgress(idle);
        throw;
    }
    if (!self)
        co_return;
    // A transfer that never told its length keeps its slot until it ends.
    if (self->freeSlot(id, token)) {
        if (model)
            model->setProgress(idle);
        self->startNextQueued();
    }
    co_await CheckDownloadingAudio::init();
}

void AudioDownloadHelper::onProgress(qint64 id, const QPointer<CancelToken>& token, qint64 received,
                                     qint64 total) {
    AudioDownloadModel& model = getModel(id);
    // This drops calls from a cancelled transfer, whose token is no longer the model's, and from
    // one whose slot is already gone.
    if (!token || token != model.cancelToken() || !downloadingAudio_.contains(id))
        return;
    if (received == total) {
        freeSlot(id, token);
        model.setProgress(idle);
        startNextQueued();
    } else {
        model.setProgress(DownloadPrg{received, total, id});
    }
}

bool AudioDownloadHelper::freeSlot(qint64 id, const QPointer<CancelToken>& token) {
    if (!token || token != getModel(id).cancelToken())
        return false; // a cancel freed it already
    // `removeOne` tells whether the id held a slot, so a second call for the same transfer returns
    // false.
    return downloadingAudio_.removeOne(id);
}

void AudioDownloadHelper::startNextQueued() {
    if (downloadingAudioQueque_.isEmpty())
        return;
    // The chapter goes back through `downloadAudio`, which tests the file again and lets `admit`
    // take the slot just freed. It runs with no callback.
    const AudioItem next = downloadingAudioQueque_.takeFirst();
    startDetached(downloadAudio(next),
                  {logDownloads(), QStringLiteral("Downloading a waiting chapter")});
}

void AudioDownloadHelper::cancelAudio(const AudioItem& chapter, bool checkQueqe) {
    // A waiting chapter holds no slot, so taking it out of the queue starts nothing.
    const qsizetype waiting = downloadingAudioQueque_.indexOf(chapter);
    if (waiting >= 0) {
        downloadingAudioQueque_.removeAt(waiting);
        if (chapter.id)
            getModel(*chapter.id).setProgress(idle);
        return;
    }
    if (!chapter.id || !downloadingAudio_.removeOne(*chapter.id))
        return;
    AudioDownloadModel& model = getModel(*chapter.id);
    model.setProgress(idle);
    // Renewing the token makes the cancelled transfer's later progress calls and its own
    // `freeSlot` find a different token, so they are ignored.
    model.cancelAndRenewToken();
    if (checkQueqe)
        startNextQueued();
}

void AudioDownloadHelper::downloadAll(qint64 audiobookId, const QList<AudioItem>& chapters) {
    // A second call for the same audiobook ends the mode. Passing `false` keeps each freed slot
    // from starting a waiting chapter, which could be one of this book's own.
    if (downloadAllIds_.removeOne(audiobookId)) {
        Q_EMIT downloadAllChanged();
        for (const AudioItem& chapter : chapters)
            cancelAudio(chapter, false);
        return;
    }
    downloadAllIds_.append(audiobookId);
    Q_EMIT downloadAllChanged();
    // The mode itself lives only in `downloadAllIds_`; the requests run detached.
    startDetached(requestInOrder(chapters),
                  {logDownloads(), QStringLiteral("Downloading every chapter")});
}

QCoro::Task<> AudioDownloadHelper::requestInOrder(QList<AudioItem> chapters) {
    QPointer<AudioDownloadHelper> self(this);
    co_await PathHelper::ensureInitialized();
    // Chapters are looked up one after the other so that they take the slots and the queue
    // in list order.
    for (const AudioItem& chapter : chapters) {
        if (!chapter.id)
            continue;
        const auto path = AudioFileExtensions::chapterFile(chapter);
        if (!path) {
            qCWarning(logDownloads) << "Chapter" << *chapter.id << "has no usable file name";
            continue;
        }
        // Each file test is awaited before the next chapter, and `admit` runs detached, so one
        // chapter's transfer does not hold back the lookup of the chapters after it.
        const bool onDisk = co_await FileTasks::exists(*path);
        if (!self)
            co_return;
        if (!onDisk)
            startDetached(self->admit(chapter, *path, {}),
                          {logDownloads(), QStringLiteral("Downloading a chapter")});
    }
}

} // namespace zelvo
