/*
 * Paints a title's list row and offers, as static helpers, the rectangles of the check box and
 * more button and the rules for showing them, so code outside paint can use the same geometry.
 * paint lays the row out left to right: an optional check box, the 80 x 120 cover, then a text
 * column whose right edge leaves room for the more button. Title, author and prices stack
 * downward, each block starting where the last ended. The selection provider is held by QPointer,
 * so once it is destroyed no check boxes show.
 */
#include "BookItemVertical.h"

#include "CompactPainting.h"
#include "catalogue/BookExtensions.h"
#include "catalogue/BookListModel.h"
#include "catalogue/CatalogueText.h"
#include "catalogue/SearchProviders.h"
#include "downloads/BookFileExtensions.h"
#include "kit/AssetIcons.h"
#include "settings/Colors.h"

#include <QAbstractProxyModel>
#include <QPainter>

namespace zelvo {

namespace {
constexpr int margin = 10;
constexpr int checkSide = 22;
constexpr int moreSide = 28;
} // namespace

BookItemVertical::BookItemVertical(CardStyle style, QObject* parent)
    : QStyledItemDelegate(parent), style_(std::move(style)) {}

void BookItemVertical::setSelection(AllBooksPageProvider* selection) {
    selection_ = selection;
}

const Items* BookItemVertical::itemOf(const QModelIndex& index) {
    QModelIndex source = index;
    // Unwraps any chain of proxies until a non-proxy model is reached, so filtered or sorted views
    // still find the title.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(source.model()))
        source = proxy->mapToSource(source);
    const auto* model = qobject_cast<const BookListModel*>(source.model());
    // Any other model, or an index a proxy maps to invalid, gives null, and paint then draws
    // nothing.
    return model && source.isValid() ? &model->itemAt(source.row()) : nullptr;
}

bool BookItemVertical::showsCheckBox(const Items& item) const {
    // All three must hold: a provider set and still alive, selection mode on, and a title not
    // bought (purchased == 1 counts as bought).
    return selection_ && selection_->selectionMode() && item.purchased != 1;
}

bool BookItemVertical::showsMoreButton(const Items& item) {
    // Called on every paint of a row, besides any caller outside painting.
    return BookFileExtensions::isDownloadedSync(item);
}

QRect BookItemVertical::checkBoxRect(const QRect& row) {
    // Centred vertically, 10 px in from the left: in a row at top 0 and 140 high (bottom 139,
    // centre 69), the box spans y 58 to 79.
    return QRect(row.left() + margin, row.center().y() - checkSide / 2, checkSide, checkSide);
}

QRect BookItemVertical::moreButtonRect(const QRect& row) {
    // Pinned to the top-right: for a row from x 0 to 399 the left edge is 399 - 10 - 28 = 361, so
    // the 28 px square ends at 388.
    return QRect(row.right() - margin - moreSide, row.top() + margin, moreSide, moreSide);
}

QString BookItemVertical::priceLine(const QString& price) {
    // The suffix is translated on each call, so the line follows the current language.
    return price + QLatin1Char(' ') + qtTrId("btsheet.sum");
}

QSize BookItemVertical::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The width is whatever the view offers; only the height is fixed.
    return QSize(option.rect.width(), rowHeight);
}

void BookItemVertical::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const Items* item = itemOf(index);
    if (!item)
        return;
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    int left = row.left() + margin;
    if (showsCheckBox(*item)) {
        CompactPainting::drawCheckBox(painter, checkBoxRect(row), selection_->isSelected(*item),
                                      style_);
        // With the check box shown, the cover moves right by the box plus a margin, 32 px.
        left += checkSide + margin;
    }
    const QRect cover(QPoint(left, row.top() + margin), coverSize);
    // Hidden prices hide the badge too; offset 0 draws it and -1 draws none.
    const bool badge = !hidePrices_ && item->purchased != 1 && BookExtensions::isDiscounted(*item);
    CompactPainting::drawCover(painter, cover, *item, style_, badge ? 0 : -1);

    const bool more = showsMoreButton(*item);
    QRect box(cover.right() + 12, row.top() + margin, 0, 0);
    // The text stops 4 px short of the more button, so a long title never runs under it.
    box.setRight(row.right() - margin - (more ? moreSide + 4 : 0));
    box.setBottom(row.bottom() - margin);
    painter->setPen(style_.textDark);
    painter->setFont(CompactPainting::font(16, 500));
    box.setTop(box.top() + CardPainting::drawLines(painter, box, CatalogueText::title(*item), 2));
    painter->setPen(Colors::greyColor);
    painter->setFont(CompactPainting::font(15, 400));
    box.setTop(box.top() + 2 +
               CardPainting::drawLines(painter, box, CatalogueText::author(*item), 2));
    // A 4 px gap comes before the prices; the returned height is not used here.
    paintPrices(painter, box.adjusted(0, 4, 0, 0), *item);
    if (more) {
        const QColor tint = style_.dark ? QColor(Qt::white) : style_.textDark;
        // The icon sits 2 px inside the button's rectangle.
        painter->drawPixmap(moreButtonRect(row).adjusted(2, 2, -2, -2),
                            AssetIcons::tinted(QStringLiteral("assets/images/more-vertical.svg"),
                                               QSize(24, 24), tint));
    }
    if (option.state & QStyle::State_HasFocus)
        CardPainting::drawFocusRing(painter, row.adjusted(3, 3, -3, -3), 8);
    painter->restore();
}

int BookItemVertical::paintPrices(QPainter* painter, const QRect& box, const Items& item) const {
    // Reports 0 px used when prices are hidden.
    if (hidePrices_)
        return 0;
    const QString price = item.pricesum.value_or(QString());
    painter->setFont(CompactPainting::font(15, 500));
    const int height = painter->fontMetrics().height();
    QRect line(box.left(), box.top(), box.width(), height);
    // A discounted title not bought first shows its old price in red and struck through; the
    // current price then starts 8 px after it on the same line.
    if (item.purchased != 1 && BookExtensions::isDiscounted(item)) {
        const QString old = priceLine(item.oldPrice.value_or(QString()));
        QFont struck = CompactPainting::font(15, 400);
        struck.setStrikeOut(true);
        painter->setFont(struck);
        painter->setPen(QColor(0xE5, 0x39, 0x35));
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, old);
        line.setLeft(line.left() + painter->fontMetrics().horizontalAdvance(old) + 8);
        painter->setFont(CompactPainting::font(15, 500));
    }
    // With no current price only the struck old price, if any, is drawn, yet the line's height is
    // still reported.
    if (price.isEmpty())
        return height;
    painter->setPen(style_.textDark);
    // Elided to the space left, which is narrower after a struck old price.
    painter->drawText(
        line, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(priceLine(price), Qt::ElideRight, line.width()));
    return height;
}

} // namespace zelvo
