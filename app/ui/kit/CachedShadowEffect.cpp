#include "CachedShadowEffect.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QtMath>
#include <qdrawutil.h>

namespace zelvo {

namespace {

// How far the blur reaches beyond the shape, in pixels.
int reachOf(qreal blurRadius) {
    return qCeil(blurRadius);
}

// The stretched corners of the tile: the reach outside the square and as much inside it.
int cornerOf(qreal blurRadius) {
    return 2 * reachOf(blurRadius) + 1;
}

} // namespace

CachedShadowEffect::CachedShadowEffect(qreal blurRadius, QPointF offset, QColor color,
                                       QObject* parent)
    : QGraphicsEffect(parent), blurRadius_(blurRadius), offset_(offset), color_(color) {}

QRectF CachedShadowEffect::boundingRectFor(const QRectF& rect) const {
    const qreal reach = reachOf(blurRadius_);
    return rect.united(rect.translated(offset_).adjusted(-reach, -reach, reach, reach));
}

QPixmap CachedShadowEffect::tile(qreal devicePixelRatio) {
    if (!tile_.isNull() && tile_.devicePixelRatio() == devicePixelRatio)
        return tile_;
    const int reach = reachOf(blurRadius_);
    const int corner = cornerOf(blurRadius_);
    const int side = 2 * corner + 1;
    // Blurred by Qt's own blur, as its drop-shadow effect blurs; the blur effect widens the
    // radius it is given by this much, the drop-shadow effect does not.
    constexpr qreal blurEffectWidening = 2.5;
    QGraphicsScene scene;
    auto* square = scene.addRect(QRectF(reach, reach, side - 2 * reach, side - 2 * reach),
                                 Qt::NoPen, QBrush(color_));
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(blurRadius_ / blurEffectWidening);
    blur->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    square->setGraphicsEffect(blur);
    QPixmap picture(QSize(side, side) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    scene.render(&painter, QRectF(0, 0, side, side), QRectF(0, 0, side, side));
    painter.end();
    tile_ = picture;
    return tile_;
}

void CachedShadowEffect::draw(QPainter* painter) {
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const int reach = reachOf(blurRadius_);
    const int corner = cornerOf(blurRadius_);
    const QRect shadow =
        source.translated(offset_).toAlignedRect().adjusted(-reach, -reach, reach, reach);
    const QPixmap picture = tile(painter->device()->devicePixelRatioF());
    const QMargins corners(corner, corner, corner, corner);
    qDrawBorderPixmap(painter, shadow, corners, picture,
                      QRect(QPoint(), picture.deviceIndependentSize().toSize()), corners,
                      QTileRules(Qt::StretchTile));
    drawSource(painter);
}

} // namespace zelvo
