#pragma once

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace zelvo {

class OverlayDialog;

// The panel of a compact bottom sheet: rows one under the other, as wide as the window, on the
// form card colour with its top corners rounded.
class CompactSheet : public QWidget {
    Q_OBJECT
public:
    explicit CompactSheet(const QString& accessibleTitle);

    // A full-width row showing `text`; `tapped` runs when it is pressed.
    QPushButton* addRow(const QString& text, std::function<void()> tapped);
    void addWidget(QWidget* widget);
    // Opens the panel at the bottom edge of the context's window; Escape and a tap outside
    // close it, and the focus stays inside while it is open.
    OverlayDialog* openOver(QWidget* context);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* rows_;
};

} // namespace zelvo
