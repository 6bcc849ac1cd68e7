#pragma once

#include <QPushButton>
#include <functional>

namespace zelvo {

// One entry of the main window's left column: icon, label and an optional trailing control;
// the selected entry is filled with the accent colour.
class MenuItem : public QPushButton {
    Q_OBJECT
public:
    static constexpr int itemHeight = 46;

    MenuItem(const QString& label, const QString& iconAsset, std::function<void()> onTap,
             bool selected, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    QString label() const { return label_; }

private:
    bool selected_;
    QString label_;
};

} // namespace zelvo
