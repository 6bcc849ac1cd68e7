#pragma once

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace zelvo {

class OverlayDialog;

// The rows of a compact bottom sheet, one under the other and as wide as the sheet.
class CompactSheet : public QWidget {
    Q_OBJECT
public:
    explicit CompactSheet(const QString& accessibleTitle);

    // A full-width row showing `text`; `tapped` runs when it is pressed.
    QPushButton* addRow(const QString& text, std::function<void()> tapped);
    void addWidget(QWidget* widget);
    // Opens the rows as a bottom sheet over the context's window (the kit's sheet: Escape and a
    // tap outside close it, and the focus stays inside while it is open).
    OverlayDialog* openOver(QWidget* context);
    // The same over the host widget alone (a page), which it hides and shows with.
    OverlayDialog* openOn(QWidget* host);

private:
    QVBoxLayout* rows_;
};

} // namespace zelvo
