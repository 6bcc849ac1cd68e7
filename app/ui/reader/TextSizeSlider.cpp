/*
 * Paints a horizontal slider with its own look and maps mouse positions to sizes, snapping every
 * value to a step of 2 from 14. Painting and hit-testing both measure along width minus the thumb,
 * so the thumb's left edge runs from 0 to width − thumbSize, and a press lands the thumb centre
 * under the cursor.
 */
#include "TextSizeSlider.h"

#include "settings/Colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace zelvo {

TextSizeSlider::TextSizeSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("textSizeSlider"));
    // largest is exclusive, so the top value is 34.
    setRange(smallest, largest - 1);
    setSingleStep(step);
    setPageStep(step);
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(thumbSize + 12);
}

int TextSizeSlider::snapped(int value) {
    // Rounds to the nearest step after clamping; e.g. 19 → (5 + 1) / 2 = 3 steps → 20, 15 → 16, 40
    // → 34, 0 → 14.
    const int steps = (std::clamp(value, smallest, largest - 1) - smallest + step / 2) / step;
    return smallest + steps * step;
}

int TextSizeSlider::valueAt(int x) const {
    // Subtracting half the thumb makes the cursor address the thumb's centre; the floor of 1 keeps
    // the span positive on widths at or below the thumb size.
    const int span = std::max(1, width() - thumbSize);
    return snapped(QStyle::sliderValueFromPosition(minimum(), maximum(), x - thumbSize / 2, span));
}

int TextSizeSlider::thumbLeft() const {
    return QStyle::sliderPositionFromValue(minimum(), maximum(), value(), width() - thumbSize);
}

void TextSizeSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = height() / 2.0;
    const int thumb = thumbLeft();
    QColor inactive = Colors::primaryColor;
    inactive.setAlpha(50);
    painter.setPen(Qt::NoPen);
    painter.setBrush(inactive);
    // The faint track runs from the thumb's left edge to the end, and the bolder filled part runs
    // from 0 to the thumb's centre, so the thumb covers the seam.
    painter.drawRoundedRect(QRectF(thumb, middle - 2, width() - thumb, 4), 2, 2);
    painter.setBrush(Colors::primaryColor);
    painter.drawRoundedRect(QRectF(0, middle - 3, thumb + thumbSize / 2.0, 6), 3, 3);

    const QRectF box(thumb, middle - thumbSize / 2.0, thumbSize, thumbSize);
    painter.setBrush(QColor(0, 0, 0, 30));
    // A translucent copy 1.5 px lower is drawn first as the thumb's shadow.
    painter.drawRoundedRect(box.translated(0, 1.5), 8, 8);
    painter.setBrush(Qt::white);
    painter.setPen(hasFocus() ? QPen(Colors::primaryColor, 1.5) : QPen(QColor(0xE0, 0xE0, 0xE0)));
    painter.drawRoundedRect(box, 8, 8);
    QFont font = this->font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x2A, 0x2A, 0x2A));
    painter.drawText(box, Qt::AlignCenter, QString::number(value()));
}

void TextSizeSlider::mousePressEvent(QMouseEvent* event) {
    // A press jumps straight to the clicked size instead of QSlider's page stepping, and marks the
    // slider as dragged until release.
    setSliderDown(true);
    setValue(valueAt(event->position().toPoint().x()));
    event->accept();
}

void TextSizeSlider::mouseMoveEvent(QMouseEvent* event) {
    setValue(valueAt(event->position().toPoint().x()));
    event->accept();
}

void TextSizeSlider::mouseReleaseEvent(QMouseEvent* event) {
    setSliderDown(false);
    event->accept();
}

} // namespace zelvo
