#pragma once

#include <QColor>
#include <QRectF>
#include <chrono>

class QPainter;

namespace zelvo {

// The sign of the chapter that plays: three bars rising and falling out of step, one loop per
// period. Painted by us, frame by frame, from the loop's phase (0 to 1).
namespace PlayingIndicator {
constexpr std::chrono::milliseconds period{900};
void paint(QPainter& painter, const QRectF& area, qreal phase, const QColor& color);
} // namespace PlayingIndicator

} // namespace zelvo
