#include "AudioPlayerPageDesktop.h"

#include "LeftPagePlayer.h"
#include "RightPagePlayer.h"
#include "base/StartDetached.h"
#include "catalogue/BookExtensions.h"
#include "downloads/AudioDownloadHelper.h"
#include "kit/EmptyToolbar.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "kit/NavigationStack.h"
#include "kit/PlayButton.h"
#include "player/AudioInfoBloc.h"
#include "player/AudioPlayerService.h"
#include "player/PlayerLogging.h"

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
      bloc_(new AudioInfoBloc(service_, this)) {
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
    bloc_->playOrPause();
}

void AudioPlayerPageDesktop::chapterTapped(qsizetype position) {
    bloc_->playOrDownload(position);
}

void AudioPlayerPageDesktop::downloadAllTapped() {
    if (!bloc_->isLoaded())
        return;
    AudioDownloadHelper::instance().downloadAll(bloc_->model()->id.value_or(0), chaptersOf(*bloc_));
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
