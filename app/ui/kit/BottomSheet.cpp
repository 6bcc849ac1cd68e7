/*
 * Wraps content in a scroll area inside a translucent widget that paints a card with rounded top
 * corners. open and openOn hand it to OverlayDialog with atBottom as its placement and a dimmed
 * backdrop. sizeHint adds the top padding to the content's own hint.
 */
#include "BottomSheet.h"

#include "Look.h"
#include "OverlayDialog.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {
namespace {

const QColor backdrop(0, 0, 0, 110);
constexpr int topPadding = 12;

} // namespace

BottomSheet::BottomSheet(QWidget* content, const QString& title)
    : content_(content), scroller_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("bottomSheet"));
    setAccessibleName(title);
    // The widget's background is not filled, so only the card painted in paintEvent shows over the
    // backdrop.
    setAttribute(Qt::WA_TranslucentBackground);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setWidget(content_);
    scroller_->viewport()->setAutoFillBackground(false);
    content_->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, topPadding, 0, 0);
    layout->addWidget(scroller_);
    // Repaints with the new look's card colour whenever the look changes.
    followLook(this, [this] { update(); });
}

OverlayDialog* BottomSheet::open(QWidget* context, QWidget* content, const QString& title) {
    return OverlayDialog::open(context, new BottomSheet(content, title), &BottomSheet::atBottom,
                               backdrop);
}

OverlayDialog* BottomSheet::openOn(QWidget* host, QWidget* content, const QString& title) {
    return OverlayDialog::openOn(host, new BottomSheet(content, title), &BottomSheet::atBottom,
                                 backdrop);
}

QRect BottomSheet::atBottom(const QRect& area, const QSize& sheetSize) {
    // A 1000 px area centres a 640 px sheet 180 px from its left edge. A sheet taller than the
    // area is cut to it, and its content scrolls.
    const int width = std::min(area.width(), widestSheet);
    const int height = std::min(area.height(), sheetSize.height());
    // bottom() is the last pixel row, so bottom() + 1 - height puts the sheet's lower edge flush
    // with the area's.
    return QRect(area.left() + (area.width() - width) / 2, area.bottom() + 1 - height, width,
                 height);
}

QSize BottomSheet::sizeHint() const {
    const QSize inside = content_->sizeHint();
    // The padding matches the layout's top margin, so the hint fits the content without scrolling.
    return QSize(inside.width(), inside.height() + topPadding);
}

void BottomSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The lower corners lie below the window's edge, so only the top ones show as rounded.
    card.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
    painter.fillPath(card, Look::current().card);
}

} // namespace zelvo
