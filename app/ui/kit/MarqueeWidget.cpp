#include "MarqueeWidget.h"

#include <QLabel>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace zelvo {

MarqueeWidget::MarqueeWidget(QLabel* text, Timing timing, QWidget* parent)
    : QScrollArea(parent), text_(text), timing_(timing),
      loop_(new QSequentialAnimationGroup(this)) {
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
    buildLoop();
}

void MarqueeWidget::buildLoop() {
    QScrollBar* bar = horizontalScrollBar();
    const auto run = [&](std::chrono::milliseconds time, QEasingCurve curve, bool toEnd) {
        auto* animation = new QVariantAnimation(loop_);
        animation->setDuration(int(time.count()));
        animation->setEasingCurve(curve);
        // The ends are read when each run starts, so a new text or width is followed.
        connect(animation, &QVariantAnimation::stateChanged, this,
                [this, animation, toEnd](QAbstractAnimation::State state) {
                    if (state != QAbstractAnimation::Running)
                        return;
                    animation->setStartValue(toEnd ? 0 : scrollRange());
                    animation->setEndValue(toEnd ? scrollRange() : 0);
                });
        connect(animation, &QVariantAnimation::valueChanged, bar,
                [bar](const QVariant& value) { bar->setValue(value.toInt()); });
        return animation;
    };
    loop_->addPause(int(timing_.pause.count()));
    loop_->addAnimation(run(timing_.forward, QEasingCurve::InOutQuad, true));
    loop_->addPause(int(timing_.pause.count()));
    loop_->addAnimation(run(timing_.back, QEasingCurve::OutCubic, false));
    loop_->setLoopCount(-1);
}

int MarqueeWidget::scrollRange() const {
    text_->adjustSize();
    return qMax(0, text_->width() - viewport()->width());
}

bool MarqueeWidget::isRunning() const {
    return loop_->state() == QAbstractAnimation::Running;
}

QSize MarqueeWidget::sizeHint() const {
    return {text_->sizeHint().width(), text_->sizeHint().height()};
}

void MarqueeWidget::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    text_->adjustSize();
    setFixedHeight(text_->sizeHint().height());
    if (loop_->state() != QAbstractAnimation::Running)
        loop_->start();
}

void MarqueeWidget::hideEvent(QHideEvent* event) {
    loop_->stop();
    horizontalScrollBar()->setValue(0);
    QScrollArea::hideEvent(event);
}

} // namespace zelvo
