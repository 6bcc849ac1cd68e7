#pragma once

#include <QListView>

namespace zelvo {

class ChapterListModel;
class ChapterRowDelegate;

// The chapter list of the player page: one painted row per chapter of its model, in the
// colours of the look. A click on a row, or Return, Enter or Space on the focused row, reports
// the row as tapped; the arrow keys move between rows, and arriving by keyboard focuses the
// current chapter (else the first row). Each row is named to the accessibility interface by its
// title, with its state and tag as description, and shows its whole title in a tooltip; the
// accessibility interface's action on a row (which selects it) taps it as a click does.
class ChapterListView : public QListView {
    Q_OBJECT
public:
    explicit ChapterListView(ChapterListModel* chapters, QWidget* parent = nullptr);

    ChapterListModel* chapters() const { return chapters_; }
    // Where the row is drawn, in the view's viewport.
    QRect rowRect(int row) const;

Q_SIGNALS:
    void chapterTapped(int row);

protected:
    // Neither the mouse nor the keyboard selects: only the accessibility action does.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void applyLook();
    void tapChosenRow();

    ChapterListModel* chapters_;
    ChapterRowDelegate* rowPainter_;
};

} // namespace zelvo
