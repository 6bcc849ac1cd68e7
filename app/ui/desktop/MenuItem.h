#pragma once

#include <QPushButton>
#include <functional>

class QLabel;

namespace zelvo {

// One entry of the main window's left column: icon, label and an optional trailing control;
// the selected entry is filled with the accent colour. It follows the look, its selection and
// its label in place.
class MenuItem : public QPushButton {
    Q_OBJECT
public:
    static constexpr int itemHeight = 46;

    MenuItem(const QString& label, const QString& iconAsset, std::function<void()> onTap,
             bool selected, QWidget* trailing = nullptr, QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QString label() const { return label_; }
    void setLabel(const QString& label);

private:
    void applyLook();

    bool selected_;
    QString label_;
    QString iconAsset_;
    QLabel* icon_;
    QLabel* text_;
};

} // namespace zelvo
