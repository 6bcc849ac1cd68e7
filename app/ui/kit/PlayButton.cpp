/*
 * Paints a round play/pause button: a primary-coloured disc with a white ring, a white play or
 * pause icon, and a dotted highlight ring while it has keyboard focus.
 */
#include "PlayButton.h"

#include "kit/AssetIcons.h"
#include "settings/Colors.h"

#include <QPainter>

namespace zelvo {

PlayButton::PlayButton(qreal size, QWidget* parent) : QAbstractButton(parent), size_(size) {
    // The size is fixed to the diameter rounded up, so layouts never stretch the disc.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(qtTrId("player.play_pause"));
}

void PlayButton::setPlaying(bool playing) {
    // An unchanged state skips the repaint.
    if (playing_ == playing)
        return;
    playing_ = playing;
    update();
}

QSize PlayButton::sizeHint() const {
    const int side = qCeil(size_);
    return {side, side};
}

void PlayButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ring = ringWidth();
    // A pen's stroke is centred on the outline, so the disc is inset by half the ring. For size
    // 40, the ring is 2 and the disc is 38 by 38 at (1, 1), so the ring stays inside the widget.
    const QRectF disc(ring / 2, ring / 2, size_ - ring, size_ - ring);
    painter.setPen(QPen(Qt::white, ring));
    painter.setBrush(Colors::primaryColor);
    painter.drawEllipse(disc);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The focus mark sits one ring width inside the disc's outline.
        painter.drawEllipse(disc.adjusted(ring, ring, -ring, -ring));
    }
    const int icon = qRound(iconSize());
    const QPixmap picture = AssetIcons::tinted(
        QString::fromLatin1(playing_ ? "assets/icons/pause.svg" : "assets/icons/play.svg"),
        QSize(icon, icon), Qt::white, devicePixelRatioF());
    // For size 40, the icon is 24 and its corner sits at (8, 8).
    const QPointF corner((size_ - icon) / 2, (size_ - icon) / 2);
    painter.drawPixmap(corner, picture);
}

} // namespace zelvo
