#pragma once

#include <QListView>
#include <QPointer>

namespace zelvo {

class AllBooksPageProvider;
class BookItemVertical;
class BookListModel;
struct Items;

// A vertical list of title rows (`BookItemVertical`) over a catalogue list model. A tap (or
// Return) on a row reports it; in selection mode a tap on the check box or Space ticks or
// unticks the title on the selection holder; a tap on the "more" button reports it. Each row is
// read out as its title, author, price or bought, and ticked or not.
class TitleList : public QListView {
    Q_OBJECT
public:
    TitleList(BookListModel* titles, QWidget* parent);

    BookItemVertical* rows() const { return delegate_; }
    BookListModel* titles() const { return titles_; }
    // Ticks are made on this holder, which the rows show.
    void setSelection(AllBooksPageProvider* selection);
    void setHidePrices(bool hide);
    // A block above the first row that scrolls away with the rows; it takes no room while hidden.
    void setHeader(QWidget* header);

Q_SIGNALS:
    void rowTapped(const zelvo::Items& item);
    void moreTapped(const zelvo::Items& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    int verticalOffset() const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggle(const Items& item);
    int headerSpace() const;
    void placeHeader();

    BookListModel* titles_;
    BookItemVertical* delegate_;
    QAbstractItemModel* shown_;
    QPointer<AllBooksPageProvider> selection_;
    QPointer<QWidget> header_;
};

} // namespace zelvo
