/*
 * Painting helpers shared by the compact rows and cards: a pixel-sized font, a title cover with a
 * soft shadow, a placeholder chosen by kind and an optional discount badge, and a rounded check
 * box. Colours that depend on the look come from the CardStyle the caller passes.
 */
#include "CompactPainting.h"

#include "catalogue/BookExtensions.h"
#include "settings/Colors.h"

#include <QPainter>
#include <QPainterPath>

namespace zelvo::CompactPainting {

QFont font(int pixels, int weight) {
    QFont made;
    made.setPixelSize(pixels);
    // The int is cast directly to QFont::Weight, so callers pass weight values such as 500 or 600.
    made.setWeight(QFont::Weight(weight));
    return made;
}

void drawCover(QPainter* painter, const QRect& cover, const Items& item, const CardStyle& style,
               int badgeTop) {
    // A faint shadow 2 px lower and 1 px wider on each side is filled first, so the picture covers
    // it except at the edges.
    painter->fillRect(cover.translated(0, 2).adjusted(-1, 0, 1, 1), QColor(0, 0, 0, 30));
    const QString placeholder =
        BookExtensions::isBook(item) ? style.bookPlaceholder : style.audioPlaceholder;
    CardPainting::drawPicture(painter, item.image.value_or(QString()), placeholder, cover, 6);
    // A negative badgeTop paints the cover alone.
    if (badgeTop < 0)
        return;
    const QString badge = BookExtensions::getDiscountedValue(item);
    painter->setFont(font(12, 600));
    // The badge box is the text bounds grown by 6 px at the sides and 3 px at the top and bottom.
    // It sits about 4 px inside the cover's right edge and badgeTop + 4 px below its top.
    const QRect text = painter->fontMetrics().boundingRect(badge).adjusted(-6, -3, 6, 3);
    const QRect box(cover.right() - text.width() - 4, cover.top() + badgeTop + 4, text.width(),
                    text.height());
    QPainterPath path;
    path.addRoundedRect(box, 5, 5);
    painter->fillPath(path, QColor(0xE5, 0x39, 0x35));
    painter->setPen(Qt::white);
    painter->drawText(box, Qt::AlignCenter, badge);
}

void drawCheckBox(QPainter* painter, const QRect& box, bool ticked, const CardStyle& style) {
    QPainterPath path;
    path.addRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 4, 4);
    if (ticked) {
        painter->fillPath(path, Colors::primaryColor);
        QPen tick(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(tick);
        // The tick's three points are fractions of the box, so the mark scales with any box size.
        const QPointF a(box.left() + box.width() * 0.25, box.top() + box.height() * 0.52);
        const QPointF b(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
        const QPointF c(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
        painter->drawPolyline(QList<QPointF>{a, b, c});
        return;
    }
    // An unticked box is only a 2 px outline: white in dark looks, grey otherwise.
    painter->setPen(QPen(style.dark ? QColor(Qt::white) : Colors::greyColor, 2));
    painter->drawPath(path);
}

} // namespace zelvo::CompactPainting
