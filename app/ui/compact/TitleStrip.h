#pragma once

#include <QListView>

namespace zelvo {

class BookListModel;
struct Items;

// A horizontal strip of title cards over a catalogue list model, painted by the given delegate.
// A tap (or Return) on a card reports its title; the arrow keys move between cards.
class TitleStrip : public QListView {
    Q_OBJECT
public:
    TitleStrip(BookListModel* titles, QAbstractItemDelegate* cards, int height, QWidget* parent);
    BookListModel* titles() const { return titles_; }

Q_SIGNALS:
    void cardTapped(const zelvo::Items& item);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    BookListModel* titles_;
};

} // namespace zelvo
