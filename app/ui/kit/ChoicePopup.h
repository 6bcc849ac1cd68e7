#pragma once

#include "OverlayDialog.h"

#include <QFrame>
#include <QIcon>
#include <QList>
#include <functional>

class QPushButton;

namespace zelvo {

// A small card of rows over a transparent barrier, each row a choice: a click, Space or the
// accessibility interface's action on a row chooses it and closes the card. A row can be the
// current choice (checked, shown in the accent colour) and can carry an icon.
class ChoicePopup : public QFrame {
    Q_OBJECT
public:
    struct Choice {
        QString label;
        std::function<void()> choose;
        bool current = false;
        QString objectName = {};
        QIcon icon = {};
    };
    struct Shape {
        // 0: as wide as its place.
        int width = 170;
        int rowHeight = 32;
        // The icon after the text (at the right end) rather than before it.
        bool iconAtEnd = false;
        // A card of its own with a border; without, the rows lie on what holds them.
        bool card = true;
    };

    ChoicePopup(const QString& accessibleName, const QList<Choice>& choices, Shape shape);

    // Opens the popup over the window of the context and puts the focus on the current row, or
    // the first.
    static ChoicePopup* show(QWidget* context, ChoicePopup* popup,
                             OverlayDialog::Placement placement);

    // Where a popup opened by `anchor` goes: its left edge at the anchor's, its bottom
    // `bottomGap` above the bottom of the window.
    static OverlayDialog::Placement atAnchorLeft(QWidget* anchor, int bottomGap);

    const QList<QPushButton*>& rows() const { return rows_; }
    // Focuses the current row, or the first.
    void focusCurrentRow();

private:
    QPushButton* addRow(const Choice& choice, const Shape& shape);
    void choose(const std::function<void()>& action);

    QList<QPushButton*> rows_;
};

// The box of the given size placed in the area at a relative position (-1 to 1 on each axis).
QRect alignedIn(const QRect& area, const QSize& size, double x, double y);

} // namespace zelvo
