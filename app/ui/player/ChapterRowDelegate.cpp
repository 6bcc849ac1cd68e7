/*
 * Paints each chapter row from the model's current, title, tag and download roles, at a fixed 52
 * px height. tagWidth and titleArea are shared by paint and the static shownTitle, so the title is
 * elided against the same width in both. setColors renders the two icons in both text colours
 * ahead of time, so paint only picks a set.
 */
#include "ChapterRowDelegate.h"

#include "kit/AssetIcons.h"
#include "player/ChapterListModel.h"

#include <QPainter>

namespace zelvo {

namespace {

constexpr int leftPadding = 16;
constexpr int rightPadding = 12;
constexpr int spacing = 8;
constexpr int rowIconSize = 18;
constexpr int radius = 6;

QFont pixelFont(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

QFont titleFont() {
    return pixelFont(16);
}

QFont tagFont() {
    return pixelFont(13);
}

// The width the tag and its icon take at the right of a row, spacing included.
int tagWidth(const QString& tag) {
    if (tag.isEmpty())
        return 0;
    return QFontMetrics(tagFont()).horizontalAdvance(tag) + spacing + rowIconSize + spacing;
}

// In a row 300 wide with that tag, the title spans x 16 to 214, a width of 300 − 16 − 12 − 74 =
// 198.
QRect titleArea(const QRect& row, const QString& tag) {
    return row.adjusted(leftPadding, 0, -rightPadding - tagWidth(tag), 0);
}

} // namespace

ChapterRowDelegate::ChapterRowDelegate(Colors colors, QObject* parent)
    : QStyledItemDelegate(parent) {
    setColors(std::move(colors));
}

// Both icon sets are rebuilt on each colour change, so paint never tints pixmaps.
void ChapterRowDelegate::setColors(Colors colors) {
    colors_ = std::move(colors);
    const QSize size(rowIconSize, rowIconSize);
    const auto iconsIn = [&size](const QColor& color) {
        return Icons{AssetIcons::tinted(QStringLiteral("assets/icons/download.svg"), size, color),
                     AssetIcons::tinted(QStringLiteral("assets/icons/cancel.svg"), size, color)};
    };
    icons_ = iconsIn(colors_.text);
    iconsOnAccent_ = iconsIn(colors_.textOnAccent);
}

const ChapterRowDelegate::Icons& ChapterRowDelegate::iconsFor(bool onAccent) const {
    return onAccent ? iconsOnAccent_ : icons_;
}

QString ChapterRowDelegate::shownTitle(const QString& title, const QString& tag, int rowWidth) {
    const QRect area = titleArea(QRect(0, 0, rowWidth, rowHeight), tag);
    // qMax clamps to 0 when the paddings and tag exceed a narrow row, so elidedText never gets a
    // negative width.
    return QFontMetrics(titleFont()).elidedText(title, Qt::ElideRight, qMax(0, area.width()));
}

void ChapterRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const bool current = index.data(ChapterListModel::currentRole).toBool();
    const QString title = index.data(Qt::DisplayRole).toString();
    const QString tag = index.data(ChapterListModel::tagRole).toString();
    const auto download =
        index.data(ChapterListModel::downloadRole).value<ChapterListModel::Download>();
    const QColor text = current ? colors_.textOnAccent : colors_.text;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The inset leaves 4 px at the sides and 2 px top and bottom, giving a 4 px gap between
    // neighbouring rows.
    const QRectF area = QRectF(option.rect).adjusted(4, 2, -4, -2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(current ? colors_.accent : colors_.row);
    painter->drawRoundedRect(area, radius, radius);
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        // On the current row the ring uses the on-accent text colour, since an accent ring would
        // vanish on the accent fill.
        painter->setPen(QPen(current ? colors_.textOnAccent : colors_.accent, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(area.adjusted(1, 1, -1, -1), radius, radius);
    }

    painter->setPen(text);
    painter->setFont(titleFont());
    painter->drawText(titleArea(option.rect, tag), Qt::AlignLeft | Qt::AlignVCenter,
                      shownTitle(title, tag, option.rect.width()));
    if (!tag.isEmpty()) {
        // QRect::right() is left + width − 1, so the +1 puts the icon's end exactly 12 px before
        // the row's end. For a 52 px row, center().y() is top + 25, giving top + 17: 17 px above
        // and below the icon.
        const QRect icon(option.rect.right() - rightPadding - rowIconSize + 1,
                         option.rect.center().y() - rowIconSize / 2 + 1, rowIconSize, rowIconSize);
        const Icons& icons = iconsFor(current);
        painter->drawPixmap(
            icon, download == ChapterListModel::Download::underWay ? icons.cancel : icons.download);
        painter->setFont(tagFont());
        // The tag is right-aligned in an area that ends one spacing (8 px) left of the icon.
        const QRect tagArea(option.rect.left(), option.rect.top(),
                            icon.left() - spacing - option.rect.left(), option.rect.height());
        painter->drawText(tagArea, Qt::AlignRight | Qt::AlignVCenter, tag);
    }
    painter->restore();
}

// Only the height matters to the list, which assumes uniform row sizes.
QSize ChapterRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {200, rowHeight};
}

} // namespace zelvo
