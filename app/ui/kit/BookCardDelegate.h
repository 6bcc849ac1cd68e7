#pragma once

#include "CardPainting.h"

#include <QPixmap>
#include <QStyledItemDelegate>

namespace zelvo {

struct Items;

// Paints the book card of the desktop grids (`BookItemDesktop`): cover with the placeholder of
// its kind, discount badge, saved toggle, title, author and, where the page shows it, the price.
// One delegate paints every cell, so a grid of the whole catalogue has no widget per card.
class BookCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int cardMargin = 8;
    static constexpr int cardHeight = 311;
    static constexpr int cardHeightWithPrice = 344;
    static constexpr int coverAreaHeight = 220;
    static constexpr QSize coverSize{128, 184};

    BookCardDelegate(CardStyle style, bool showPrice, QObject* parent = nullptr);

    // The colours and placeholders of another look; the grid repaints with them.
    void setStyle(CardStyle style);
    const CardStyle& style() const { return style_; }

    // The cell a card takes in the grid, margins included.
    int cellHeight() const;
    // Where the saved toggle of the card in this cell is.
    static QRect savedToggleRect(const QRect& cell);
    // The discount badge text, or empty when the card shows no badge.
    static QString badgeText(const Items& item);
    // The price line ("25000 so'm").
    static QString priceText(const Items& item);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintCover(QPainter* painter, const QRect& area, const Items& item) const;
    void paintTexts(QPainter* painter, const QRect& card, const Items& item) const;

    CardStyle style_;
    bool showPrice_;
    QPixmap savedIcon_;
    QPixmap notSavedIcon_;
};

} // namespace zelvo
