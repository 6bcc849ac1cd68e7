#pragma once

#include "ChapterList.h"
#include "records/AudiosModel.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

namespace zelvo {

class ApiService;
class AudioPlayerService;

// The chapter list of one audiobook for one player page: read from the library when it is
// stored there, fetched from the server (and stored) when it is not or when asked to refresh,
// and narrowed to the chapters whose titles match a search. Events are handled side by side;
// the answer of the latest event wins, so an older, slower answer never replaces a newer one.
class AudioInfoBloc : public QObject {
    Q_OBJECT
public:
    explicit AudioInfoBloc(QObject* parent = nullptr);
    AudioInfoBloc(AudioPlayerService& service, QObject* parent);
    ~AudioInfoBloc() override;

    // Events.
    void getAudioInfo(qint64 id, bool refresh = false);
    void audioSearch(qint64 id, QString query);

    // A player page's play button: pauses while playing, else plays the saved chapter of the list
    // shown (narrowed by a search when one is typed). Nothing happens before the list has loaded
    // or when the saved chapter lies outside it.
    void playOrPause();
    // A tapped row of the list shown: a chapter on disk plays, any other downloads (or, while it
    // downloads, cancels). A failure reaches the user as a notice.
    void playOrDownload(qsizetype row);

    // The audiobook to show (AudioInfoSuccess); unset while nothing has loaded (AudioInfoInitial).
    const std::optional<AudiosModel>& model() const { return model_; }
    bool isLoaded() const { return model_.has_value(); }
    // The audiobook to show as the reading of its chapters that it is; loaded only.
    ChapterList chapterList() const { return {model_.value_or(AudiosModel()), revision_}; }

    // The chapters whose title contains the query, lower-cased, as typed or converted to
    // Cyrillic; an empty query keeps them all.
    static QList<AudioItem> matching(const QList<AudioItem>& chapters, const QString& query);

Q_SIGNALS:
    // AudioInfoSuccess: a new list to show, also when it equals the last one.
    void audioInfoSuccess(const zelvo::AudiosModel& model);

private:
    QCoro::Task<> handleGetAudioInfo(qint64 id, bool refresh, int request);
    QCoro::Task<> handleSearch(qint64 id, QString query, int request);
    void emitSuccess(AudiosModel model, int request);
    QCoro::Task<> playOrDownloadChapter(qsizetype row);
    // Playback that failed reads the list again from the server: its files may have moved.
    std::function<void()> readAgainOnPlaybackError();

    AudioPlayerService& service_;
    ApiService* api_;
    qint64 audiobookId_ = -1;
    std::optional<AudiosModel> model_;
    quint64 revision_ = 0;
    int requests_ = 0;
    int shownRequest_ = 0;
};

} // namespace zelvo
