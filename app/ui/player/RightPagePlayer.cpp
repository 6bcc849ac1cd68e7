/*
 * Lays out the right column of the player page from top to bottom and wires it both ways to
 * AudioPlayerService. Seek, volume and button input become service calls, and service signals
 * update the bars, the chapter title and the play button. refresh pulls position, duration,
 * chapter title and playing state; it runs at construction and on the playing, loaded and
 * processing-state signals. Position reports go to onPosition instead, which also saves the last
 * position. applyLook recolours the texts and the icon buttons kept in iconButtons_, and setNarrow
 * switches the margins and the seek bar width.
 */
#include "RightPagePlayer.h"

#include "ElidedLabel.h"
#include "PlayerSpeedDialog.h"
#include "PlayerTimerDialog.h"
#include "catalogue/BookExtensions.h"
#include "catalogue/StringExtensions.h"
#include "kit/AudioProgressBar.h"
#include "kit/CoverView.h"
#include "kit/IconButton.h"
#include "kit/Look.h"
#include "kit/MarqueeWidget.h"
#include "kit/PlayButton.h"
#include "player/AudioPlayerService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {
// This is the seek bar width in the wide layout; setNarrow shrinks it to controlsWidth.
constexpr int seekBarWidth = 420;
// The control row and the volume bar share this width, so they line up.
constexpr int controlsWidth = 300;
constexpr qreal playButtonSize = 55;
} // namespace

RightPagePlayer::RightPagePlayer(const Items& record, AudioPlayerService& service,
                                 std::function<void()> playPressed, QWidget* parent)
    : QWidget(parent), service_(service), isRussian_(BookExtensions::isRus(record)) {
    setObjectName(QStringLiteral("rightPagePlayer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(14);

    // maybeLatin gets the book's Russian flag, the same flag the chapter titles use through
    // isRussian_.
    titleText_ =
        new QLabel(StringExtensions::maybeLatin(record.title, BookExtensions::isRus(record)), this);
    title_ = new MarqueeWidget(titleText_, this);
    // The marquee carries the title text as its accessible name, since the label inside it is the
    // one that shows the text.
    title_->setAccessibleName(titleText_->text());
    column->addWidget(title_);

    cover_ = new CoverView(record.image.value_or(QString()), this);
    cover_->setMinimumHeight(120);
    column->addWidget(cover_, 1);

    chapterTitle_ = new ElidedLabel(this);
    chapterTitle_->setTextFormat(Qt::PlainText);
    chapterTitle_->setAlignment(Qt::AlignCenter);
    chapterTitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(chapterTitle_);

    seekBar_ = new AudioProgressBar(AudioProgressBar::Labels::times, qtTrId("player.seek"), this);
    seekBar_->setFixedWidth(seekBarWidth);
    column->addWidget(seekBar_, 0, Qt::AlignHCenter);
    // The seek bar reports milliseconds, which are wrapped in a std::chrono duration for seek.
    connect(seekBar_, &AudioProgressBar::chosen, this, [this](qint64 milliseconds) {
        service_.seek(std::chrono::milliseconds(milliseconds));
    });

    column->addWidget(buildControls(std::move(playPressed)), 0, Qt::AlignHCenter);

    volumeBar_ =
        new AudioProgressBar(AudioProgressBar::Labels::none, qtTrId("player.volume"), this);
    volumeBar_->setFixedWidth(controlsWidth);
    // The 1e-6 keeps values from truncating one too low: a volume of 0.29 times 100 is 28.999… in
    // double, which becomes 29 rather than 28.
    volumeBar_->setProgress(qint64(service_.getVolume() * 100 + 1e-6), 100);
    column->addWidget(volumeBar_, 0, Qt::AlignHCenter);
    connect(volumeBar_, &AudioProgressBar::chosen, this,
            [this](qint64 percent) { service_.setVolume(double(percent)); });
    // The service's percent is fed back into the bar, so volume changes made elsewhere show up
    // too.
    connect(&service_, &AudioPlayerService::volumeChanged, this,
            [this](int percent) { volumeBar_->setProgress(percent, 100); });

    // Position reports update only the seek bar and the saved position, while the other three
    // signals do a full refresh.
    connect(&service_, &AudioPlayerService::positionChanged, this, &RightPagePlayer::onPosition);
    connect(&service_, &AudioPlayerService::playingChanged, this, &RightPagePlayer::refresh);
    connect(&service_, &AudioPlayerService::loadedChanged, this, &RightPagePlayer::refresh);
    connect(&service_, &AudioPlayerService::processingStateChanged, this,
            &RightPagePlayer::refresh);
    // This sets the initial state before any signal arrives.
    refresh();
    followLook(this, [this] { applyLook(); });
}

void RightPagePlayer::applyLook() {
    const QString textColor = Look::current().textDark.name();
    // The page lies on the player's card, whose colour this is.
    title_->setBackdrop(Look::current().loginCard);
    titleText_->setStyleSheet(
        QStringLiteral("font-size: 32pt; font-weight: bold; color: %1;").arg(textColor));
    chapterTitle_->setStyleSheet(
        QStringLiteral("font-size: 24pt; font-weight: bold; color: %1;").arg(textColor));
    seekBar_->setLabelColor(Look::current().textDark);
    // Each icon button is tinted again from its stored path, which is why iconButton records the
    // pair.
    for (const auto& [button, icon] : iconButtons_)
        button->showIcon(icon, Look::current().textDark);
}

// Buttons are created with this as parent; buildControls then reparents them to the control row.
QToolButton* RightPagePlayer::iconButton(const char* icon, const char* nameKey, int size) {
    auto* button = new IconButton(nameKey, size, this);
    iconButtons_.append({button, QString::fromLatin1(icon)});
    return button;
}

QWidget* RightPagePlayer::buildControls(std::function<void()> playPressed) {
    auto* controls = new QWidget(this);
    controls->setFixedWidth(controlsWidth);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    timerButton_ = iconButton("assets/icons/timer.svg", "player.timer", 26);
    back10_ = iconButton("assets/icons/back-10.svg", "player.back10", 30);
    playButton_ = new PlayButton(playButtonSize, controls);
    forward10_ = iconButton("assets/icons/forward-10.svg", "player.forward10", 30);
    speedButton_ = iconButton("assets/icons/speed.svg", "player.speed", 26);
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* control : {static_cast<QWidget*>(timerButton_), static_cast<QWidget*>(back10_),
                             static_cast<QWidget*>(playButton_), static_cast<QWidget*>(forward10_),
                             static_cast<QWidget*>(speedButton_)}) {
        // The buttons made by iconButton are moved under the controls widget before they join its
        // row.
        control->setParent(controls);
        row->addWidget(control);
    }
    // A new popup is shown on each click, and its pointer is not kept here.
    connect(timerButton_, &QToolButton::clicked, this,
            [this] { PlayerTimerDialog::show(timerButton_, service_); });
    connect(speedButton_, &QToolButton::clicked, this,
            [this] { PlayerSpeedDialog::show(speedButton_, service_); });
    connect(back10_, &QToolButton::clicked, this, [this] { service_.previos10(); });
    connect(forward10_, &QToolButton::clicked, this, [this] { service_.next10(); });
    // playPressed runs on each click; the button's playing look then follows refresh on
    // playingChanged.
    connect(playButton_, &PlayButton::clicked, this, std::move(playPressed));
    return controls;
}

void RightPagePlayer::onPosition(qint64 milliseconds) {
    // Only whole seconds are saved: 999 ms gives 0 seconds, and anything at or below 0 is saved as
    // nullopt.
    const qint64 seconds = milliseconds / 1000;
    service_.saveLastPosition(seconds > 0 ? std::optional<int>(int(seconds)) : std::nullopt);
    // A missing duration counts as a total of 0.
    const auto total = service_.duration().value_or(std::chrono::milliseconds(0));
    seekBar_->setProgress(milliseconds, total.count());
}

void RightPagePlayer::setNarrow(bool narrow) {
    // Narrow uses 16 on every side; wide uses 32 left and right and 24 top and bottom.
    const int margin = narrow ? 16 : 32;
    layout()->setContentsMargins(margin, narrow ? 16 : 24, margin, narrow ? 16 : 24);
    seekBar_->setFixedWidth(narrow ? controlsWidth : seekBarWidth);
}

void RightPagePlayer::refresh() {
    // The chapter title goes through maybeLatin with the book's flag, and the ElidedLabel cuts it
    // to the width.
    chapterTitle_->setText(
        StringExtensions::maybeLatin(service_.currentChapterTitle(), isRussian_));
    playButton_->setPlaying(service_.isPlaying());
    const auto total = service_.duration().value_or(std::chrono::milliseconds(0));
    seekBar_->setProgress(service_.position().count(), total.count());
}

} // namespace zelvo
