#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace zelvo {

// The day or night colours and placeholders the cards paint with, read from the appearance
// state of the application when the grid is built.
struct CardStyle {
    bool dark = false;
    QColor textDark;
    QColor coverBackground;
    QString bookPlaceholder;
    QString audioPlaceholder;
    QString authorPlaceholder;

    static CardStyle current();
};

} // namespace zelvo

namespace zelvo::CardPainting {

// The picture at the address from the image cache, decoded for `drawnSize` device pixels, or
// the placeholder at `placeholderPath` while it loads and when it cannot be loaded.
QImage pictureOr(const QString& address, const QString& placeholderPath, QSize drawnSize);
// Draws the picture at the address (or the placeholder) filling the target, as drawFilled does,
// asking the cache for it at the size it takes on the painter's device.
void drawPicture(QPainter* painter, const QString& address, const QString& placeholderPath,
                 const QRect& target, qreal radius);
// Draws the picture filling the target (cropped to keep its proportions) with rounded corners.
void drawFilled(QPainter* painter, const QImage& picture, const QRect& target, qreal radius);
// Draws text elided to `lines` lines inside the box; answers the height it took.
int drawLines(QPainter* painter, const QRect& box, const QString& text, int lines,
              Qt::Alignment alignment = Qt::AlignLeft);
// The mark of the card that has the keyboard focus: an accent ring just outside its edge.
void drawFocusRing(QPainter* painter, const QRect& card, qreal radius);

} // namespace zelvo::CardPainting
