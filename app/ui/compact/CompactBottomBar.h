#pragma once

#include <QList>
#include <QWidget>

class QToolButton;

namespace zelvo {

// The compact layout's bottom bar: five entries (Qavmirim, books, audiobooks, shop, profile),
// each an icon over its label, the selected one in the primary green. It is a tab bar: the
// arrow keys move the selection, and the selected entry is announced.
class CompactBottomBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int entryCount = 5;
    static constexpr int barHeight = 64;

    explicit CompactBottomBar(QWidget* parent);

    // The entry shown as selected, or -1 for none.
    void setSelected(int position);
    int selected() const { return selected_; }
    QToolButton* entry(int position) const { return entries_.at(position); }

Q_SIGNALS:
    void entryTapped(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void repaintEntries();

    QList<QToolButton*> entries_;
    int selected_ = -1;
};

} // namespace zelvo
