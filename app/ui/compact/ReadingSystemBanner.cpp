/*
 * Draws a tappable card that opens the reading plan, painting a shadow, the card, a focus ring, a
 * picture, a tinted arrow and the translated name itself instead of using a style. The text and
 * accessible name follow the language, and each look change repaints. A click, or Return or Enter
 * handled here, runs openPlan. openPlan pushes a new ReadingSystemPage onto the nearest navigation
 * stack, or only logs a warning when there is none.
 */
#include "ReadingSystemBanner.h"

#include "ReadingSystemPage.h"
#include "kit/AssetIcons.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "section/SectionLogging.h"
#include "settings/Colors.h"

#include <QKeyEvent>
#include <QPainter>

namespace zelvo {

namespace {
constexpr int cardInset = 16;
constexpr int shadowDrop = 3;
constexpr int pictureSide = 44;
constexpr int arrowSide = 22;
} // namespace

// The SVG renderer is loaded once here and reused by every paint.
ReadingSystemBanner::ReadingSystemBanner(QWidget* parent)
    : QAbstractButton(parent),
      picture_(AssetIcons::resourcePath(QStringLiteral("assets/images/reading_system.svg"))) {
    setObjectName(QStringLiteral("readingSystemBanner"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The vertical policy is fixed, so the card keeps the height from sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The accessible name copies the translated text, so a screen reader follows a language change
    // too.
    followLanguage(this, [this] {
        setText(qtTrId("qavmirim.reading_system"));
        setAccessibleName(text());
    });
    followLook(this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, &ReadingSystemBanner::openPlan);
}

QSize ReadingSystemBanner::sizeHint() const {
    // The height is 76 + 2 * 16 / 2 = 92 pixels, and 360 is only a preferred width.
    return {360, cardHeight + 2 * cardInset / 2};
}

void ReadingSystemBanner::openPlan() {
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack) {
        qCWarning(logSection) << "The reading plan card lies on no navigation stack";
        return;
    }
    // The new page gets the stack both as the stack for its own pushes and as its Qt parent.
    stack->push(new ReadingSystemPage(*stack, stack));
}

void ReadingSystemBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Look look = Look::current();
    const QRectF card =
        QRectF(rect()).adjusted(cardInset, cardInset / 2, -cardInset, -cardInset / 2 - shadowDrop);
    painter.setPen(Qt::NoPen);
    // The shadow is darker in the dark look (alpha 90 against 30) so that it still shows.
    painter.setBrush(QColor(0, 0, 0, look.dark ? 90 : 30));
    painter.drawRoundedRect(card.translated(0, shadowDrop), 12, 12);
    painter.setBrush(look.card);
    painter.drawRoundedRect(card, 12, 12);
    // The ring is drawn 1 pixel inside the card, so its 2-pixel pen stays within the card's edge.
    if (hasFocus()) {
        painter.setPen(QPen(Colors::primaryColor, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 12, 12);
    }
    const QRect picture(int(card.left()) + 14, int(card.center().y()) - pictureSide / 2,
                        pictureSide, pictureSide);
    picture_.render(&painter, QRectF(picture));
    const QRect arrow(int(card.right()) - 14 - arrowSide, int(card.center().y()) - arrowSide / 2,
                      arrowSide, arrowSide);
    painter.drawPixmap(arrow, AssetIcons::tinted(QStringLiteral("assets/icons/chevron-right.svg"),
                                                 arrow.size(), Colors::primaryColor));
    QFont font = painter.font();
    font.setPixelSize(16);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(Colors::primaryColor);
    // The text fills the space between the picture and the arrow, with a 14-pixel gap on each
    // side, hence the 28. Word wrap lets a long translation take two lines.
    const QRect textArea(picture.right() + 14, int(card.top()), arrow.left() - picture.right() - 28,
                         int(card.height()));
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
}

void ReadingSystemBanner::keyPressEvent(QKeyEvent* event) {
    // Space is already handled by QAbstractButton. click() emits clicked, which reaches openPlan.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace zelvo
