/*
 * Paints the parts of a card. CardStyle::current gathers the colours and placeholder paths from
 * the settings notifier. pictureOr takes a cover from the image cache or falls back to a
 * placeholder; drawPicture asks for it at device-pixel size and hands it to drawFilled, which
 * crops it to fill a rounded target. drawLines wraps text into at most a given number of lines,
 * and drawFocusRing outlines a card; only drawLines leaves the painter's state as it finds it
 * without save and restore.
 */
#include "CardPainting.h"

#include "CardPlaceholders.h"
#include "ImageCache.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/ContextExtensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace zelvo {

CardStyle CardStyle::current() {
    const AppSettingsNotifier& settings = AppSettingsNotifier::instance();
    using namespace ContextExtensions;
    return {settings.isDark(),       getTextColorDark(settings), settings.getBookBackColor(),
            getImageBooks(settings), getImageAudios(settings),   getImageAuthors(settings)};
}

} // namespace zelvo

namespace zelvo::CardPainting {

QImage pictureOr(const QString& address, const QString& placeholderPath, QSize drawnSize) {
    QImage picture = ImageCache::instance().find(address, drawnSize);
    if (!picture.isNull())
        return picture;
    return CardPlaceholders::instance().image(placeholderPath);
}

void drawPicture(QPainter* painter, const QString& address, const QString& placeholderPath,
                 const QRect& target, qreal radius) {
    // With no paint device the ratio is 1; on a device with ratio 2, a 100x150 target asks the
    // cache for 200x300.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    drawFilled(painter, pictureOr(address, placeholderPath, target.size() * ratio), target, radius);
}

void drawFilled(QPainter* painter, const QImage& picture, const QRect& target, qreal radius) {
    // A null picture means the cache had nothing and the placeholder did not load: nothing is
    // drawn.
    if (picture.isNull())
        return;
    // Expanding makes the scaled size cover the target, and the source is the centred part of the
    // picture with the target's proportions. For a 200x100 picture in a 100x100 target: scaled is
    // 200x100, so the source is (50, 0, 100x100), the middle square. qMax(1, …) keeps an empty
    // size from dividing by zero.
    const QSize scaled = picture.size().scaled(target.size(), Qt::KeepAspectRatioByExpanding);
    const QRect source(
        QPoint((scaled.width() - target.width()) / 2 * picture.width() / qMax(1, scaled.width()),
               (scaled.height() - target.height()) / 2 * picture.height() /
                   qMax(1, scaled.height())),
        QSize(target.width() * picture.width() / qMax(1, scaled.width()),
              target.height() * picture.height() / qMax(1, scaled.height())));
    painter->save();
    if (radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, radius, radius);
        painter->setClipPath(clip);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, picture, source);
    painter->restore();
}

int drawLines(QPainter* painter, const QRect& box, const QString& text, int lines,
              Qt::Alignment alignment) {
    const QFontMetrics metrics(painter->font());
    QTextLayout layout(text, painter->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList shown;
    // Lines before the last are trimmed. The last allowed line takes all the remaining text from
    // its start and is elided to the box width, so text beyond `lines` lines ends in an ellipsis.
    // With `lines` of 0 or less nothing is drawn and 0 is returned.
    for (int count = 0; count < lines; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        const bool last = count == lines - 1;
        const QString part =
            last ? text.mid(line.textStart()) : text.mid(line.textStart(), line.textLength());
        shown << (last ? metrics.elidedText(part.simplified(), Qt::ElideRight, box.width())
                       : part.trimmed());
    }
    layout.endLayout();
    int y = box.top();
    for (const QString& line : shown) {
        // Each line gets a row one font height tall, centred vertically, so the returned height is
        // the number of lines drawn times that height.
        painter->drawText(QRect(box.left(), y, box.width(), metrics.height()),
                          int(alignment | Qt::AlignVCenter), line);
        y += metrics.height();
    }
    return y - box.top();
}

void drawFocusRing(QPainter* painter, const QRect& card, qreal radius) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Clipping is turned off because the ring lies 2 px outside the card, where a clip set by the
    // caller would cut it.
    painter->setClipping(false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Colors::primaryColor, 3));
    // Growing the radius by the same 2 px as the rectangle keeps the ring's corners concentric
    // with the card's.
    painter->drawRoundedRect(QRectF(card).adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    painter->restore();
}

} // namespace zelvo::CardPainting
