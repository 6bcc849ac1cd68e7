#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace zelvo {

// The header of a section: its title on the left, the "all" link on the right.
class MyListTitleBar : public QWidget {
    Q_OBJECT
public:
    // The title as a text id; it follows the language.
    MyListTitleBar(const char* titleKey, std::function<void()> onShowAll, QWidget* parent);
    QPushButton* link() const { return link_; }

private:
    QLabel* title_;
    QPushButton* link_;
};

} // namespace zelvo
