#pragma once

#include "kit/CardPainting.h"

#include <QStyledItemDelegate>

namespace zelvo {

// Paints the card of the shop's strips (130 x 230): the cover with the discount badge, the
// title, the author and the price line, whether bought or not.
class BookItem : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr QSize cardSize{130, 230};

    BookItem(CardStyle style, QObject* parent);
    void setStyle(CardStyle style) { style_ = std::move(style); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return cardSize;
    }

private:
    CardStyle style_;
};

// The strip card's delegate in the current look.
BookItem* bookItem(QObject* parent);

// Paints the card of the recent strip (130 x 184): the cover alone, with the discount badge.
class BookItemLastReaded : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr QSize cardSize{130, 184};

    BookItemLastReaded(CardStyle style, QObject* parent);
    void setStyle(CardStyle style) { style_ = std::move(style); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return cardSize;
    }

private:
    CardStyle style_;
};

} // namespace zelvo
