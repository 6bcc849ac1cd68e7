#include "MarqueeWidget.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace zelvo {

MarqueeWidget::MarqueeWidget(QLabel* text, Timing timing, QWidget* parent)
    : QScrollArea(parent), text_(text), timing_(timing), nextStep_(new QTimer(this)),
      run_(timing, 0) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(false);
    setWidget(text_);
    viewport()->setAutoFillBackground(false);
    text_->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    text_->installEventFilter(this);
    nextStep_->setSingleShot(true);
    nextStep_->setTimerType(Qt::PreciseTimer);
    connect(nextStep_, &QTimer::timeout, this, &MarqueeWidget::step);
}

void MarqueeWidget::startLoop() {
    sinceLoopStart_.start();
    stage_ = 0;
    run_.setRange(scrollRange());
    horizontalScrollBar()->setValue(0);
    nextStep_->start(int(run_.nextStepAfter(MarqueeRun::Time(0)).count()));
}

void MarqueeWidget::stopLoop() {
    nextStep_->stop();
    horizontalScrollBar()->setValue(0);
}

void MarqueeWidget::step() {
    const MarqueeRun::Time now(sinceLoopStart_.elapsed());
    // The end is read when each run or pause starts, so a new text or width is followed.
    const qint64 stage = run_.stageAt(now);
    if (stage != stage_) {
        stage_ = stage;
        run_.setRange(scrollRange());
    }
    horizontalScrollBar()->setValue(run_.offsetAt(now));
    nextStep_->start(int((run_.nextStepAfter(now) - now).count()));
}

int MarqueeWidget::scrollRange() const {
    text_->adjustSize();
    return qMax(0, text_->width() - viewport()->width());
}

bool MarqueeWidget::isRunning() const {
    return nextStep_->isActive();
}

QSize MarqueeWidget::sizeHint() const {
    return {text_->sizeHint().width(), text_->sizeHint().height()};
}

void MarqueeWidget::setBackdrop(const QColor& color) {
    backdrop_ = color.alpha() == 255 ? color : QColor();
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, backdrop_.isValid());
    // An opaque label is moved by shifting what is already painted: a step of the run repaints
    // only the strip the text moves into.
    text_->setAttribute(Qt::WA_OpaquePaintEvent, backdrop_.isValid());
    onBackdrop_ = QPixmap();
    viewport()->update();
    text_->update();
}

bool MarqueeWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Paint && backdrop_.isValid()) {
        QPainter painter(viewport());
        painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), backdrop_);
    }
    return QScrollArea::viewportEvent(event);
}

void MarqueeWidget::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    text_->adjustSize();
    setFixedHeight(text_->sizeHint().height());
    followFit();
}

void MarqueeWidget::hideEvent(QHideEvent* event) {
    stopLoop();
    QScrollArea::hideEvent(event);
}

void MarqueeWidget::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    followFit();
}

void MarqueeWidget::followFit() {
    if (!isVisible())
        return;
    const bool fits = scrollRange() == 0;
    if (fits && isRunning())
        stopLoop();
    else if (!fits && !isRunning())
        startLoop();
}

bool MarqueeWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != text_)
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        if (drawingPicture_)
            break;
        if (pictureIsCurrent()) {
            QPainter painter(text_);
            painter.drawPixmap(0, 0, shownPicture());
            return true;
        }
        // The label paints itself this once, over the backdrop when it has one; the picture is
        // drawn after the paint, as a widget cannot be drawn again while it paints.
        if (backdrop_.isValid()) {
            QPainter painter(text_);
            painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), backdrop_);
        }
        QMetaObject::invokeMethod(this, &MarqueeWidget::drawPicture, Qt::QueuedConnection);
        break;
    case QEvent::Resize:
        picture_ = QPixmap();
        onBackdrop_ = QPixmap();
        // A longer text, or a longer one after a change of language, may no longer fit.
        QMetaObject::invokeMethod(this, &MarqueeWidget::followFit, Qt::QueuedConnection);
        break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        picture_ = QPixmap();
        onBackdrop_ = QPixmap();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool MarqueeWidget::pictureIsCurrent() const {
    return !picture_.isNull() && pictureText_ == text_->text() &&
           picture_.devicePixelRatio() == text_->devicePixelRatioF();
}

// On a backdrop the picture is laid over it once, so that each step of the run copies opaque
// pixels instead of blending the text again.
const QPixmap& MarqueeWidget::shownPicture() {
    if (!backdrop_.isValid())
        return picture_;
    if (onBackdrop_.isNull()) {
        onBackdrop_ = QPixmap(picture_.size());
        onBackdrop_.setDevicePixelRatio(picture_.devicePixelRatio());
        onBackdrop_.fill(backdrop_);
        QPainter painter(&onBackdrop_);
        painter.drawPixmap(0, 0, picture_);
    }
    return onBackdrop_;
}

// Drawing the text anew at every step of a run lays it out each time; the picture is drawn
// once, by the label itself, for each text, size and look.
void MarqueeWidget::drawPicture() {
    if (pictureIsCurrent() || text_->size().isEmpty())
        return;
    const qreal ratio = text_->devicePixelRatioF();
    QPixmap picture(text_->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    drawingPicture_ = true;
    text_->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    drawingPicture_ = false;
    picture_ = picture;
    onBackdrop_ = QPixmap();
    pictureText_ = text_->text();
    // Over a backdrop the label painted itself straight onto it; what a step moves on is the
    // picture.
    if (backdrop_.isValid())
        text_->update();
}

} // namespace zelvo
