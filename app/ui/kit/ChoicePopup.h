#pragma once

#include "OverlayDialog.h"

#include <QFrame>
#include <QIcon>
#include <QList>
#include <functional>

class QPushButton;

namespace zelvo {

// A small card of rows over a transparent barrier, each row a choice: a click, Space, Return or
// the accessibility interface's action on a row chooses it and closes the card; the arrow keys
// only move between rows. A row can be the current choice (checked, shown in the accent colour),
// can carry an icon and a text colour of its own, and a text too long for the card ends in "…"
// with the whole text in its tooltip and accessible name. A card can also stay open on a choice
// and sit inside another card, as a list of options.
class ChoicePopup : public QFrame {
    Q_OBJECT
public:
    struct Choice {
        QString label;
        std::function<void()> choose;
        bool current = false;
        QString objectName = {};
        QIcon icon = {};
        QColor textColor = {};
    };
    struct Shape {
        // 0: as wide as its place.
        int width = 170;
        int rowHeight = 32;
        // The icon after the text (at the right end) rather than before it.
        bool iconAtEnd = false;
        bool closesOnChoice = true;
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
    // Marks the row as the current choice without choosing it.
    void setCurrent(int row);
    // Puts the widget above the rows, across the card.
    void setHeader(QWidget* header);
    // Focuses the current row, or the first.
    void focusCurrentRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addRow(const Choice& choice, const Shape& shape);
    void fitToCard(QPushButton* row, const QString& text);
    void choose(const std::function<void()>& action);
    bool moveFocusFrom(QPushButton* row, int step);

    QList<QPushButton*> rows_;
    bool closesOnChoice_ = true;
};

// The box of the given size placed in the area at a relative position (-1 to 1 on each axis).
QRect alignedIn(const QRect& area, const QSize& size, double x, double y);

} // namespace zelvo
