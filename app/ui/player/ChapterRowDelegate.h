#pragma once

#include <QColor>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace zelvo {

// Paints one chapter row of the player page: the title, elided with "…" when it does not fit,
// on the accent colour while it is the current chapter, and at the right its download tag with
// the download or cancel icon. The colours follow the look it is given.
class ChapterRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 52;

    struct Colors {
        QColor row;
        QColor text;
        QColor accent;
        QColor textOnAccent;
    };

    explicit ChapterRowDelegate(Colors colors, QObject* parent = nullptr);
    void setColors(Colors colors);

    // The title as it fits in a row of this width, with the tag the row shows.
    static QString shownTitle(const QString& title, const QString& tag, int rowWidth);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Icons {
        QPixmap download;
        QPixmap cancel;
    };
    const Icons& iconsFor(bool onAccent) const;

    Colors colors_;
    Icons icons_;
    Icons iconsOnAccent_;
};

} // namespace zelvo
