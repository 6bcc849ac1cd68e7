#pragma once

#include <QColor>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace zelvo {

// Paints one chapter row of the phone player: the title, under it the length and size (and
// "Tasix" while a chapter from that mirror downloads), and at the right what a tap does: a ring
// of the download's progress with a cross while it downloads or waits, the playing sign on the
// chapter that plays, else a download or a play icon.
class CompactChapterDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 64;
    static constexpr int controlSide = 28;

    explicit CompactChapterDelegate(QObject* parent = nullptr);

    void setColors(const QColor& text, const QColor& secondary);
    // The row that shows the playing sign (-1: none) and the sign's phase.
    void setPlaying(int row, qreal phase);

    // The second line of the row.
    static QString detailsOf(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintControl(QPainter& painter, const QRect& area, const QModelIndex& index) const;

    struct Icons {
        QPixmap download;
        QPixmap play;
        QPixmap cancel;
    };

    QColor text_;
    QColor secondary_;
    Icons icons_;
    int playingRow_ = -1;
    qreal phase_ = 0;
};

} // namespace zelvo
