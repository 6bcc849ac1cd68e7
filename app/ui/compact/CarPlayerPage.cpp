/*
 * Builds the driving player page and keeps it in step with the audio player service. The
 * constructor lays out a title bar, a seek bar, a middle play button, and a row holding back 10 s,
 * a second play button and forward 10 s. It then wires the controls to the service, and the
 * service's position, playing and loaded signals to refresh. arrange chooses the upright or side
 * layout from the page's proportions, fitRow sizes the bottom row, and resizeEvent calls whichever
 * a new size needs. Only the middle button goes through playPressed, which can start a chapter.
 */
#include "CarPlayerPage.h"

#include "base/StartDetached.h"
#include "catalogue/BookExtensions.h"
#include "kit/AudioProgressBar.h"
#include "kit/IconButton.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "kit/PlayButton.h"
#include "player/AudioPlayerService.h"
#include "player/PlayerLogging.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {
// Seek bar heights in pixels for the upright and side layouts; arrange applies one of them on each
// change of orientation.
constexpr int portraitSeekHeight = 100;
constexpr int landscapeSeekHeight = 30;
} // namespace

CarPlayerPage::CarPlayerPage(Items record, std::optional<ChapterList> audiobook,
                             AudioPlayerService& service, QWidget* parent)
    : QWidget(parent), record_(std::move(record)), audiobook_(std::move(audiobook)),
      service_(service) {
    setObjectName(QStringLiteral("carPlayerPage"));
    setAccessibleName(BookExtensions::getTitle(record_));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    // The page takes the window's size, upright or on its side; its content never widens it.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    // Together with SetNoConstraint, the ignored size policies leave the page's size wholly to its
    // parent.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    column->addWidget(buildTitleBar());

    // The seek bar reports a chosen position in milliseconds, which is passed straight to the
    // service as a seek.
    seekBar_ = new AudioProgressBar(AudioProgressBar::Labels::times, qtTrId("player.seek"), this);
    seekBar_->setLabelColor(Look::current().textDark);
    connect(seekBar_, &AudioProgressBar::chosen, this, [this](qint64 milliseconds) {
        service_.seek(std::chrono::milliseconds(milliseconds));
    });
    auto* seekHolder = new QHBoxLayout;
    seekHolder->setContentsMargins(16, 0, 16, 0);
    seekHolder->addWidget(seekBar_);
    column->addLayout(seekHolder);

    middlePlay_ = new PlayButton(playButtonSize, this);
    middlePlay_->setAccessibleName(qtTrId("player.play_pause"));
    connect(middlePlay_, &PlayButton::clicked, this, &CarPlayerPage::playPressed);
    // The stretches above and below share the spare height equally, which keeps the middle play
    // button vertically centred.
    column->addStretch(1);
    column->addWidget(middlePlay_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    row_ = new QWidget(this);
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(16, 0, 16, 0);
    back10_ = skipButton("assets/icons/back-10.svg", "player.back10");
    rowPlay_ = new PlayButton(playButtonSize, row_);
    rowPlay_->setAccessibleName(qtTrId("player.play_pause"));
    forward10_ = skipButton("assets/icons/forward-10.svg", "player.forward10");
    row->addWidget(back10_, 1, Qt::AlignCenter);
    row->addWidget(rowPlay_, 0, Qt::AlignCenter);
    row->addWidget(forward10_, 1, Qt::AlignCenter);
    column->addWidget(row_);
    // Unlike the middle button, the row button skips playPressed and chapterToStart and asks the
    // service directly, so it never picks a chapter itself.
    connect(rowPlay_, &PlayButton::clicked, this, [this] { service_.playButton(); });
    connect(back10_, &QToolButton::clicked, this, [this] { service_.previos10(); });
    connect(forward10_, &QToolButton::clicked, this, [this] { service_.next10(); });

    // Each position tick, change of play state and load re-runs refresh, which redraws both play
    // buttons and the seek bar.
    connect(&service_, &AudioPlayerService::positionChanged, this, &CarPlayerPage::refresh);
    connect(&service_, &AudioPlayerService::playingChanged, this, &CarPlayerPage::refresh);
    connect(&service_, &AudioPlayerService::loadedChanged, this, &CarPlayerPage::refresh);
    // The callback copies the current look's background into the palette's window colour, which
    // the auto-filled background paints.
    followLook(this, [this] {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Look::current().background);
        setPalette(colours);
    });
    // Taking the parent's size before arrange lets the first choice between upright and side use
    // the real proportions instead of the default widget size.
    if (parent)
        resize(parent->size());
    arrange();
    refresh();
}

QWidget* CarPlayerPage::buildTitleBar() {
    const QColor text = Look::current().textDark;
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 8, 16, 0);
    auto* back = new IconButton("common.back", 24, bar);
    back->showIcon(QStringLiteral("assets/icons/arrow-left.svg"), text);
    connect(back, &QToolButton::clicked, this, [this] { NavigationExtensions::pop(this); });
    auto* title = new QLabel(BookExtensions::getTitle(record_), bar);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(
        QStringLiteral("font-size: 18px; font-weight: 600; color: %1;").arg(cssColor(text)));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(back);
    row->addWidget(title, 1);
    return bar;
}

QToolButton* CarPlayerPage::skipButton(const char* icon, const char* nameKey) {
    auto* button = new IconButton(nameKey, skipIconSize, row_);
    button->showIcon(QString::fromLatin1(icon), Look::current().textDark);
    return button;
}

void CarPlayerPage::arrange() {
    // Only a page strictly wider than high counts as lying on its side, so a square page, say 400
    // by 400, keeps the upright layout.
    landscape_ = width() > height();
    seekBar_->setFixedHeight(landscape_ ? landscapeSeekHeight : portraitSeekHeight);
    middlePlay_->setVisible(!landscape_);
    rowPlay_->setVisible(landscape_);
    fitRow();
}

void CarPlayerPage::fitRow() {
    // Half the shorter side, and never less than the large play button it holds on its side.
    const int least = landscape_ ? playButtonSize : skipIconSize + 16;
    // Example: 800 by 400 on its side gives 400 / 2 = 200 against a floor of 200, so 200. Upright
    // 150 by 160 gives 75 against a floor of 75 + 16 = 91, so 91.
    row_->setFixedHeight(qMax(least, qMin(width(), height()) / 2));
}

void CarPlayerPage::refresh() {
    const bool playing = service_.isPlaying();
    middlePlay_->setPlaying(playing);
    rowPlay_->setPlaying(playing);
    // An unknown duration reaches the seek bar as a total of 0.
    const auto total = service_.duration().value_or(std::chrono::milliseconds(0));
    seekBar_->setProgress(service_.position().count(), total.count());
}

std::optional<AudioItem> CarPlayerPage::chapterToStart() const {
    // Without a chapter list, or with an empty one, there is nothing to start.
    if (!audiobook_)
        return std::nullopt;
    const QList<AudioItem> chapters = audiobook_->audiobook.items.value_or(QList<AudioItem>());
    if (chapters.isEmpty())
        return std::nullopt;
    // When the service has another audiobook loaded, playback starts at the first chapter.
    // Otherwise it resumes the service's current chapter index.
    if (service_.bookId() != audiobook_->audiobook.id.value_or(-1))
        return chapters.first();
    const qint64 current = service_.currentIndex();
    // An index outside the list, for example 7 with 5 chapters, is logged and falls back to the
    // first chapter.
    if (current < 0 || current >= chapters.size()) {
        qCWarning(logPlayer) << "The current chapter" << current << "lies outside the"
                             << chapters.size() << "chapters; starting the first";
        return chapters.first();
    }
    return chapters.at(current);
}

void CarPlayerPage::playPressed() {
    // Without a chapter list the button does nothing, not even pause.
    if (!audiobook_)
        return;
    if (service_.isPlaying()) {
        service_.pause();
        return;
    }
    const std::optional<AudioItem> chapter = chapterToStart();
    if (!chapter)
        return;
    // The play task runs without being awaited. The second argument carries the player logging
    // category, a description, and a translated failure message.
    startDetached(
        service_.play(*audiobook_, *chapter),
        {logPlayer(), QStringLiteral("Playing from the car page"), qtTrId("player.play_failed")});
}

void CarPlayerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size re-runs the whole arrangement only when the orientation flips; otherwise only the
    // row height follows the new size.
    if ((width() > height()) != landscape_)
        arrange();
    else
        fitRow();
}

void CarPlayerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The page opens on its play button; the stack hands the focus on once the page below hid.
    if (!shownBefore_) {
        shownBefore_ = true;
        // This runs on the first show only. The queued call runs after the show event returns and
        // focuses whichever play button arrange left visible.
        QMetaObject::invokeMethod(
            this, [this] { (landscape_ ? rowPlay_ : middlePlay_)->setFocus(); },
            Qt::QueuedConnection);
    }
}

void CarPlayerPage::keyPressEvent(QKeyEvent* event) {
    // Escape pops this page off its navigation stack; every other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        NavigationExtensions::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
