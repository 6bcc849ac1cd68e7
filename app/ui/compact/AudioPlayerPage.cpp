/*
 * Builds the compact player page for one audiobook and keeps it in step with the shared player
 * service. The column stacks a header, a cover, a control panel and a stacked body that shows a
 * busy bar until the info bloc reports success, then the chapter list. The service's position,
 * playing, loaded and chapter-start signals all lead to refreshPanel, which reads the counter,
 * chapter title, play state, seek bar and current row again from the bloc, the saved preferences
 * and the service. Scrolling the chapters or resizing the page shrinks the cover through fitCover.
 * The static page() factory is what asks for the chapters; a page built with the constructor alone
 * stays on the busy bar.
 */
#include "AudioPlayerPage.h"

#include "CarPlayerPage.h"
#include "CompactChapterList.h"
#include "PlayerBottomSheets.h"
#include "base/StartDetached.h"
#include "catalogue/BookExtensions.h"
#include "catalogue/StringExtensions.h"
#include "downloads/AudioDownloadHelper.h"
#include "kit/AssetIcons.h"
#include "kit/AudioProgressBar.h"
#include "kit/CoverView.h"
#include "kit/IconButton.h"
#include "kit/Look.h"
#include "kit/MarqueeWidget.h"
#include "kit/NavigationExtensions.h"
#include "kit/NavigationStack.h"
#include "kit/PlayButton.h"
#include "player/AudioInfoBloc.h"
#include "player/AudioPlayerService.h"
#include "player/ChapterListModel.h"
#include "player/PlayerLogging.h"
#include "settings/Colors.h"
#include "settings/Preferences.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {
// Colour of the download-all button while all chapters of this book are downloading.
const QColor stopRed(0xE5, 0x39, 0x35);
constexpr qreal panelPlayButtonSize = 55;
// The chapter rows keep at least this much of the height before the cover folds away.
constexpr int leastChapterRoom = 2 * 64;
} // namespace

AudioPlayerPage::AudioPlayerPage(Items record, AudioPlayerService& service, QWidget* parent)
    : QWidget(parent), record_(std::move(record)), service_(service),
      russian_(BookExtensions::isRus(record_)), bloc_(new AudioInfoBloc(service_, this)),
      rows_(new ChapterListModel(russian_, this)) {
    setObjectName(QStringLiteral("compactAudioPlayerPage"));
    setAccessibleName(BookExtensions::getTitle(record_));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    // A window on its side is shorter than the page's parts: the cover gives way, not the window.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    // Ignored sizes let the parent make the page smaller than its parts ask for, which the
    // no-constraint layout above allows.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = buildHeader();
    column->addWidget(header_);
    // A record without an image gives the cover an empty path.
    cover_ = new CoverView(record_.image.value_or(QString()), this);
    cover_->setFixedHeight(coverHeight);
    column->addWidget(cover_);
    panel_ = buildPanel();
    column->addWidget(panel_);

    body_ = new QStackedWidget(this);
    auto* loading = new QProgressBar(body_);
    // A range of 0 to 0 makes the progress bar a busy indicator with no value.
    loading->setRange(0, 0);
    loading->setTextVisible(false);
    loading->setMaximumHeight(6);
    loading->setAccessibleName(qtTrId("common.loading"));
    auto* loadingHolder = new QWidget(body_);
    auto* loadingColumn = new QVBoxLayout(loadingHolder);
    loadingColumn->addWidget(loading, 0, Qt::AlignTop);
    list_ = new CompactChapterList(rows_, audiobookId(), service_, body_);
    // The first widget added to a stacked widget is the current one, so the busy bar shows until
    // showChapters switches to the list.
    body_->addWidget(loadingHolder);
    body_->addWidget(list_);
    column->addWidget(body_, 1);
    // The cover folds away as the chapters scroll up, and comes back as they return.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &AudioPlayerPage::fitCover);
    connect(list_, &CompactChapterList::chapterTapped, this, &AudioPlayerPage::chapterTapped);
    connect(bloc_, &AudioInfoBloc::audioInfoSuccess, this, &AudioPlayerPage::showChapters);

    connect(&service_, &AudioPlayerService::positionChanged, this, &AudioPlayerPage::onPosition);
    connect(&service_, &AudioPlayerService::playingChanged, this, &AudioPlayerPage::refreshPanel);
    connect(&service_, &AudioPlayerService::loadedChanged, this, &AudioPlayerPage::refreshPanel);
    connect(&service_, &AudioPlayerService::chapterStarted, this, &AudioPlayerPage::refreshPanel);
    connect(&AudioDownloadHelper::instance(), &AudioDownloadHelper::downloadAllChanged, this,
            &AudioPlayerPage::refreshDownloadAll);
    followLook(this, [this] {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Look::current().background);
        setPalette(colours);
    });
    // The service's init is started without waiting; a failure goes to the player log category.
    startDetached(service_.init(), {logPlayer(), QStringLiteral("Reading the player's volume")});
    // Fills the panel and the download button before any signal arrives.
    refreshPanel();
    refreshDownloadAll();
}

AudioPlayerPage* AudioPlayerPage::page(const Items& record, QWidget* parent) {
    auto* page = new AudioPlayerPage(record, AudioPlayerService::instance(), parent);
    // A record without an id asks for id -1. This is the only request for chapter info in this
    // file.
    page->bloc()->getAudioInfo(record.id.value_or(-1));
    return page;
}

QToolButton* AudioPlayerPage::iconButton(const char* icon, const char* nameKey, int side) {
    auto* button = new IconButton(nameKey, side, this);
    button->showIcon(QString::fromLatin1(icon), Look::current().textDark);
    return button;
}

QWidget* AudioPlayerPage::buildHeader() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 8, 8);
    auto* back = iconButton("assets/icons/arrow-left.svg", "common.back", 24);
    connect(back, &QToolButton::clicked, this, [this] { NavigationExtensions::pop(this); });
    auto* title = new QLabel(bar);
    title_ = title;
    title->setTextFormat(Qt::PlainText);
    title->setToolTip(BookExtensions::getTitle(record_));
    title->setAlignment(Qt::AlignCenter);
    // An ignored width keeps a long title from widening the header; resizeEvent elides it to the
    // width it gets.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; color: %1;")
                             .arg(cssColor(Look::current().textDark)));
    carButton_ = iconButton("assets/images/ic_car.svg", "player.car", 26);
    connect(carButton_, &QToolButton::clicked, this, &AudioPlayerPage::openCarPage);
    row->addWidget(back);
    row->addWidget(title, 1);
    row->addWidget(carButton_);
    return bar;
}

QWidget* AudioPlayerPage::buildPanel() {
    const QColor text = Look::current().textDark;
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(6);

    auto* line = new QHBoxLayout;
    auto* playlist = new QLabel(panel);
    playlist->setPixmap(AssetIcons::tinted(QStringLiteral("assets/images/playlist.svg"),
                                           QSize(20, 20), text, devicePixelRatioF()));
    counter_ = new QLabel(panel);
    counter_->setObjectName(QStringLiteral("chapterCounter"));
    counter_->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(cssColor(text)));
    auto* chapterText = new QLabel(panel);
    chapterText->setTextFormat(Qt::PlainText);
    chapterText->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(cssColor(text)));
    // refreshPanel reaches the inner label through the marquee's text() to change the chapter
    // title.
    chapterTitle_ = new MarqueeWidget(chapterText, panel);
    line->addWidget(playlist);
    line->addWidget(counter_);
    line->addWidget(chapterTitle_, 1);
    column->addLayout(line);

    seekBar_ = new AudioProgressBar(AudioProgressBar::Labels::times, qtTrId("player.seek"), panel);
    seekBar_->setLabelColor(text);
    // The bar reports milliseconds, which are passed on to the service as a chrono duration.
    connect(seekBar_, &AudioProgressBar::chosen, this, [this](qint64 milliseconds) {
        service_.seek(std::chrono::milliseconds(milliseconds));
    });
    column->addWidget(seekBar_);
    column->addWidget(buildControls());

    auto* band = new QHBoxLayout;
    auto* section = new QLabel(qtTrId("player.section"), panel);
    section->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px; font-weight: 600;").arg(cssColor(text)));
    downloadAll_ = new QToolButton(panel);
    downloadAll_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    downloadAll_->setAutoRaise(true);
    downloadAll_->setCursor(Qt::PointingHandCursor);
    downloadAll_->setFocusPolicy(Qt::StrongFocus);
    downloadAll_->setIconSize(QSize(18, 18));
    connect(downloadAll_, &QToolButton::clicked, this, [this] {
        // A record without an id passes 0, and before the chapters load the list passed is empty.
        AudioDownloadHelper::instance().downloadAll(record_.id.value_or(0), chapters());
    });
    band->addWidget(section, 1);
    band->addWidget(downloadAll_);
    column->addLayout(band);
    return panel;
}

QWidget* AudioPlayerPage::buildControls() {
    auto* controls = new QWidget(this);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    timerButton_ = iconButton("assets/icons/timer.svg", "player.timer", 26);
    auto* back10 = iconButton("assets/icons/back-10.svg", "player.back10", 30);
    playButton_ = new PlayButton(panelPlayButtonSize, controls);
    playButton_->setAccessibleName(qtTrId("player.play_pause"));
    auto* forward10 = iconButton("assets/icons/forward-10.svg", "player.forward10", 30);
    speedButton_ = iconButton("assets/icons/speed.svg", "player.speed", 26);
    row->addStretch(1);
    // The casts give the initializer list one element type. Each control is moved into the
    // controls widget, since iconButton made it a child of the page, and a stretch after each one
    // (plus the leading one) gives six equal gaps around five controls.
    for (QWidget* control : {static_cast<QWidget*>(timerButton_), static_cast<QWidget*>(back10),
                             static_cast<QWidget*>(playButton_), static_cast<QWidget*>(forward10),
                             static_cast<QWidget*>(speedButton_)}) {
        control->setParent(controls);
        row->addWidget(control);
        row->addStretch(1);
    }
    connect(timerButton_, &QToolButton::clicked, this,
            [this] { PlayerBottomSheets::showAudioDurationBottomSheet(timerButton_, service_); });
    connect(speedButton_, &QToolButton::clicked, this,
            [this] { PlayerBottomSheets::showSpeedBottomSheet(speedButton_, service_); });
    connect(back10, &QToolButton::clicked, this, [this] { service_.previos10(); });
    connect(forward10, &QToolButton::clicked, this, [this] { service_.next10(); });
    connect(playButton_, &PlayButton::clicked, this, &AudioPlayerPage::playPressed);
    return controls;
}

QList<AudioItem> AudioPlayerPage::chapters() const {
    // Empty when the bloc has no model yet or the model has no items.
    return bloc_->model() ? bloc_->model()->items.value_or(QList<AudioItem>()) : QList<AudioItem>();
}

bool AudioPlayerPage::showsChapters() const {
    return body_->currentWidget() == list_;
}

void AudioPlayerPage::showChapters(const AudiosModel& model) {
    // The playing id goes in with the chapters so the current row is marked as soon as they show.
    rows_->setChapters(model.items.value_or(QList<AudioItem>()), service_.getPlayingId());
    body_->setCurrentWidget(list_);
    // Brings the counter and title in line with the list that has just arrived.
    refreshPanel();
}

void AudioPlayerPage::onPosition(qint64 milliseconds) {
    // 65400 ms saves 65 seconds; positions under one second pass no value at all.
    const qint64 seconds = milliseconds / 1000;
    service_.saveLastPosition(seconds > 0 ? std::optional<int>(int(seconds)) : std::nullopt);
    refreshPanel();
}

void AudioPlayerPage::refreshPanel() {
    const QList<AudioItem> chapters = this->chapters();
    const int saved = Preferences::instance().getLastAudio(audiobookId());
    // With 10 chapters, a saved index of 3 reads "4/10" with that chapter's title; an index of 12,
    // or a negative one, reads "0/10" with an empty title.
    const bool savedInList = saved >= 0 && saved < chapters.size();
    QString title;
    // Before the chapters load, the counter reads "0/0" and the marquee shows the book's title.
    if (!bloc_->isLoaded()) {
        counter_->setText(QStringLiteral("0/0"));
        title = BookExtensions::getTitle(record_);
    } else {
        // A saved position outside the list (a list that shrank) counts no chapter.
        counter_->setText(
            QStringLiteral("%1/%2").arg(savedInList ? saved + 1 : 0).arg(chapters.size()));
        if (savedInList)
            title = StringExtensions::maybeLatin(chapters.at(saved).title, russian_);
    }
    // Position updates come often, so the text and accessible name are set only when the title
    // really changes.
    if (chapterTitle_->text()->text() != title) {
        chapterTitle_->text()->setText(title);
        chapterTitle_->setAccessibleName(title);
    }
    playButton_->setPlaying(service_.isPlaying());
    // An unknown duration counts as 0.
    const auto total = service_.duration().value_or(std::chrono::milliseconds(0));
    seekBar_->setProgress(service_.position().count(), total.count());
    // A row is marked only while the service plays this book; for any other book no id is passed.
    rows_->setCurrent(service_.bookId() == audiobookId() ? service_.getPlayingId() : std::nullopt);
}

void AudioPlayerPage::refreshDownloadAll() {
    // True while this book's id is among the ids downloading in full; text, icon and colour then
    // switch to the stop form.
    const bool all = AudioDownloadHelper::instance().downloadAllIds().contains(audiobookId());
    const QColor colour = all ? stopRed : Colors::primaryColor;
    downloadAll_->setText(qtTrId(all ? "player.stop_all" : "player.download_all"));
    downloadAll_->setAccessibleName(downloadAll_->text());
    downloadAll_->setIcon(
        AssetIcons::tintedIcon(QStringLiteral("assets/icons/download.svg"), QSize(18, 18), colour));
    downloadAll_->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; font-size: 14px; font-weight: 600; border: none; }"
                       "QToolButton:focus { text-decoration: underline; }")
            .arg(cssColor(colour)));
}

void AudioPlayerPage::playPressed() {
    bloc_->playOrPause();
}

void AudioPlayerPage::chapterTapped(int row) {
    bloc_->playOrDownload(row);
}

void AudioPlayerPage::openCarPage() {
    NavigationStack* stack = NavigationStack::of(this);
    // The page may lie on no stack; then the car page is not opened and a warning is logged.
    if (!stack) {
        qCWarning(logPlayer) << "The player page lies on no navigation stack";
        return;
    }
    std::optional<ChapterList> loaded;
    // The car page gets the chapter list only once it has loaded, otherwise an empty optional.
    if (bloc_->isLoaded())
        loaded = bloc_->chapterList();
    stack->push(new CarPlayerPage(record_, loaded, service_, stack));
}

void AudioPlayerPage::fitCover() {
    const int scrolled = list_->verticalScrollBar()->value();
    // On a 500 px page with a 60 px header hint and a 200 px panel hint, room is 500 - 60 - 200 -
    // 128 = 112, so the cover is at most 112 px even unscrolled.
    const int room =
        height() - header_->sizeHint().height() - panel_->sizeHint().height() - leastChapterRoom;
    // The cover loses one pixel per pixel scrolled, is cut to the room left, and stays between 0
    // and coverHeight.
    cover_->setFixedHeight(qBound(0, qMin(coverHeight - scrolled, room), coverHeight));
}

void AudioPlayerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The room for the cover depends on the page's height, so it is fitted again on every resize.
    fitCover();
    // A title too long for the bar ends in "…"; the whole title is its tooltip.
    title_->setText(title_->fontMetrics().elidedText(BookExtensions::getTitle(record_),
                                                     Qt::ElideRight, title_->width()));
}

void AudioPlayerPage::keyPressEvent(QKeyEvent* event) {
    // Escape pops this page; every other key goes to QWidget's handling.
    if (event->key() == Qt::Key_Escape) {
        NavigationExtensions::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
