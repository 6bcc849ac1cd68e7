/*
 * Provides the full-width accent button that can show a spinner while busy, and a factory that
 * styles it and wires its press. A looping animation counts from 0 to 360 each second, and each
 * new value triggers a repaint. When idle, paintEvent draws the ordinary button; when busy, it
 * draws the button without text or icon and adds a white 270-degree arc turned by the animation's
 * value.
 */
#include "MyElevatedButton.h"

#include "Look.h"
#include "settings/Colors.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVariantAnimation>

namespace zelvo {

BusyButton::BusyButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), spin_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("elevatedButton"));
    setFixedHeight(buttonHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    spin_->setStartValue(0);
    spin_->setEndValue(360);
    spin_->setDuration(1000);
    // A loop count of -1 repeats until setLoading(false) stops it.
    spin_->setLoopCount(-1);
    connect(spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void BusyButton::setLoading(bool loading) {
    loading_ = loading;
    if (loading)
        spin_->start();
    else
        spin_->stop();
    update();
}

void BusyButton::paintEvent(QPaintEvent* event) {
    if (!loading_) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button without its text, then the spinner in the middle.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Clearing text and icon keeps the frame and background of the style while leaving the middle
    // free for the arc.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    // A 17-pixel square centred on the button: on a 50-high button its top edge is at 25 - 8.5 =
    // 16.5.
    const QRectF spinner(width() / 2.0 - 8.5, height() / 2.0 - 8.5, 17, 17);
    // Qt takes arc angles in sixteenths of a degree, with positive angles turning
    // counter-clockwise, so negating the value turns the arc clockwise; 270 degrees leaves a
    // quarter gap.
    painter.drawArc(spinner, -spin_->currentValue().toInt() * 16, 270 * 16);
}

BusyButton* myElevatedButton(const QString& text, std::function<void()> onPressed, bool isLoading,
                             const std::optional<QString>& style, QWidget* parent) {
    // No accessible name of its own: a screen reader reads the text, whatever it becomes.
    auto* button = new BusyButton(text, parent);
    // The three arguments fill %1, %2 and %3 in number order: primary for the face, lighter for
    // disabled, darker for the focus border.
    button->setStyleSheet(style.value_or(
        // By type, not by name: callers may give the button a name of their own.
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 6px; font-size: 16px; }"
                       "QPushButton:focus { border: 3px solid %3; }"
                       "QPushButton:disabled { background: %2; }")
            .arg(cssColor(Colors::primaryColor), cssColor(Colors::primaryColor.lighter(150)),
                 cssColor(Colors::primaryColor.darker(170)))));
    button->setLoading(isLoading);
    // The button is the context, so the action is dropped with it; an empty action is skipped.
    QObject::connect(button, &QPushButton::clicked, button, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
    return button;
}

} // namespace zelvo
