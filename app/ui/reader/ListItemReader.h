#pragma once

#include "kit/IconButton.h"
#include "reader/BookPlace.h"

#include <QAbstractButton>
#include <functional>

class QLabel;

namespace zelvo {

// One row of the reader's side panel: the page number as the user counts it, the name, and for
// a bookmark a delete button. A click (or Enter, Space) runs the tap action.
class ListItemReader : public QAbstractButton {
    Q_OBJECT
public:
    ListItemReader(const BookPlace& row, bool selected, bool dark, std::function<void()> onTap,
                   std::function<void()> onDelete = {}, QWidget* parent = nullptr);

    const BookPlace& row() const { return row_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // The name as shown (in the interface script); the row keeps its own.
    void setShownName(const QString& name);
    IconButton* deleteButton() const { return delete_; }
    // The page number shown: the row's page plus one.
    static QString shownNumber(const BookPlace& row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColours();

    BookPlace row_;
    bool selected_;
    bool dark_;
    QLabel* number_;
    QLabel* name_;
    IconButton* delete_ = nullptr;
};

} // namespace zelvo
