#include "AudioInfoBloc.h"

#include "AudioPlayerService.h"
#include "PlayerLogging.h"
#include "base/StartDetached.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/ApiService.h"
#include "text/Translate.h"

namespace zelvo {

AudioInfoBloc::AudioInfoBloc(QObject* parent) : QObject(parent), api_(new ApiService(this)) {}

AudioInfoBloc::~AudioInfoBloc() = default;

void AudioInfoBloc::getAudioInfo(qint64 id, bool refresh) {
    startDetached(handleGetAudioInfo(id, refresh, ++requests_),
                  {logPlayer(), QStringLiteral("Loading the chapters of audiobook %1").arg(id),
                   qtTrId("player.chapters_failed")});
}

void AudioInfoBloc::audioSearch(qint64 id, QString query) {
    startDetached(handleSearch(id, std::move(query), ++requests_),
                  {logPlayer(), QStringLiteral("Searching the chapters of audiobook %1").arg(id)});
}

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
    if (BooksDao* openDao = DbSingleton::instance().booksDao())
        startDetached(
            openDao->insertAudio(fetched),
            {logPlayer(), QStringLiteral("Storing the chapters of audiobook %1").arg(id)});
    emitSuccess(std::move(fetched), request);
}

QCoro::Task<> AudioInfoBloc::handleSearch(qint64 id, QString query, int request) {
    QPointer<AudioInfoBloc> self(this);
    BooksDao* dao = co_await DbSingleton::instance().getDb();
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
    shownRequest_ = request;
    model_ = std::move(model);
    revision_ = AudioPlayerService::instance().newListRevision();
    Q_EMIT audioInfoSuccess(*model_);
}

QList<AudioItem> AudioInfoBloc::matching(const QList<AudioItem>& chapters, const QString& query) {
    if (query.isEmpty())
        return chapters;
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
