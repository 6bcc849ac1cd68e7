/*
 * Shows the picture at one address. It repaints when the image cache reports that address loaded
 * and paints an error icon when the address is empty or the cache reports a failure. Otherwise it
 * draws the cover, or the audiobook placeholder, scaled to fit inside the view and centred.
 */
#include "CoverView.h"

#include "kit/AssetIcons.h"
#include "kit/CardPainting.h"
#include "kit/ImageCache.h"
#include "settings/Colors.h"

#include <QPainter>

namespace zelvo {

CoverView::CoverView(QString address, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Each view compares the loaded address with its own, so only covers showing that picture
    // repaint.
    connect(&ImageCache::instance(), &ImageCache::loaded, this, [this](const QString& address) {
        if (address == address_)
            update();
    });
    setAddress(address);
}

void CoverView::setAddress(const QString& address) {
    address_ = address;
    update();
}

bool CoverView::showsError() const {
    return address_.isEmpty() || ImageCache::instance().hasFailed(address_);
}

void CoverView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (showsError()) {
        // The icon is 48 px square at most and shrinks to the view's shorter side when that is
        // smaller.
        const int side = qMin(48, qMin(width(), height()));
        const QRect icon(QPoint((width() - side) / 2, (height() - side) / 2), QSize(side, side));
        painter.drawPixmap(icon,
                           AssetIcons::tinted(QStringLiteral("assets/images/alert-circle.svg"),
                                              icon.size(), Colors::greyColor, devicePixelRatioF()));
        return;
    }
    const QImage picture = CardPainting::pictureOr(address_, CardStyle::current().audioPlaceholder,
                                                   size() * devicePixelRatioF());
    if (picture.isNull())
        return;
    // Fitting keeps the proportions inside the view: a 300x300 picture in a 400x200 view is drawn
    // 200x200 at x 100.
    const QSize fitted = picture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.drawImage(target, picture);
}

} // namespace zelvo
