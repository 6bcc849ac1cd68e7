/*
 * Builds the full audiobook player page: an empty toolbar over a scrollable card holding the
 * chapter panel and the playback controls. The panels' actions go to the AudioInfoBloc, which
 * loads chapters and plays or downloads them. The bloc's success signal fills the chapter list,
 * and the service's state signals move the current-chapter mark. Chapters load only once
 * getAudioInfo is called, which page() does. Widths below 900 pixels stack the panels.
 */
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
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

namespace {
constexpr int leftPanelWidth = 360;
constexpr int cardMargin = 14;
constexpr int narrowCardMargin = 8;
// Below this width the panels are stacked: side by side they need about 870 pixels.
constexpr int narrowBelow = 900;
// Stacked, the chapter panel keeps room for its search, buttons and several rows.
constexpr int narrowChapterPanelHeight = 440;

// An unloaded bloc and a model with no items both give an empty list.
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
    // In a window narrower than the two panels, the controls lie above the chapters and the
    // card scrolls, rather than the page forcing the window wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("playerScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cardArea = new QWidget(scroller);
    cardArea->setAutoFillBackground(false);
    // Neither the viewport nor the card area fills a background, so the page's own background
    // shows around the card.
    scroller->viewport()->setAutoFillBackground(false);
    cardHolder_ = new QVBoxLayout(cardArea);
    cardHolder_->setContentsMargins(cardMargin, cardMargin, cardMargin, cardMargin);
    cardHolder_->addWidget(card);
    scroller->setWidget(cardArea);
    column->addWidget(scroller, 1);

    row_ = new QBoxLayout(QBoxLayout::LeftToRight, card);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    LeftPagePlayer::Actions actions;
    // The id is captured by value when the page is built, so every search uses this record's id.
    const qint64 id = audiobookId();
    actions.searchChanged = [this, id](QString text) { bloc_->audioSearch(id, std::move(text)); };
    actions.chapterTapped = [this](qsizetype position) { chapterTapped(position); };
    actions.downloadAllTapped = [this] { downloadAllTapped(); };
    actions.back = [this] { close(); };
    // The chapter panel keeps a fixed 360-pixel width until setNarrow releases it.
    left_ = new LeftPagePlayer(id, BookExtensions::isRus(record_), std::move(actions), card);
    left_->setFixedWidth(leftPanelWidth);
    right_ = new RightPagePlayer(
        record_, service_, [this] { playPressed(); }, card);
    row_->addWidget(left_);
    row_->addWidget(right_, 1);

    connect(bloc_, &AudioInfoBloc::audioInfoSuccess, this, [this](const AudiosModel& model) {
        // Each successful load replaces the chapter list and marks the chapter the service is
        // playing.
        left_->showChapters(model.items.value_or(QList<AudioItem>()), service_.getPlayingId());
    });
    const auto markCurrent = [this] { left_->markCurrent(service_.getPlayingId()); };
    connect(&service_, &AudioPlayerService::processingStateChanged, this, markCurrent);
    connect(&service_, &AudioPlayerService::loadedChanged, this, markCurrent);
    // The service's init runs detached from the constructor, with the player log category and a
    // description passed along.
    startDetached(service_.init(), {logPlayer(), QStringLiteral("Reading the player's volume")});
}

AudioPlayerPageDesktop* AudioPlayerPageDesktop::page(const Items& record, QWidget* parent) {
    auto* page = new AudioPlayerPageDesktop(record, AudioPlayerService::instance(), parent);
    // A record without an id requests id -1.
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
    // Runs only once the bloc is loaded. A model without an id downloads under id 0.
    AudioDownloadHelper::instance().downloadAll(bloc_->model()->id.value_or(0), chaptersOf(*bloc_));
}

void AudioPlayerPageDesktop::close() {
    NavigationExtensions::pop(this);
}

void AudioPlayerPageDesktop::setNarrow(bool narrow) {
    // Returns early, so resizes that stay on one side of the threshold do not lay the card out
    // again.
    if (narrow == narrow_)
        return;
    narrow_ = narrow;
    // BottomToTop puts the first-added chapter panel at the bottom and the controls above it.
    row_->setDirection(narrow ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
    if (narrow) {
        // Clearing the minimum and maximum undoes the fixed width, so the chapter panel spans the
        // card.
        left_->setMinimumWidth(0);
        left_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        left_->setFixedWidth(leftPanelWidth);
    }
    left_->setMinimumHeight(narrow ? narrowChapterPanelHeight : 0);
    const int margin = narrow ? narrowCardMargin : cardMargin;
    cardHolder_->setContentsMargins(margin, margin, margin, margin);
    right_->setNarrow(narrow);
}

void AudioPlayerPageDesktop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Example: a 899-pixel page stacks the panels, and a 900-pixel page sets them side by side.
    setNarrow(width() < narrowBelow);
}

void AudioPlayerPageDesktop::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // These keys act only when they reach the page, that is, when no focused child has taken them.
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
    // On showing, keyboard focus goes to the play button only if nothing in the page holds focus
    // yet.
    if (!focusWidget())
        right_->playButton()->setFocus();
}

} // namespace zelvo
