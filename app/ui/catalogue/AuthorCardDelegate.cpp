/*
 * Paints each author cell of the grid as a rounded, outlined card. The card holds a square photo
 * centred near its top, with the author's name under it in at most two lines, and a focus ring
 * when the cell has focus. The author is read straight from the AuthorListModel behind the index,
 * so a cell of any other model is left unpainted.
 */
#include "AuthorCardDelegate.h"

#include "catalogue/AuthorListModel.h"
#include "catalogue/CatalogueText.h"
#include "kit/CardGrid.h"
#include "settings/Colors.h"

#include <QPainter>
#include <QPainterPath>

namespace zelvo {

AuthorCardDelegate::AuthorCardDelegate(CardStyle style, QObject* parent)
    : QStyledItemDelegate(parent), style_(std::move(style)) {}

// The size asked for is 245 + 2 × 8 = 261 wide and 300 + 2 × 8 = 316 high, and
// CardGrid::cardSizeIn fits it to the given option.
QSize AuthorCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return CardGrid::cardSizeIn(option, QSize(245 + 2 * cardMargin, cellHeight()));
}

void AuthorCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const auto* model = qobject_cast<const AuthorListModel*>(index.model());
    if (!model)
        return;
    const Author& author = model->authorAt(index.row());
    // Saving and restoring the painter keeps the antialiasing, font and pen set below from
    // reaching the view's other painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card is the cell less 8 pixels on each side, with its height then fixed at 300, so a
    // taller cell leaves blank room under the card instead of stretching it.
    QRect card = option.rect.adjusted(cardMargin, cardMargin, -cardMargin, -cardMargin);
    card.setHeight(cardHeight);
    QPainterPath outline;
    // The outline is inset by half a pixel so the 1-pixel stroke falls on whole pixels and is not
    // blurred across two.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter->strokePath(outline, QPen(Colors::borderColor, 1));

    // The photo is 221 pixels square, or the card width less 12 on each side if that is smaller; a
    // 245-wide card gives min(221, 221) = 221, centred 12 pixels from each edge.
    const int side = qMin(photoSize, card.width() - 24);
    const QRect photo(card.left() + (card.width() - side) / 2, card.top() + 12, side, side);
    CardPainting::drawPicture(painter, author.photo.value_or(QString()), style_.authorPlaceholder,
                              photo, 10);
    QFont font;
    font.setPixelSize(17);
    font.setWeight(QFont::Medium);
    painter->setFont(font);
    painter->setPen(style_.textDark);
    // The name box is two lines of the current font high, which matches the limit of two passed to
    // drawLines.
    const QRect name(card.left() + 12, photo.bottom() + 10, card.width() - 24,
                     painter->fontMetrics().height() * 2);
    CardPainting::drawLines(painter, name, CatalogueText::authorName(author), 2);
    if (option.state & QStyle::State_HasFocus)
        CardPainting::drawFocusRing(painter, card, 16);
    painter->restore();
}

} // namespace zelvo
