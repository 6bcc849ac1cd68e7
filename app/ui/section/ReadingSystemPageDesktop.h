#pragma once

#include <QWidget>

class QLabel;

namespace zelvo {

class NavigationStack;
class ReadingPlanRecords;

class ReadingPlanListItem;

// The reading plan: the six stages one under the other, each in its bordered box with its
// books. The read marks follow the plan's records, which its holder reads from the library.
class ReadingSystemPageDesktop : public QWidget {
    Q_OBJECT
public:
    // The plan's book details open readers and players on `windowStack`, the application
    // window's navigation stack.
    explicit ReadingSystemPageDesktop(NavigationStack& windowStack, QWidget* parent = nullptr);

    // The stage headings and the book rows, top to bottom.
    QList<QLabel*> headings() const { return headings_; }
    QList<ReadingPlanListItem*> bookRows() const { return rows_; }

Q_SIGNALS:
    // Every row shows the answer of the latest look-up.
    void recordsShown();

private:
    QWidget* buildBox();
    void showRecords();
    void applyLook();

    NavigationStack& windowStack_;
    QWidget* box_ = nullptr;
    QList<QLabel*> headings_;
    QList<ReadingPlanListItem*> rows_;
    ReadingPlanRecords* records_;
};

} // namespace zelvo
