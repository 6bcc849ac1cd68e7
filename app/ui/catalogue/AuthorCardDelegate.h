#pragma once

#include "kit/CardPainting.h"

#include <QStyledItemDelegate>

namespace zelvo {

// Paints the author card of the authors grid (`AuthorItemDesktop`): the photo with the author
// placeholder while it loads or when it cannot be loaded, and the name.
class AuthorCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int cardMargin = 8;
    static constexpr int cardHeight = 300;
    static constexpr int photoSize = 221;

    AuthorCardDelegate(CardStyle style, QObject* parent = nullptr);

    // The colours and placeholders of another look; the grid repaints with them.
    void setStyle(CardStyle style) { style_ = std::move(style); }
    const CardStyle& style() const { return style_; }

    int cellHeight() const { return cardHeight + 2 * cardMargin; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CardStyle style_;
};

} // namespace zelvo
