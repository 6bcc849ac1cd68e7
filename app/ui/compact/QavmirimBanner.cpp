/*
 * A button that paints its SVG drawing, stretched to the full width, above a gold bar of fixed
 * height with its text in white. Its height follows its width, scaled by the drawing's aspect
 * ratio, plus the bar. The text and accessible name are reset when the language changes. Focus is
 * drawn as a dashed white frame, and Return or Enter clicks it.
 */
#include "QavmirimBanner.h"

#include "kit/AssetIcons.h"
#include "kit/FollowLanguage.h"

#include <QKeyEvent>
#include <QPainter>

namespace zelvo {

namespace {
const QColor gold(0xD3, 0xB0, 0x3F);
} // namespace

QavmirimBanner::QavmirimBanner(QWidget* parent)
    : QAbstractButton(parent), drawing_(AssetIcons::resourcePath(QString::fromLatin1(picture))) {
    setObjectName(QStringLiteral("qavmirimBanner"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    followLanguage(this, [this] {
        setText(qtTrId("qavmirim.about_qavmirim"));
        setAccessibleName(text());
    });
}

int QavmirimBanner::heightForWidth(int width) const {
    const QSize picture = drawing_.defaultSize();
    // For example, a 360×180 drawing at width 720 gives 360 + 44 = 404. A drawing with no width
    // gives just the bar.
    const int pictureHeight = picture.width() > 0 ? width * picture.height() / picture.width() : 0;
    return pictureHeight + barHeight;
}

QSize QavmirimBanner::sizeHint() const {
    return {360, heightForWidth(360)};
}

void QavmirimBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect bar(0, height() - barHeight, width(), barHeight);
    // The drawing fills everything above the bar, stretched to that rectangle.
    drawing_.render(&painter, QRectF(0, 0, width(), bar.top()));
    painter.fillRect(bar, gold);
    QFont font = painter.font();
    font.setPixelSize(17);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(bar.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void QavmirimBanner::keyPressEvent(QKeyEvent* event) {
    // Return and Enter press the banner; other keys, Space among them, go to QAbstractButton.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace zelvo
