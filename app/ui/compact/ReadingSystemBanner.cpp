#include "ReadingSystemBanner.h"

#include "CompactPainting.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Colors.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace zelvo {

ReadingSystemBanner::ReadingSystemBanner(std::function<void()> tapped, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("readingSystemBanner"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(84);
    setText(qtTrId("qavmirim.reading_system"));
    setAccessibleName(text());
    connect(this, &QAbstractButton::clicked, this, [tapped = std::move(tapped)] { tapped(); });
    followLook(this, [this] { update(); });
}

void ReadingSystemBanner::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        setText(qtTrId("qavmirim.reading_system"));
        setAccessibleName(text());
    }
    QAbstractButton::changeEvent(event);
}

void ReadingSystemBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(12, 6, -12, -8);
    QPainterPath outline;
    outline.addRoundedRect(card, 14, 14);
    painter.fillPath(outline.translated(0, 2), QColor(0, 0, 0, 28));
    painter.fillPath(outline, Look::current().card);
    if (hasFocus())
        painter.strokePath(outline, QPen(Colors::primaryColor, 2));
    const int side = int(card.height()) - 20;
    const QRect picture(int(card.left()) + 12, int(card.top()) + 10, side, side);
    painter.drawPixmap(picture,
                       AssetIcons::tinted(QStringLiteral("assets/images/reading_system.svg"),
                                          picture.size(), Colors::primaryColor));
    const QRect arrow(int(card.right()) - 36, int(card.center().y()) - 12, 24, 24);
    painter.drawPixmap(arrow, AssetIcons::tinted(QStringLiteral("assets/images/chevron-right.svg"),
                                                 arrow.size(), Colors::primaryColor));
    painter.setPen(Colors::primaryColor);
    painter.setFont(CompactPainting::font(16, 500));
    const QRect words(picture.right() + 12, int(card.top()), arrow.left() - picture.right() - 20,
                      int(card.height()));
    painter.drawText(words, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
}

} // namespace zelvo
