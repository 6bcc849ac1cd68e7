#pragma once

#include "AudioDownloadModel.h"
#include "records/AudioItem.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace zelvo {

class HttpClient;

// Downloads audiobook chapters into the audio folder, at most two at once; further requests
// wait in arrival order. A second request for a running or waiting chapter cancels it. A
// chapter is streamed to a temporary file and renamed into place only when complete, so a
// failed or cancelled transfer never leaves a partial chapter or replaces one on disk.
class AudioDownloadHelper : public QObject {
    Q_OBJECT
public:
    static constexpr int maxTransfers = 2;

    static AudioDownloadHelper& instance();

    // The chapter's download state, made on first request.
    AudioDownloadModel& getModel(qint64 chapterId);
    // The chapter's progress, without making a download state for a chapter that has none.
    DownloadPrg progressOf(qint64 chapterId) const;
    bool isDownloadingAudio(const AudioItem& chapter) const;

    // Starts, queues or cancels the chapter's download; callers start it without waiting.
    // Fails with the transfer's error (also after a cancel) and for a chapter without a usable
    // file name; `callbackDownloaded` runs once the file is in place.
    QCoro::Task<> downloadAudio(AudioItem chapter, std::function<void()> callbackDownloaded = {});
    // Takes the chapter out of the queue or cancels its transfer; then, unless `checkQueqe` is
    // false, starts the next waiting chapter.
    void cancelAudio(const AudioItem& chapter, bool checkQueqe = true);
    // Toggles download-all mode for the audiobook: downloads every chapter, or cancels them all.
    void downloadAll(qint64 audiobookId, const QList<AudioItem>& chapters);

    const QList<qint64>& downloadingAudio() const { return downloadingAudio_; }
    const QList<AudioItem>& downloadingAudioQueque() const { return downloadingAudioQueque_; }
    const QList<qint64>& downloadAllIds() const { return downloadAllIds_; }

Q_SIGNALS:
    // An audiobook entered or left `downloadAllIds`.
    void downloadAllChanged();
    // A chapter file has been written.
    void chapterDone();

Q_SIGNALS:
    // The chapter's download moved on, started, ended or was cancelled.
    void chapterProgressChanged(qint64 chapterId);

private:
    friend class AppContext;
    AudioDownloadHelper();

    // Steps after the file test: cancel a second request, queue or transfer.
    QCoro::Task<> admit(AudioItem chapter, QString path, std::function<void()> callbackDownloaded);
    QCoro::Task<> transfer(AudioItem chapter, QString path);
    QCoro::Task<> requestInOrder(QList<AudioItem> chapters);
    void onProgress(qint64 id, const QPointer<CancelToken>& token, qint64 received, qint64 total);
    // Frees the chapter's slot unless a cancel already did; true when it held one.
    bool freeSlot(qint64 id, const QPointer<CancelToken>& token);
    void startNextQueued();

    HttpClient* client_;
    QHash<qint64, AudioDownloadModel*> progesses_;
    QList<qint64> downloadingAudio_;
    QList<AudioItem> downloadingAudioQueque_;
    QList<qint64> downloadAllIds_;
};

} // namespace zelvo
