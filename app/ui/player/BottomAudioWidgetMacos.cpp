/*
 * Builds the desktop mini player and keeps it in step with the player service. The constructor
 * lays out a bar with the chapter title, previous / play / next above a volume bar, and a close
 * control, and puts a cover over the bar's left end. It then wires each control to a service call
 * and each service signal to refresh. layOver adds a private BandPlacement helper that pins the
 * band to the bottom of its container and, on each loadedChanged, sets the card margin and the
 * band's visibility. Opening the page runs as a detached task that looks up the stored record by
 * book id before pushing the page.
 */
#include "BottomAudioWidgetMacos.h"

#include "AudioPlayerPageDesktop.h"
#include "ElidedButton.h"
#include "base/StartDetached.h"
#include "catalogue/StringExtensions.h"
#include "kit/AudioProgressBar.h"
#include "kit/CoverView.h"
#include "kit/IconButton.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "kit/PlayButton.h"
#include "kit/StyledContainer.h"
#include "player/AudioPlayerService.h"
#include "player/LoadedAudiobook.h"
#include "player/PlayerLogging.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Keeps the band at the bottom of its container and the card's margin at its rule.
class BandPlacement : public QObject {
public:
    // Parented to the band, so the helper dies with the band and layOver need not keep it; it
    // holds the container as a raw pointer and the service by reference.
    BandPlacement(StyledContainer* container, BottomAudioWidgetMacos* band,
                  AudioPlayerService& service)
        : QObject(band), container_(container), band_(band), service_(service) {
        // Watching the container's own resize events lets the band follow the container's size
        // with no code in the container.
        container->installEventFilter(this);
        connect(&service, &AudioPlayerService::loadedChanged, this, &BandPlacement::apply);
        // Run once here so the margin and visibility are right before the service's first
        // loadedChanged arrives.
        apply();
    }

    // Returning false lets the container go on handling its own resize; the filter only reacts to
    // it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == container_ && event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    // Loaded means the service's audiosModel holds a value; both the card's margin and the band's
    // visibility follow that one flag.
    void apply() {
        const bool loaded = service_.audiosModel().has_value();
        container_->setOuterMargin(StyledContainer::marginForMiniPlayer(loaded));
        band_->setVisible(loaded);
        place();
    }
    void place() {
        const int height = BottomAudioWidgetMacos::bandHeight;
        // The band spans the container's width and sits flush at its bottom: in a container 800
        // high it runs from y 670 to 800.
        band_->setGeometry(0, container_->height() - height, container_->width(), height);
        // The band overlaps the card's contents, so it is raised each time to stay above sibling
        // widgets.
        band_->raise();
    }

    StyledContainer* container_;
    BottomAudioWidgetMacos* band_;
    AudioPlayerService& service_;
};

} // namespace

BottomAudioWidgetMacos::BottomAudioWidgetMacos(AudioPlayerService& service,
                                               NavigationStack& windowStack, QWidget* parent)
    : QWidget(parent), service_(service), windowStack_(windowStack) {
    setObjectName(QStringLiteral("bottomAudioWidget"));
    setAccessibleName(qtTrId("player.open"));
    const Look look = Look::current();
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("miniPlayerBar"));
    bar_->setAttribute(Qt::WA_StyledBackground);
    // Only the top corners are rounded because the bar's bottom edge lies on the container's
    // bottom edge.
    bar_->setStyleSheet(QStringLiteral("#miniPlayerBar { background: %1; border-top-left-radius: "
                                       "6px; border-top-right-radius: 6px; }")
                            .arg(cssColor(look.loginCard)));
    // The cover is a child of the band, not of the bar, so it can stand in the 30 px above the 100
    // px bar; resizeEvent places it.
    cover_ = new CoverView(QString(), this);
    cover_->setCursor(Qt::PointingHandCursor);

    auto* row = new QHBoxLayout(bar_);
    // The left margin of textStart (150) clears the cover, which runs from x 10 to 140.
    row->setContentsMargins(textStart, 6, 16, 6);
    row->setSpacing(16);
    title_ = new ElidedButton(bar_);
    title_->setFlat(true);
    title_->setCursor(Qt::PointingHandCursor);
    // An Ignored horizontal policy keeps the title's text width from ever widening the row.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title_->setStyleSheet(QStringLiteral("QPushButton { font-size: 22px; text-align: left; "
                                         "border: none; color: %1; }"
                                         "QPushButton:focus { text-decoration: underline; }")
                              .arg(look.textDark.name()));
    connect(title_, &QPushButton::clicked, this, &BottomAudioWidgetMacos::openPlayerPage);
    row->addWidget(title_, 1);

    auto* controlsColumn = new QVBoxLayout;
    controlsColumn->setSpacing(4);
    auto* controls = new QHBoxLayout;
    controls->setSpacing(12);
    previous_ = iconButton("assets/icons/skip-back.svg", "player.previous", 48, bar_);
    play_ = new PlayButton(60, bar_);
    next_ = iconButton("assets/icons/skip-forward.svg", "player.next", 48, bar_);
    controls->addStretch(1);
    controls->addWidget(previous_);
    controls->addWidget(play_);
    controls->addWidget(next_);
    controls->addStretch(1);
    controlsColumn->addLayout(controls);
    // The volume bar shows no labels; its range is 0 to 100, as set by setProgress below.
    volume_ = new AudioProgressBar(AudioProgressBar::Labels::none, qtTrId("player.volume"), bar_);
    volume_->setFixedWidth(200);
    controlsColumn->addWidget(volume_, 0, Qt::AlignHCenter);
    // The title takes all the room the controls leave; a title longer still ends in "…".
    row->addLayout(controlsColumn);
    close_ = iconButton("assets/icons/close.svg", "player.close", 28, bar_);
    row->addWidget(close_, 0, Qt::AlignTop);

    connect(previous_, &QToolButton::clicked, this, [this] { service_.prevButton(); });
    connect(next_, &QToolButton::clicked, this, [this] { service_.nextButton(); });
    connect(play_, &PlayButton::clicked, this, [this] { service_.playButton(); });
    connect(close_, &QToolButton::clicked, this, &BottomAudioWidgetMacos::closePlayer);
    // The chosen percentage is handed to the service as a double, unchanged: 40 becomes 40.0.
    connect(volume_, &AudioProgressBar::chosen, this,
            [this](qint64 percent) { service_.setVolume(double(percent)); });
    // Volume changes made elsewhere move this bar too.
    connect(&service_, &AudioPlayerService::volumeChanged, this,
            [this](int percent) { volume_->setProgress(percent, 100); });
    connect(&service_, &AudioPlayerService::playingChanged, this, &BottomAudioWidgetMacos::refresh);
    connect(&service_, &AudioPlayerService::loadedChanged, this, &BottomAudioWidgetMacos::refresh);
    connect(&service_, &AudioPlayerService::chapterStarted, this, &BottomAudioWidgetMacos::refresh);
    // Initial state is read now because the service may already have an audiobook loaded and a
    // volume set before this band exists.
    volume_->setProgress(service_.volume(), 100);
    refresh();
}

// Uses the service singleton; the BandPlacement is parented to the band, so nothing else needs to
// own it.
BottomAudioWidgetMacos* BottomAudioWidgetMacos::layOver(StyledContainer* container,
                                                        NavigationStack& windowStack) {
    auto* band = new BottomAudioWidgetMacos(AudioPlayerService::instance(), windowStack, container);
    new BandPlacement(container, band, AudioPlayerService::instance());
    return band;
}

// The icon is drawn at two thirds of the button's side: 48 gives 32, and 28 gives 18 in integer
// arithmetic.
QToolButton* BottomAudioWidgetMacos::iconButton(const char* icon, const char* nameKey, int size,
                                                QWidget* parent) {
    auto* button = new IconButton(nameKey, size * 2 / 3, parent);
    button->setFixedSize(size, size);
    button->showIcon(QString::fromLatin1(icon), Look::current().textDark);
    return button;
}

void BottomAudioWidgetMacos::refresh() {
    // With nothing loaded refresh returns early and leaves the last title and cover in place; the
    // band is hidden then anyway.
    const auto& audiobook = service_.audiosModel();
    if (!audiobook)
        return;
    // Chapter titles are catalogue text: shown in the interface script, unless the book is Russian.
    const QString chapter = StringExtensions::maybeLatin(service_.currentChapterTitle(),
                                                         audiobook->lang == QStringLiteral("ru"));
    title_->setText(chapter);
    // The accessible name joins the open-player text with the chapter, so the button announces
    // both what it does and what is playing.
    title_->setAccessibleName(qtTrId("player.open") + QStringLiteral(": ") + chapter);
    // A book without an image gets an empty address.
    cover_->setAddress(audiobook->image.value_or(QString()));
    play_->setPlaying(service_.isPlaying());
}

void BottomAudioWidgetMacos::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar takes the bottom barHeight (100) of the band, leaving 30 px above it free for the
    // cover.
    bar_->setGeometry(0, height() - barHeight, width(), barHeight);
    // The cover is a 130 px square at x 10, covering the band's full height and so overlapping the
    // bar's left end.
    cover_->setGeometry(10, 0, bandHeight, bandHeight);
    cover_->raise();
}

void BottomAudioWidgetMacos::mouseReleaseEvent(QMouseEvent* event) {
    // The bar outside its controls and the cover open the player page.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton &&
        (cover_->geometry().contains(at) || bar_->geometry().contains(at)))
        openPlayerPage();
    QWidget::mouseReleaseEvent(event);
}

void BottomAudioWidgetMacos::openPlayerPage() {
    if (!service_.audiosModel())
        return;
    // The book id is read now; the lookup then runs detached, handed to startDetached with the
    // player log category and a description.
    startDetached(openStoredRecord(service_.bookId(), &windowStack_),
                  {logPlayer(), QStringLiteral("Opening the player page")});
}

// Static and given a QPointer so it never touches this widget after the await; the pointer turns
// null if the navigation stack is destroyed during the lookup. No record found ends silently,
// while a lost stack throws.
QCoro::Task<> BottomAudioWidgetMacos::openStoredRecord(qint64 audiobookId,
                                                       QPointer<NavigationStack> windowStack) {
    const std::optional<Items> record = co_await LoadedAudiobook::record(audiobookId);
    if (!record)
        co_return;
    if (!windowStack)
        throw std::runtime_error("the application window is gone");
    AudioPlayerPageDesktop::open(*windowStack, *record);
}

void BottomAudioWidgetMacos::closePlayer() {
    service_.clear(-1);
}

} // namespace zelvo
