#pragma once

#include "kit/CardPainting.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace zelvo {

class AllBooksPageProvider;
struct Items;

// Paints the list row of a title (140 high) over a catalogue list model: in selection mode a
// check box for a title not bought, the cover with the discount badge, the title, the author, the
// price line(s) unless prices are hidden, and the "more" button of a downloaded title (from the
// cached listing of the download folders). One delegate paints every row.
class BookItemVertical : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 140;
    static constexpr QSize coverSize{80, 120};

    BookItemVertical(CardStyle style, QObject* parent = nullptr);

    void setStyle(CardStyle style) { style_ = std::move(style); }
    void setSelection(AllBooksPageProvider* selection);
    void setHidePrices(bool hide) { hidePrices_ = hide; }

    // The title of the row, through a proxy of the list model too.
    static const Items* itemOf(const QModelIndex& index);
    bool showsCheckBox(const Items& item) const;
    static bool showsMoreButton(const Items& item);
    static QRect checkBoxRect(const QRect& row);
    static QRect moreButtonRect(const QRect& row);
    // The price line ("25000 so'm") of a price text as stored.
    static QString priceLine(const QString& price);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int paintPrices(QPainter* painter, const QRect& box, const Items& item) const;

    CardStyle style_;
    QPointer<AllBooksPageProvider> selection_;
    bool hidePrices_ = false;
};

} // namespace zelvo
