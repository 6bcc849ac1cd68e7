/*
 * Paints every book card of a grid from one delegate, reading each row's Items from a
 * BookListModel. setStyle keeps the colours and tints the two bookmark pixmaps once, so paint only
 * blits them. paint draws the outline, clips the cover area to the card's rounded shape, then
 * draws the title, author and price. savedToggleRect gives the grid the toggle's place by the same
 * sums paintCover uses.
 */
#include "BookCardDelegate.h"

#include "AssetIcons.h"
#include "CardGrid.h"
#include "CardPainting.h"
#include "catalogue/BookExtensions.h"
#include "catalogue/BookListModel.h"
#include "catalogue/CatalogueText.h"
#include "settings/Colors.h"
#include "text/StringToIntExtension.h"

#include <QPainter>
#include <QPainterPath>

namespace zelvo {

namespace {

constexpr int toggleSize = 24;
constexpr int cornerRadius = 16;

QFont pixelFont(int pixels, int weight) {
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Any model other than BookListModel gives nullptr, and paint then draws nothing for that cell.
const Items* itemOf(const QModelIndex& index) {
    const auto* model = qobject_cast<const BookListModel*>(index.model());
    return model ? &model->itemAt(index.row()) : nullptr;
}

} // namespace

BookCardDelegate::BookCardDelegate(CardStyle style, bool showPrice, QObject* parent)
    : QStyledItemDelegate(parent), showPrice_(showPrice) {
    setStyle(std::move(style));
}

void BookCardDelegate::setStyle(CardStyle style) {
    style_ = std::move(style);
    // Dark cards get white bookmarks; light ones take the style's dark text colour.
    const QColor iconColor = style_.dark ? QColor(Qt::white) : style_.textDark;
    savedIcon_ = AssetIcons::tinted(QStringLiteral("assets/icons/bookmark_filled.svg"),
                                    QSize(toggleSize, toggleSize), iconColor);
    notSavedIcon_ = AssetIcons::tinted(QStringLiteral("assets/icons/bookmark.svg"),
                                       QSize(toggleSize, toggleSize), iconColor);
}

int BookCardDelegate::cellHeight() const {
    // Margins on both sides: 311 + 16 = 327, or 344 + 16 = 360 with the price.
    return (showPrice_ ? cardHeightWithPrice : cardHeight) + 2 * cardMargin;
}

QRect BookCardDelegate::savedToggleRect(const QRect& cell) {
    const QRect card = cell.adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin);
    // This matches the toggle drawn in paintCover, since the cover area starts at the card's
    // top-left. For a cell 261 wide at x = 0, the card spans 8..252 and the toggle starts at x =
    // 218.
    return QRect(card.right() - 10 - toggleSize, card.top() + 10, toggleSize, toggleSize);
}

QString BookCardDelegate::badgeText(const Items& item) {
    // Purchased books show no badge even when they are discounted.
    if (!BookExtensions::isDiscounted(item) || item.purchased == 1)
        return {};
    return BookExtensions::getDiscountedValue(item);
}

QString BookCardDelegate::priceText(const Items& item) {
    return QString::number(StringToIntExtension::toIntSafety(item.pricesum)) + QLatin1Char(' ') +
           qtTrId("btsheet.sum");
}

QSize BookCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // 245 + 16 = 261 wide, shrunk to the grid's cell when that is smaller.
    return CardGrid::cardSizeIn(option, QSize(245 + 2 * cardMargin, cellHeight()));
}

void BookCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const Items* item = itemOf(index);
    if (!item)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QRect card = option.rect.adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin);
    // The height is fixed, so a taller grid cell leaves empty space below the card rather than
    // stretching it.
    card.setHeight(showPrice_ ? cardHeightWithPrice : cardHeight);
    QPainterPath outline;
    // A half-pixel inset puts the 1 px stroke on pixel centres so it stays sharp.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    if (style_.dark)
        painter->fillPath(outline, QColor(0x2D, 0x2D, 0x2D));
    else
        painter->strokePath(outline, QPen(Colors::borderColor, 1));
    // The clip rounds the cover background's top corners to the card outline; it is lifted before
    // the texts.
    painter->setClipPath(outline);
    paintCover(painter, QRect(card.topLeft(), QSize(card.width(), coverAreaHeight)), *item);
    painter->setClipping(false);
    paintTexts(painter, card, *item);
    if (option.state & QStyle::State_HasFocus)
        CardPainting::drawFocusRing(painter, card, cornerRadius);
    painter->restore();
}

void BookCardDelegate::paintCover(QPainter* painter, const QRect& area, const Items& item) const {
    painter->fillRect(area, style_.coverBackground);
    const QRect cover(area.center() - QPoint(coverSize.width() / 2, coverSize.height() / 2),
                      coverSize);
    // A translucent strip 3 px lower and 1 px wider on each side shows as a shadow under the
    // cover.
    painter->fillRect(cover.translated(0, 3).adjusted(-1, 0, 1, 1), QColor(0, 0, 0, 40));
    const QString placeholder =
        BookExtensions::isBook(item) ? style_.bookPlaceholder : style_.audioPlaceholder;
    CardPainting::drawPicture(painter, item.image.value_or(QString()), placeholder, cover, 0);

    const QString badge = badgeText(item);
    if (!badge.isEmpty()) {
        painter->setFont(pixelFont(14, 600));
        // Padding of 8 px across and 4 px down around the badge text.
        const QRect text = painter->fontMetrics().boundingRect(badge).adjusted(-8, -4, 8, 4);
        const QRect box(area.left() + 10, area.top() + 10, text.width(), text.height());
        QPainterPath badgePath;
        badgePath.addRoundedRect(box, 6, 6);
        painter->fillPath(badgePath, QColor(0xE5, 0x39, 0x35));
        painter->setPen(Qt::white);
        painter->drawText(box, Qt::AlignCenter, badge);
    }
    // Both bookmark pixmaps are 24 px squares tinted in setStyle, so they fit this box as drawn.
    const QRect toggle(area.right() - 10 - toggleSize, area.top() + 10, toggleSize, toggleSize);
    painter->drawPixmap(toggle, item.saved == 1 ? savedIcon_ : notSavedIcon_);
}

void BookCardDelegate::paintTexts(QPainter* painter, const QRect& card, const Items& item) const {
    const int inset = 12;
    // Texts start 10 px below the cover area, inset 12 px from each side; the height is set once
    // the font is known.
    QRect box(card.left() + inset, card.top() + coverAreaHeight + 10, card.width() - 2 * inset, 0);
    painter->setPen(style_.textDark);
    painter->setFont(pixelFont(16, 500));
    box.setHeight(painter->fontMetrics().height() * 2);
    // The author line follows the title's drawn height, so a one-line title pulls it up.
    const int titleHeight = CardPainting::drawLines(painter, box, CatalogueText::title(item), 2);
    painter->setPen(Colors::greyColor);
    painter->setFont(pixelFont(12, 400));
    const QRect authorLine(box.left(), box.top() + titleHeight + 2, box.width(),
                           painter->fontMetrics().height());
    painter->drawText(authorLine, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(CatalogueText::author(item), Qt::ElideRight,
                                                        box.width()));
    if (!showPrice_)
        return;
    painter->setPen(style_.textDark);
    painter->setFont(pixelFont(24, 500));
    const int height = painter->fontMetrics().height();
    // The price is pinned 16 px above the card's bottom, whatever the title's length.
    painter->drawText(QRect(box.left(), card.bottom() - 16 - height, box.width(), height),
                      Qt::AlignLeft | Qt::AlignVCenter, priceText(item));
}

} // namespace zelvo
