#pragma once

#include <QPushButton>
#include <functional>

namespace zelvo {

// A two-state filter button: an icon and a label in a rounded box, filled with the accent
// colour while selected. A tap runs the action whatever the state. An empty icon name shows
// the label alone.
class MyOutlinedButton : public QPushButton {
    Q_OBJECT
public:
    MyOutlinedButton(const QString& label, const QString& iconAsset, bool selected,
                     std::function<void()> onTap, QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }

private:
    bool selected_;
};

} // namespace zelvo
