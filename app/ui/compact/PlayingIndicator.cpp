/*
 * Paints the three-bar sign from the caller's phase, saving and restoring the painter around it.
 */
#include "PlayingIndicator.h"

#include <QPainter>
#include <QtMath>

namespace zelvo::PlayingIndicator {

void paint(QPainter& painter, const QRectF& area, qreal phase, const QColor& color) {
    constexpr int bars = 3;
    // Three bars two units wide with two gaps between them fill eight units. An area 24 wide gives
    // gap 3 and bars 6 wide at x 0, 9 and 18, each between 20% and 100% of the height and anchored
    // to the bottom.
    const qreal gap = area.width() / (bars * 3 - 1);
    const qreal barWidth = gap * 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (int bar = 0; bar < bars; ++bar) {
        // Each bar a third of a loop behind the one before it.
        const qreal wave = std::sin(2 * M_PI * (phase + qreal(bar) / bars));
        const qreal height = area.height() * (0.6 + 0.4 * wave);
        const QRectF shape(area.left() + bar * (barWidth + gap), area.bottom() - height, barWidth,
                           height);
        painter.drawRoundedRect(shape, barWidth / 2, barWidth / 2);
    }
    painter.restore();
}

} // namespace zelvo::PlayingIndicator
