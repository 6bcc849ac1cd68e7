#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zelvo::AssetIcons {

// The embedded resource of an asset named as the screens name it ("assets/icons/book.svg",
// "assets/images/moon.svg"): every icon and image is embedded under ":/assets/images".
QString resourcePath(const QString& assetPath);
// The line icon drawn in one colour at the given size (device-independent pixels).
QPixmap tinted(const QString& assetPath, const QSize& size, const QColor& color,
               qreal devicePixelRatio = 2.0);
QIcon tintedIcon(const QString& assetPath, const QSize& size, const QColor& color);

} // namespace zelvo::AssetIcons
