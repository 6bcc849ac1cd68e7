#pragma once

#include "reader/BookPlace.h"

#include <QFrame>
#include <QList>
#include <optional>

class QAction;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zelvo {

class ListItemReader;

// The reader's side panel: a search field, the back and bookmarks entries, and the list on show
// (the sections, or the bookmarks with a delete button on each row).
class LeftPageReader : public QFrame {
    Q_OBJECT
public:
    static constexpr int panelWidth = 390;

    explicit LeftPageReader(QWidget* parent = nullptr);

    // Shows the rows (none while the list is unset); `selected` marks the current row. Names
    // follow the interface script unless the book is Russian.
    void setRows(const std::optional<QList<BookPlace>>& rows, bool bookmarksList, bool dark,
                 const std::optional<BookPlace>& selected, bool russian);
    QList<ListItemReader*> rows() const { return rows_; }
    QPushButton* backEntry() const { return back_; }
    QPushButton* bookmarksEntry() const { return bookmarks_; }
    QLineEdit* searchField() const { return search_; }

Q_SIGNALS:
    void backPressed();
    void bookmarksPressed();
    void rowTapped(const BookPlace& row);
    void rowDeleted(const BookPlace& row);

private:
    void styleEntries(bool bookmarksList, bool dark);
    void styleFrame(bool dark);

    QLineEdit* search_;
    QAction* searchIcon_ = nullptr;
    QPushButton* back_;
    QPushButton* bookmarks_;
    QScrollArea* scroll_;
    QWidget* list_ = nullptr;
    QList<ListItemReader*> rows_;
    // What the rows were made from, so a redraw that changes nothing keeps them.
    std::optional<QList<BookPlace>> shownRows_;
    bool shownBookmarks_ = false;
    std::optional<bool> shownDark_;
};

} // namespace zelvo
