#pragma once

#include <QStackedWidget>

class QLabel;

namespace zelvo {

class BookListModel;

// What a compact list shows in its place: "loading" until the list's query answers, the list
// once it holds rows, the empty text (if any) when the answer is empty, and a retry when the
// list could not be read.
class ListArea : public QStackedWidget {
    Q_OBJECT
public:
    // `emptyKey` null: an empty answer shows nothing.
    ListArea(BookListModel* titles, QWidget* list, const char* emptyKey, QWidget* parent);

    enum Shown { loading, list, empty, failed };
    Shown shown() const { return Shown(currentIndex()); }
    // A filter that leaves no row of a non-empty answer still shows the list (and its header).
    void keepListWhenFilteredOut();

private:
    void follow();

    BookListModel* titles_;
    const char* emptyKey_;
    bool keepFilteredList_ = false;
    QLabel* emptyText_;
};

} // namespace zelvo
