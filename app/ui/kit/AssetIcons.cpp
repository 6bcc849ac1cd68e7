/*
 * Renders the SVG line icons embedded as Qt resources into single-colour pixmaps. resourcePath
 * finds an asset's embedded file by its file name, tinted draws that SVG and recolours it, and
 * tintedIcon wraps the pixmap in a QIcon at the default ratio of 2.
 */
#include "AssetIcons.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

namespace zelvo::AssetIcons {

Q_LOGGING_CATEGORY(logAssets, "zelvo.assets")

QString resourcePath(const QString& assetPath) {
    // Only the file name is kept, so "assets/icons/book.svg" and "assets/images/book.svg" both
    // resolve to ":/assets/images/book.svg".
    return QStringLiteral(":/assets/images/") + QFileInfo(assetPath).fileName();
}

QPixmap tinted(const QString& assetPath, const QSize& size, const QColor& color,
               qreal devicePixelRatio) {
    // The buffer holds device pixels (24x24 at ratio 2.0 is 48x48), while painting below stays in
    // device-independent units.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath(assetPath));
    if (!renderer.isValid()) {
        qCWarning(logAssets) << "Icon could not be read:" << assetPath;
        // An unreadable SVG yields a fully transparent pixmap of the requested size, not a null
        // one.
        return pixmap;
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The icons are drawn in one colour; paint that colour through their shape.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), color);
    return pixmap;
}

QIcon tintedIcon(const QString& assetPath, const QSize& size, const QColor& color) {
    return QIcon(tinted(assetPath, size, color));
}

} // namespace zelvo::AssetIcons
