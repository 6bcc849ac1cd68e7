#pragma once

#include <QColor>
#include <QGraphicsEffect>
#include <QPixmap>

namespace zelvo {

// The soft shadow of an opaque rectangular widget (a bar, a column), drawn around it from one
// small blurred picture stretched along its edges. A drop-shadow effect would draw the whole
// widget into a picture and blur it again at every repaint of any of its parts (a caret's blink
// in its search field); the widget here paints itself directly.
class CachedShadowEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    CachedShadowEffect(qreal blurRadius, QPointF offset, QColor color, QObject* parent = nullptr);

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    // The blurred shadow of a square a little larger than its blur, with the blur's reach
    // around it: the corners are taken whole and its middle row and column are stretched.
    QPixmap tile(qreal devicePixelRatio);

    qreal blurRadius_;
    QPointF offset_;
    QColor color_;
    QPixmap tile_;
};

} // namespace zelvo
