#pragma once

#include <QListView>
#include <functional>
#include <optional>

namespace zelvo {

// The grid of cards of a list page: a wrapping list view whose number of columns is the width of
// the whole window divided by 300 (at least one), each column sharing the width. The list layout
// places the cells by arithmetic; a card takes its own size narrowed to its cell (the delegates
// ask cardSizeIn) and stands centred in its cell's width.
// A tap reports the card's row, and separately a tap on the saved toggle of a book card. The
// grid takes the keyboard focus: the arrow keys move between cards, Enter or Return opens the
// focused one (reported as a tap), and the delegate marks the focused card.
class CardGrid : public QListView {
    Q_OBJECT
public:
    static constexpr int columnWidthOfWindow = 300;

    CardGrid(int cellHeight, QWidget* parent = nullptr);

    // The size of the card being laid out: its own size narrowed to the cell of the card grid it
    // is in, or its own size in any other view.
    static QSize cardSizeIn(const QStyleOptionViewItem& option, QSize ownSize);
    // The number of columns for a window of this width.
    static int columnsFor(int windowWidth);
    int columns() const;
    QRect visualRect(const QModelIndex& index) const override;
    // Where the saved toggle lies inside a cell; an empty rule means the cards have none.
    void setToggleArea(std::function<QRect(const QRect& cell)> area) {
        toggleArea_ = std::move(area);
    }
    // The model role that holds the address of a card's picture: an arriving picture (or one
    // given up, to be asked for again) repaints only the cards on screen that show it. Without
    // one, it repaints every card on screen.
    void setPictureRole(int role) { pictureRole_ = role; }

Q_SIGNALS:
    void cardTapped(int row);
    void toggleTapped(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The viewport narrows when the scroll bar appears, without resizing the view.
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();
    void repaintCardsShowing(const QString& address);

    int cellHeight_;
    std::function<QRect(const QRect&)> toggleArea_;
    std::optional<int> pictureRole_;
};

} // namespace zelvo
