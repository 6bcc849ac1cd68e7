/*
 * Shows the mini player of the audiobook the service has loaded: a rounded bar holding the chapter
 * title and the back-10, play/pause and close buttons, with a cover at the bottom-left that spans
 * the widget's full coverHeight while the bar takes only the bottom barHeight. The service's
 * playing, loaded and chapter signals all call refresh, which hides the widget when nothing is
 * loaded and otherwise updates the title, the cover and the play icon. A left click on the cover
 * or bar, or Enter, Return or Space, reads the stored record and pushes the full player page.
 */
#include "BottomAudioWidget.h"

#include "AudioPlayerPage.h"
#include "base/StartDetached.h"
#include "catalogue/StringExtensions.h"
#include "kit/CoverView.h"
#include "kit/IconButton.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "player/AudioPlayerService.h"
#include "player/LoadedAudiobook.h"
#include "player/PlayerLogging.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace zelvo {

namespace {
constexpr int coverLeft = 12;
} // namespace

BottomAudioWidget::BottomAudioWidget(AudioPlayerService& service, QWidget* parent)
    : QWidget(parent), service_(service) {
    setObjectName(QStringLiteral("compactMiniPlayer"));
    // Strong focus lets the keyboard reach the widget, which keyPressEvent and the focus outline
    // in paintEvent depend on.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    bar_ = new QWidget(this);
    auto* row = new QHBoxLayout(bar_);
    // The left margin reserves the cover's column plus 10 px, because the cover is a sibling of
    // the bar and not in this layout.
    row->setContentsMargins(coverLeft + coverWidth + 10, 0, 6, 0);
    row->setSpacing(2);
    title_ = new QLabel(bar_);
    title_->setTextFormat(Qt::PlainText);
    // The ignored horizontal policy lets the label shrink below its text's width; showTitle elides
    // the text to whatever width it gets.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    back10_ = iconButton("assets/icons/back-10.svg", "player.back10", 24);
    play_ = iconButton("assets/icons/play.svg", "player.play_pause", 26);
    close_ = iconButton("assets/icons/close.svg", "player.close", 20);
    row->addWidget(title_, 1);
    row->addWidget(back10_);
    row->addWidget(play_);
    row->addWidget(close_);
    cover_ = new CoverView(QString(), this);

    connect(back10_, &QToolButton::clicked, this, [this] { service_.previos10(); });
    connect(play_, &QToolButton::clicked, this, [this] { service_.playButton(); });
    connect(close_, &QToolButton::clicked, this, [this] { service_.clear(-1); });
    connect(&service_, &AudioPlayerService::playingChanged, this, &BottomAudioWidget::refresh);
    connect(&service_, &AudioPlayerService::loadedChanged, this, &BottomAudioWidget::refresh);
    connect(&service_, &AudioPlayerService::chapterStarted, this, &BottomAudioWidget::refresh);
    followLook(this, [this] { applyLook(); });
}

QToolButton* BottomAudioWidget::iconButton(const char* icon, const char* nameKey, int side) {
    auto* button = new IconButton(nameKey, side, bar_);
    button->setFixedSize(side + 14, side + 14);
    // The icon path is kept on the button so applyLook can tint it again in a new look.
    button->setProperty("asset", QString::fromLatin1(icon));
    return button;
}

void BottomAudioWidget::applyLook() {
    const QColor text = Look::current().textDark;
    title_->setStyleSheet(QStringLiteral("font-size: 16px; color: %1;").arg(cssColor(text)));
    // Play is left out: refresh tints it with the primary colour and chooses between play and
    // pause.
    for (QToolButton* button : {back10_, close_})
        static_cast<IconButton*>(button)->showIcon(button->property("asset").toString(), text);
    refresh();
    update();
}

void BottomAudioWidget::refresh() {
    const auto& audiobook = service_.audiosModel();
    // Without a parent the visibility is left alone, so a top-level widget is never shown or
    // hidden here.
    if (parentWidget())
        setVisible(audiobook.has_value());
    if (!audiobook)
        return;
    // The service names no chapter when its current index lies outside the queue.
    const QString chapter = StringExtensions::maybeLatin(service_.currentChapterTitle(),
                                                         audiobook->lang == QStringLiteral("ru"));
    // The full text is kept so showTitle can elide it again after a resize and use it as the
    // tooltip.
    chapter_ = chapter;
    showTitle();
    setAccessibleName(qtTrId("player.open") + QStringLiteral(": ") + chapter);
    cover_->setAddress(audiobook->image.value_or(QString()));
    showsPause_ = service_.isPlaying();
    static_cast<IconButton*>(play_)->showIcon(showsPause_ ? QStringLiteral("assets/icons/pause.svg")
                                                          : QStringLiteral("assets/icons/play.svg"),
                                              Colors::primaryColor);
}

void BottomAudioWidget::showTitle() {
    title_->setText(title_->fontMetrics().elidedText(chapter_, Qt::ElideRight, title_->width()));
    title_->setToolTip(chapter_);
}

QSize BottomAudioWidget::sizeHint() const {
    return {360, coverHeight};
}

void BottomAudioWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The bar fills the bottom barHeight pixels; the cover shares the same bottom edge and is
    // raised, so it overlaps the bar instead of being covered by it.
    bar_->setGeometry(0, height() - barHeight, width(), barHeight);
    cover_->setGeometry(coverLeft, height() - coverHeight, coverWidth, coverHeight);
    cover_->raise();
    showTitle();
}

void BottomAudioWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect bar = bar_->geometry();
    // A 2 px primary outline marks keyboard focus; without focus only the card fill is drawn, and
    // the area above the bar stays unpainted.
    painter.setPen(hasFocus() ? QPen(Colors::primaryColor, 2) : Qt::NoPen);
    painter.setBrush(Look::current().card);
    painter.drawRoundedRect(QRectF(bar).adjusted(1, 1, -1, -1), 8, 8);
}

void BottomAudioWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only a left release over the cover or bar opens the page; clicks on the buttons are taken by
    // the buttons themselves.
    if (event->button() == Qt::LeftButton &&
        (cover_->geometry().contains(at) || bar_->geometry().contains(at)))
        openPlayerPage();
    QWidget::mouseReleaseEvent(event);
}

void BottomAudioWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        openPlayerPage();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BottomAudioWidget::openPlayerPage() {
    // With nothing loaded there is no page to open.
    if (!service_.audiosModel())
        return;
    startDetached(openStoredRecord(service_.bookId(), NavigationStack::of(this)),
                  {logPlayer(), QStringLiteral("Opening the player page")});
}

QCoro::Task<> BottomAudioWidget::openStoredRecord(qint64 audiobookId,
                                                  QPointer<NavigationStack> stack) {
    const std::optional<Items> record = co_await LoadedAudiobook::record(audiobookId);
    // An audiobook with no stored record opens nothing and raises no error.
    if (!record)
        co_return;
    // A vanished stack is thrown rather than ignored, unlike the audiobooks tab, so it reaches the
    // detached task's handler.
    if (!stack)
        throw std::runtime_error("the page's navigation stack is gone");
    stack->push(AudioPlayerPage::page(*record, stack));
}

} // namespace zelvo
