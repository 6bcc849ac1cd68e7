#include "ToggleSwitch.h"

#include "settings/Colors.h"

#include <QPainter>

namespace zelvo {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(hasFocus() ? QPen(Colors::primaryColor.darker(130), 2) : Qt::NoPen);
    painter.setBrush(isChecked() ? Colors::primaryColor : Colors::greyColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal diameter = track.height() - 4;
    const qreal left = isChecked() ? track.right() - 2 - diameter : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(left, track.top() + 2, diameter, diameter));
}

} // namespace zelvo
