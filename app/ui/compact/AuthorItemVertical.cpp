/*
 * Paints one author row: a rounded 80 x 120 photo inset 10 px from the row's corner, the name
 * beside it in up to two lines and centred on the photo, and a focus ring around the row when it
 * has focus.
 */
#include "AuthorItemVertical.h"

#include "CompactPainting.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/CatalogueText.h"

#include <QPainter>

namespace zelvo {

AuthorItemVertical::AuthorItemVertical(CardStyle style, QObject* parent)
    : QStyledItemDelegate(parent), style_(std::move(style)) {}

void AuthorItemVertical::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const auto* model = qobject_cast<const AuthorListModel*>(index.model());
    // A model of another type, or a row past the model's end, paints nothing.
    if (!model || index.row() >= model->rowCount())
        return;
    const Author& author = model->authorAt(index.row());
    // save and restore keep this row's pen, font and hints from leaking into the next row painted
    // with the same painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect photo(option.rect.left() + 10, option.rect.top() + 10, 80, 120);
    CardPainting::drawPicture(painter, author.photo.value_or(QString()), style_.authorPlaceholder,
                              photo, 6);
    QRect name(photo.right() + 12, photo.top(), option.rect.right() - photo.right() - 22,
               photo.height());
    painter->setPen(style_.textDark);
    painter->setFont(CompactPainting::font(17, 500));
    const int height = painter->fontMetrics().height() * 2;
    // Centres a two-line block on the photo's middle: with a 20 px line the block is 40 high, so
    // the text starts 20 px above the photo's centre.
    name.setTop(name.center().y() - height / 2);
    CardPainting::drawLines(painter, name, CatalogueText::authorName(author), 2);
    if (option.state & QStyle::State_HasFocus)
        CardPainting::drawFocusRing(painter, option.rect.adjusted(3, 3, -3, -3), 8);
    painter->restore();
}

} // namespace zelvo
