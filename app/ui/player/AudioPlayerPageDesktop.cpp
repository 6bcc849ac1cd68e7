#include "AudioPlayerPageDesktop.h"

#include "LeftPagePlayer.h"
#include "RightPagePlayer.h"
#include "base/StartDetached.h"
#include "catalogue/BookExtensions.h"
#include "downloads/AudioDownloadHelper.h"
#include "downloads/AudioFileExtensions.h"
#include "kit/EmptyToolbar.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "kit/NavigationStack.h"
#include "kit/PlayButton.h"
#include "player/AudioInfoBloc.h"
#include "player/AudioPlayerService.h"
#include "player/ChapterDownloads.h"
#include "player/PlayerLogging.h"
#include "settings/Preferences.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace zelvo {

namespace {
constexpr int leftPanelWidth = 360;

QList<AudioItem> chaptersOf(const AudioInfoBloc& bloc) {
    return bloc.model() ? bloc.model()->items.value_or(QList<AudioItem>()) : QList<AudioItem>();
}
} // namespace

AudioPlayerPageDesktop::AudioPlayerPageDesktop(Items record, AudioPlayerService& service,
                                               QWidget* parent)
    : QWidget(parent), record_(std::move(record)), service_(service),
      bloc_(new AudioInfoBloc(this)) {
    setObjectName(QStringLiteral("audioPlayerPage"));
    setAccessibleName(record_.title.value_or(QString()));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toolbar = new EmptyToolbar(false, {}, this);
    column->addWidget(toolbar);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("playerCard"));
    followLook(card, [card, toolbar] {
        const Look look = Look::current();
        toolbar->setDark(look.dark);
        card->setStyleSheet(QStringLiteral("#playerCard { background: %1; border-radius: 6px; }")
                                .arg(cssColor(look.loginCard)));
    });
    auto* cardHolder = new QVBoxLayout;
    cardHolder->setContentsMargins(14, 14, 14, 14);
    cardHolder->addWidget(card);
    column->addLayout(cardHolder, 1);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    LeftPagePlayer::Actions actions;
    const qint64 id = audiobookId();
    actions.searchChanged = [this, id](QString text) { bloc_->audioSearch(id, std::move(text)); };
    actions.chapterTapped = [this](qsizetype position) { chapterTapped(position); };
    actions.downloadAllTapped = [this] { downloadAllTapped(); };
    actions.back = [this] { close(); };
    left_ = new LeftPagePlayer(id, BookExtensions::isRus(record_), std::move(actions), card);
    left_->setFixedWidth(leftPanelWidth);
    right_ = new RightPagePlayer(
        record_, service_, [this] { playPressed(); }, card);
    row->addWidget(left_);
    row->addWidget(right_, 1);

    connect(bloc_, &AudioInfoBloc::audioInfoSuccess, this, [this](const AudiosModel& model) {
        left_->showChapters(model.items.value_or(QList<AudioItem>()), service_.getPlayingId());
    });
    const auto markCurrent = [this] { left_->markCurrent(service_.getPlayingId()); };
    connect(&service_, &AudioPlayerService::processingStateChanged, this, markCurrent);
    connect(&service_, &AudioPlayerService::loadedChanged, this, markCurrent);
    startDetached(service_.init(), {logPlayer(), QStringLiteral("Reading the player's volume")});
}

AudioPlayerPageDesktop* AudioPlayerPageDesktop::page(const Items& record, QWidget* parent) {
    auto* page = new AudioPlayerPageDesktop(record, AudioPlayerService::instance(), parent);
    page->bloc()->getAudioInfo(record.id.value_or(-1));
    return page;
}

void AudioPlayerPageDesktop::open(NavigationStack& windowStack, const Items& record) {
    windowStack.push(page(record, &windowStack));
}

void AudioPlayerPageDesktop::playPressed() {
    if (!bloc_->isLoaded())
        return;
    if (service_.isPlaying()) {
        service_.pause();
        return;
    }
    // The saved position is applied to the list shown, narrowed by a search when one is typed.
    const ChapterList list = bloc_->chapterList();
    const qsizetype saved = Preferences::instance().getLastAudio(audiobookId());
    const QList<AudioItem> chapters = list.audiobook.items.value_or(QList<AudioItem>());
    if (saved < 0 || saved >= chapters.size())
        return;
    QPointer<AudioPlayerPageDesktop> self(this);
    startDetached(
        service_.play(list, chapters.at(saved),
                      [self] {
                          if (self)
                              self->onError();
                      }),
        {logPlayer(), QStringLiteral("Playing the saved chapter"), qtTrId("player.play_failed")});
}

void AudioPlayerPageDesktop::chapterTapped(qsizetype position) {
    startDetached(playOrDownload(position),
                  {logPlayer(), QStringLiteral("Playing or downloading a chapter"),
                   qtTrId("player.download_failed")});
}

QCoro::Task<> AudioPlayerPageDesktop::playOrDownload(qsizetype position) {
    QPointer<AudioPlayerPageDesktop> self(this);
    const bool loaded = bloc_->isLoaded();
    const ChapterList list = bloc_->chapterList();
    const QList<AudioItem> chapters = chaptersOf(*bloc_);
    if (position < 0 || position >= chapters.size())
        co_return;
    const AudioItem chapter = chapters.at(position);
    const bool onDisk = co_await AudioFileExtensions::isDownloaded(chapter);
    if (!self)
        co_return;
    if (onDisk && loaded) {
        QCoro::Task<> playing = service_.play(list, chapter, [self] {
            if (self)
                self->onError();
        });
        co_await playing;
        co_return;
    }
    // A chapter that is not on disk only downloads (or, while downloading, cancels).
    QCoro::Task<> downloading = requestChapterDownload(chapter);
    co_await downloading;
}

void AudioPlayerPageDesktop::downloadAllTapped() {
    if (!bloc_->isLoaded())
        return;
    AudioDownloadHelper::instance().downloadAll(bloc_->model()->id.value_or(0), chaptersOf(*bloc_));
}

void AudioPlayerPageDesktop::onError() {
    bloc_->getAudioInfo(audiobookId(), true);
}

void AudioPlayerPageDesktop::close() {
    NavigationExtensions::pop(this);
}

void AudioPlayerPageDesktop::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        playPressed();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AudioPlayerPageDesktop::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!focusWidget())
        right_->playButton()->setFocus();
}

} // namespace zelvo
