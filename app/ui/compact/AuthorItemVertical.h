#pragma once

#include "kit/CardPainting.h"

#include <QStyledItemDelegate>

namespace zelvo {

// Paints the list row of an author (140 high) over the authors' list model: the photo (the
// author placeholder while it loads or without one) and the name in the interface script.
class AuthorItemVertical : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 140;

    AuthorItemVertical(CardStyle style, QObject* parent);
    void setStyle(CardStyle style) { style_ = std::move(style); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), rowHeight};
    }

private:
    CardStyle style_;
};

} // namespace zelvo
