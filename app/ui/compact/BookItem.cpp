/*
 * Paints the two strip cards over any catalogue list model, finding the title through proxies with
 * BookItemVertical::itemOf. Both draw the 128 x 184 cover at the cell's top-left, with the
 * discount badge for a discounted title not bought, and ring the cover when it has focus. The shop
 * card also stacks the title (two lines), the author (one line) and, when a price is stored, the
 * price line under the cover; the recent card draws the cover alone.
 */
#include "BookItem.h"

#include "BookItemVertical.h"
#include "CompactPainting.h"
#include "catalogue/BookExtensions.h"
#include "catalogue/CatalogueText.h"
#include "settings/Colors.h"

#include <QPainter>

namespace zelvo {

namespace {

constexpr QSize coverSize{128, 184};

int badgeTopOf(const Items& item) {
    // Returns the badge's top offset within the cover, or -1 for none; a bought title (purchased
    // == 1) never gets the badge, even when discounted. The list row passes 0 here instead of 15.
    return item.purchased != 1 && BookExtensions::isDiscounted(item) ? 15 : -1;
}

void drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QRect& cover) {
    if (option.state & QStyle::State_HasFocus)
        CardPainting::drawFocusRing(painter, cover, 6);
}

} // namespace

BookItem::BookItem(CardStyle style, QObject* parent)
    : QStyledItemDelegate(parent), style_(std::move(style)) {}

BookItem* bookItem(QObject* parent) {
    return new BookItem(CardStyle::current(), parent);
}

void BookItem::paint(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const {
    const Items* item = BookItemVertical::itemOf(index);
    if (!item)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cover(option.rect.topLeft(), coverSize);
    CompactPainting::drawCover(painter, cover, *item, style_, badgeTopOf(*item));
    // The text box starts 10 px below the cover and runs to the cell's bottom; each drawLines call
    // returns the height it used, which moves the top down for the next block.
    QRect box(cover.left(), cover.bottom() + 10, coverSize.width(), 0);
    box.setBottom(option.rect.bottom());
    painter->setPen(style_.textDark);
    painter->setFont(CompactPainting::font(12, 500));
    box.setTop(box.top() + CardPainting::drawLines(painter, box, CatalogueText::title(*item), 2));
    painter->setPen(Colors::greyColor);
    painter->setFont(CompactPainting::font(12, 400));
    box.setTop(box.top() + CardPainting::drawLines(painter, box, CatalogueText::author(*item), 1));
    // An absent price and an empty one alike skip the price line.
    if (const QString price = item->pricesum.value_or(QString()); !price.isEmpty()) {
        painter->setPen(style_.textDark);
        painter->setFont(CompactPainting::font(12, 500));
        CardPainting::drawLines(painter, box, BookItemVertical::priceLine(price), 1);
    }
    // The ring hugs the cover rather than the whole card.
    drawFocus(painter, option, cover);
    painter->restore();
}

BookItemLastReaded::BookItemLastReaded(CardStyle style, QObject* parent)
    : QStyledItemDelegate(parent), style_(std::move(style)) {}

void BookItemLastReaded::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const Items* item = BookItemVertical::itemOf(index);
    if (!item)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect cover(option.rect.topLeft(), coverSize);
    CompactPainting::drawCover(painter, cover, *item, style_, badgeTopOf(*item));
    drawFocus(painter, option, cover);
    painter->restore();
}

} // namespace zelvo
