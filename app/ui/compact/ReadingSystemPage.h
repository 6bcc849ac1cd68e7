#pragma once

#include <QWidget>

class QLabel;

namespace zelvo {

class NavigationStack;
class ReadingPlanListItem;
class ReadingPlanRecords;

// The reading plan as one list in the phone layout: each stage's heading on a green bar, then
// its books, each with the read mark of its library record. The marks follow the library: after
// a synchronisation or a mark-as-read the records are read again.
class ReadingSystemPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int headingHeight = 44;

    // The details of a plan book open on `stack`, the stack that holds the page.
    explicit ReadingSystemPage(NavigationStack& stack, QWidget* parent = nullptr);

    QList<QLabel*> headings() const { return headings_; }
    QList<ReadingPlanListItem*> bookRows() const { return rows_; }

Q_SIGNALS:
    // Every row shows the answer of the latest look-up.
    void recordsShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildList();
    void showRecords();
    void applyLook();

    NavigationStack& stack_;
    QList<QLabel*> headings_;
    QList<ReadingPlanListItem*> rows_;
    ReadingPlanRecords* records_;
};

} // namespace zelvo
