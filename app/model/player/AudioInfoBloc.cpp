/*
 * Holds the chapter list of one audiobook and drives playback from it. getAudioInfo and
 * audioSearch number each request from requests_ and start a detached handler. Each handler reads
 * the database, and getAudioInfo's handler sometimes the API, then hands its result to
 * emitSuccess. emitSuccess drops answers older than the one shown, keeps the model and emits it.
 * playOrPause and playOrDownload act on that list through the player service, and playback errors
 * re-read it from the API.
 */
#include "AudioInfoBloc.h"

#include "AudioPlayerService.h"
#include "ChapterDownloads.h"
#include "PlayerLogging.h"
#include "base/StartDetached.h"
#include "downloads/AudioFileExtensions.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/ApiService.h"
#include "settings/Preferences.h"
#include "text/Translate.h"

namespace zelvo {

AudioInfoBloc::AudioInfoBloc(QObject* parent)
    : AudioInfoBloc(AudioPlayerService::instance(), parent) {}

AudioInfoBloc::AudioInfoBloc(AudioPlayerService& service, QObject* parent)
    : QObject(parent), service_(service), api_(new ApiService(this)) {}

AudioInfoBloc::~AudioInfoBloc() = default;

// The id is remembered before the load, so playOrPause and the playback-error callback use it at
// once.
void AudioInfoBloc::getAudioInfo(qint64 id, bool refresh) {
    audiobookId_ = id;
    startDetached(handleGetAudioInfo(id, refresh, ++requests_),
                  {logPlayer(), QStringLiteral("Loading the chapters of audiobook %1").arg(id),
                   qtTrId("player.chapters_failed")},
                  this, nullptr);
}

void AudioInfoBloc::audioSearch(qint64 id, QString query) {
    audiobookId_ = id;
    startDetached(handleSearch(id, std::move(query), ++requests_),
                  {logPlayer(), QStringLiteral("Searching the chapters of audiobook %1").arg(id)});
}

// With the database not open nothing is stored, so the chapters always come from the API.
QCoro::Task<> AudioInfoBloc::handleGetAudioInfo(qint64 id, bool refresh, int request) {
    QPointer<AudioInfoBloc> self(this);
    BooksDao* dao = co_await DbSingleton::instance().getDb();
    if (!self)
        co_return;
    std::optional<AudiosModel> stored;
    if (dao)
        stored = co_await dao->getAudio(id);
    if (!self)
        co_return;
    if (stored && !refresh) {
        emitSuccess(*stored, request);
        co_return;
    }
    AudiosModel fetched = co_await api_->getAudioInfoList(id);
    if (!self)
        co_return;
    // The open database is looked up again after the fetch; the list is stored without waiting,
    // and with none open it is only shown.
    if (BooksDao* openDao = DbSingleton::instance().booksDao())
        startDetached(
            openDao->insertAudio(fetched),
            {logPlayer(), QStringLiteral("Storing the chapters of audiobook %1").arg(id)});
    emitSuccess(std::move(fetched), request);
}

QCoro::Task<> AudioInfoBloc::handleSearch(qint64 id, QString query, int request) {
    QPointer<AudioInfoBloc> self(this);
    BooksDao* dao = co_await DbSingleton::instance().getDb();
    // A search never calls the API: without a stored list nothing is emitted and the previous list
    // stays.
    if (!self || !dao)
        co_return;
    std::optional<AudiosModel> stored = co_await dao->getAudio(id);
    if (!self || !stored)
        co_return;
    if (!query.isEmpty() && stored->items)
        stored->items = matching(*stored->items, query);
    emitSuccess(std::move(*stored), request);
}

void AudioInfoBloc::emitSuccess(AudiosModel model, int request) {
    // An answer to an event older than the one shown comes too late.
    if (request < shownRequest_)
        return;
    // Example: requests 1 and 2 start; if 2 answers first, shownRequest_ becomes 2 and answer 1 is
    // dropped, while a later answer to 2 is still shown.
    shownRequest_ = request;
    model_ = std::move(model);
    // Each shown list takes a fresh revision from the player service.
    revision_ = service_.newListRevision();
    Q_EMIT audioInfoSuccess(*model_);
}

void AudioInfoBloc::playOrPause() {
    if (!isLoaded())
        return;
    if (service_.isPlaying()) {
        service_.pause();
        return;
    }
    const ChapterList list = chapterList();
    const QList<AudioItem> chapters = list.audiobook.items.value_or(QList<AudioItem>());
    // The saved chapter index comes from preferences; a negative or out-of-range one leaves the
    // player idle.
    const int saved = Preferences::instance().getLastAudio(audiobookId_);
    if (saved < 0 || saved >= chapters.size())
        return;
    startDetached(
        service_.play(list, chapters.at(saved), readAgainOnPlaybackError()),
        {logPlayer(), QStringLiteral("Playing the saved chapter"), qtTrId("player.play_failed")});
}

void AudioInfoBloc::playOrDownload(qsizetype row) {
    startDetached(playOrDownloadChapter(row),
                  {logPlayer(), QStringLiteral("Playing or downloading a chapter"),
                   qtTrId("player.download_failed")});
}

QCoro::Task<> AudioInfoBloc::playOrDownloadChapter(qsizetype row) {
    QPointer<AudioInfoBloc> self(this);
    const ChapterList list = chapterList();
    const QList<AudioItem> chapters = list.audiobook.items.value_or(QList<AudioItem>());
    // A row outside the current list does nothing.
    if (row < 0 || row >= chapters.size())
        co_return;
    const AudioItem chapter = chapters.at(row);
    const bool onDisk = co_await AudioFileExtensions::isDownloaded(chapter);
    if (!self)
        co_return;
    if (onDisk) {
        QCoro::Task<> playing = service_.play(list, chapter, readAgainOnPlaybackError());
        co_await playing;
        co_return;
    }
    QCoro::Task<> downloading = requestChapterDownload(chapter);
    co_await downloading;
}

// The callback holds a QPointer, so it does nothing once this object is gone, and otherwise
// reloads with refresh set.
std::function<void()> AudioInfoBloc::readAgainOnPlaybackError() {
    return [self = QPointer<AudioInfoBloc>(this)] {
        if (self)
            self->getAudioInfo(self->audiobookId_, true);
    };
}

QList<AudioItem> AudioInfoBloc::matching(const QList<AudioItem>& chapters, const QString& query) {
    if (query.isEmpty())
        return chapters;
    // Both the lowered query and its form through Translate::toCyrilic are tried; chapters without
    // a title never match.
    const QString lower = query.toLower();
    const QString cyrillic = Translate::toCyrilic(lower);
    QList<AudioItem> kept;
    for (const AudioItem& chapter : chapters) {
        if (!chapter.title)
            continue;
        const QString title = chapter.title->toLower();
        if (title.contains(lower) || title.contains(cyrillic))
            kept.append(chapter);
    }
    return kept;
}

} // namespace zelvo
