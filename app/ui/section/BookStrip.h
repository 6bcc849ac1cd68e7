#pragma once

#include "records/Items.h"

#include <QListView>
#include <QStackedWidget>
#include <optional>

class QProgressBar;

namespace zelvo {

class BookListModel;

// Shows every record of the list, in its order.
void showWholeList(BookListModel& model, const QList<Items>& items);

// The cards of a strip in one scrolling row. Enter or Space opens the card that has the
// keyboard focus, which is outlined in the accent colour.
class CardStripView : public QListView {
    Q_OBJECT
public:
    explicit CardStripView(QWidget* parent = nullptr);

Q_SIGNALS:
    void cardTapped(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A horizontal strip of book cards (`BookItemDesktop`) of the section page; a progress
// indicator while its list is unset or empty.
class BookStrip : public QStackedWidget {
    Q_OBJECT
public:
    // `nameKey`: the translation key of the strip's name.
    BookStrip(const char* nameKey, QWidget* parent = nullptr);

    void showItems(const std::optional<QList<Items>>& items);
    bool showsProgress() const { return currentWidget() != view_; }
    CardStripView* view() const { return view_; }
    BookListModel* model() const { return model_; }

Q_SIGNALS:
    void cardTapped(const zelvo::Items& item);

private:
    QProgressBar* progress_;
    CardStripView* view_;
    BookListModel* model_;
};

} // namespace zelvo
