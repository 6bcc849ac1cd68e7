/*
 * Builds the left column's logo: the SVG mark rendered to a 43×43 pixmap beside the product name
 * in the accent colour.
 */
#include "LogoName.h"

#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace zelvo {

LogoName::LogoName(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("logoName"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* mark = new QLabel(this);
    // The mark is drawn as a vector image so it stays sharp at every scale factor.
    QSvgRenderer logo(AssetIcons::resourcePath(QStringLiteral("assets/images/path.svg")));
    // The pixmap holds 86×86 device pixels with a ratio of 2, so it lays out as 43×43 logical
    // pixels at twice the detail; the transparent fill leaves only the mark visible.
    QPixmap pixmap(QSize(43, 43) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    logo.render(&painter, QRectF(0, 0, 43, 43));
    painter.end();
    mark->setPixmap(pixmap);
    mark->setFixedSize(43, 43);
    auto* name = new QLabel(productName(), this);
    name->setObjectName(QStringLiteral("logoText"));
    name->setStyleSheet(QStringLiteral("#logoText { color: %1; font-size: 32px; }")
                            .arg(cssColor(Colors::primaryColor)));
    row->addWidget(mark);
    // The stretch gives the spare width to the name, keeping the mark at its fixed size.
    row->addWidget(name, 1);
}

} // namespace zelvo
