/*
 * Draws card parts: rounded, centre-cropped pictures with a placeholder fallback, and text wrapped
 * to a fixed number of lines with the last line elided. CardStyle::of reads the colours and
 * placeholder images from the application settings, falling back to fixed light-look values. The
 * drawing helpers get their pictures from ImageCache, so a card shows its placeholder until the
 * picture is loaded.
 */
#include "CardPainting.h"

#include "ImageCache.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/ContextExtensions.h"
#include "shell/Providers.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace zelvo {

// Without settings in the widget's context, the light look is used: not dark, the default text and
// card colours, and the bundled placeholder images.
CardStyle CardStyle::of(const QWidget* context) {
    const auto* settings = read<AppSettingsNotifier>(context);
    if (!settings) {
        return {false,
                Colors::textColorDark,
                Colors::bookBackColor,
                QStringLiteral(":/assets/images/no_photo_books.png"),
                QStringLiteral(":/assets/images/no_photo_audios.png"),
                QStringLiteral(":/assets/images/no_photo_autors.png")};
    }
    using namespace ContextExtensions;
    return {settings->isDark(),       getTextColorDark(*settings), settings->getBookBackColor(),
            getImageBooks(*settings), getImageAudios(*settings),   getImageAuthors(*settings)};
}

} // namespace zelvo

namespace zelvo::CardPainting {

// Placeholders are read from their resource path once and then kept for the whole run in a static
// table. A path that cannot be read stays cached as a null image, and drawFilled then draws
// nothing.
QImage pictureOr(const QString& address, const QString& placeholderPath, QSize drawnSize) {
    QImage picture = ImageCache::instance().find(address, drawnSize);
    if (!picture.isNull())
        return picture;
    static QHash<QString, QImage> placeholders;
    auto found = placeholders.find(placeholderPath);
    if (found == placeholders.end())
        found = placeholders.insert(placeholderPath, QImage(placeholderPath));
    return *found;
}

void drawPicture(QPainter* painter, const QString& address, const QString& placeholderPath,
                 const QRect& target, qreal radius) {
    // The cache is asked for device pixels, not logical ones. For example, a 100×100 target on a
    // ratio-2 screen asks for 200×200.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    drawFilled(painter, pictureOr(address, placeholderPath, target.size() * ratio), target, radius);
}

void drawFilled(QPainter* painter, const QImage& picture, const QRect& target, qreal radius) {
    if (picture.isNull())
        return;
    // Centre-crops the picture so it fills the target. For example, a 200×300 picture in a 100×100
    // target scales to 100×150. The source rectangle is then x 0, y (150−100)/2·300/150 = 50, size
    // 100·200/100 = 200 by 100·300/150 = 200, which is the middle square. qMax(1, …) avoids
    // dividing by zero for an empty scaled size.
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

// Lays the text out at the box width, one line at a time, up to `lines` lines. Each earlier line
// keeps only its own trimmed text. The last line takes all the remaining text, simplified and
// elided at the right, so overflow ends in an ellipsis. The return value is the height drawn: the
// number of lines shown times the font height. For example, two lines at 18 px return 36.
int drawLines(QPainter* painter, const QRect& box, const QString& text, int lines,
              Qt::Alignment alignment) {
    const QFontMetrics metrics(painter->font());
    QTextLayout layout(text, painter->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList shown;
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
        painter->drawText(QRect(box.left(), y, box.width(), metrics.height()),
                          int(alignment | Qt::AlignVCenter), line);
        y += metrics.height();
    }
    return y - box.top();
}

} // namespace zelvo::CardPainting
