/*
 * Builds a frame with one checkable, auto-exclusive button per choice. A row that becomes checked
 * runs its action and, when the shape says so, closes the enclosing overlay. An event filter on
 * every row turns the arrow keys into focus moves only. Rows whose text is wider than the card are
 * elided once the style sheet is applied. show opens the popup through OverlayDialog and then
 * focuses a row, and atAnchorLeft and alignedIn compute where a box goes.
 */
#include "ChoicePopup.h"

#include "Look.h"
#include "settings/Colors.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

// The offset runs from -1 (left or top edge) to 1 (right or bottom edge). In an area 1000 wide, a
// box 200 wide sits at left 0 for x = -1, 400 for x = 0 and 800 for x = 1.
QRect alignedIn(const QRect& area, const QSize& size, double x, double y) {
    const int left = area.left() + int((area.width() - size.width()) * (1 + x) / 2);
    const int top = area.top() + int((area.height() - size.height()) * (1 + y) / 2);
    return QRect(QPoint(left, top), size);
}

ChoicePopup::ChoicePopup(const QString& accessibleName, const QList<Choice>& choices, Shape shape)
    : closesOnChoice_(shape.closesOnChoice) {
    setObjectName(QStringLiteral("choicePopup"));
    setAccessibleName(accessibleName);
    // A width of 0 leaves the maximum width unbounded, so fitToCard never elides.
    if (shape.width > 0)
        setFixedWidth(shape.width);
    const Look look = Look::current();
    const QString frame =
        shape.card ? QStringLiteral("#choicePopup { background: %1; border-radius: 8px;"
                                    " border: 1px solid %2; }")
                         .arg(cssColor(look.card), cssColor(Colors::borderColor))
                   : QStringLiteral("#choicePopup { background: transparent; border: none; }");
    setStyleSheet(
        frame +
        QStringLiteral("QPushButton { text-align: left; padding: 0 12px; border: none;"
                       " border-radius: 6px; font-size: 15px; color: %1; background: transparent; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:checked { background: %3; color: white; }"
                       "QPushButton:focus { border: 2px solid %4; }")
            .arg(cssColor(look.textDark), cssColor(look.menuItemCard),
                 cssColor(Colors::primaryColor), cssColor(Colors::greyColor)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    for (const Choice& choice : choices)
        column->addWidget(addRow(choice, shape));
    // Polishing first applies the style sheet's padding and font, so the rows' size hints measured
    // next are the ones they will have.
    ensurePolished();
    // rows_ and choices share indices, because addRow appends exactly one row per choice.
    for (int index = 0; index < rows_.size(); ++index)
        fitToCard(rows_.at(index), choices.at(index).label);
}

void ChoicePopup::setCurrent(int row) {
    QPushButton* current = rows_.value(row);
    if (!current)
        return;
    // Blocking signals keeps toggled from running the row's action or closing the card;
    // auto-exclusivity still unchecks the previous row.
    const QSignalBlocker quiet(current);
    current->setChecked(true);
}

void ChoicePopup::setHeader(QWidget* header) {
    header->setParent(this);
    // The header goes at index 0 of the column built in the constructor, above the rows, and is
    // not added to rows_.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, header);
}

// A checkable row that unchecks no other way than by choosing another row: a click on it and the
// accessibility interface's toggle (the one action a checkable button offers) both choose it.
QPushButton* ChoicePopup::addRow(const Choice& choice, const Shape& shape) {
    auto* row = new QPushButton(choice.label, this);
    row->setObjectName(choice.objectName);
    row->setAccessibleName(choice.label);
    row->setCursor(Qt::PointingHandCursor);
    row->setFixedHeight(shape.rowHeight);
    if (choice.textColor.isValid())
        row->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; }").arg(cssColor(choice.textColor)));
    if (!choice.icon.isNull()) {
        row->setIcon(choice.icon);
        row->setIconSize(QSize(20, 20));
        // A right-to-left direction puts the icon after the text.
        if (shape.iconAtEnd)
            row->setLayoutDirection(Qt::RightToLeft);
    }
    row->setCheckable(true);
    row->setAutoExclusive(true);
    // The row is checked before toggled is connected, so the initial current choice does not run
    // its action.
    row->setChecked(choice.current);
    row->installEventFilter(this);
    rows_.append(row);
    // Only becoming checked chooses; the toggled(false) of the row that auto-exclusivity unchecks
    // is ignored.
    connect(row, &QPushButton::toggled, this, [this, action = choice.choose](bool checked) {
        if (checked)
            choose(action);
    });
    // The current row stays checked when clicked again: choosing it again only closes the card.
    connect(row, &QPushButton::clicked, this, [this] {
        if (closesOnChoice_)
            OverlayDialog::closeEnclosing(this);
    });
    return row;
}

void ChoicePopup::fitToCard(QPushButton* row, const QString& text) {
    row->ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    // room is the fixed width less the frame and the layout margins. With width 170, a frame width
    // of 0 and margins of 6 + 6, room is 158; a row hinting 190 wide has an excess of 32 and is
    // elided to its text's advance less 32.
    const int room = maximumWidth() - 2 * frameWidth() - margins.left() - margins.right();
    const int excess = row->sizeHint().width() - room;
    if (excess <= 0)
        return;
    const QFontMetrics metrics(row->font());
    row->setText(
        metrics.elidedText(text, Qt::ElideRight, metrics.horizontalAdvance(text) - excess));
    // The accessible name set in addRow already holds the whole label; the tooltip shows it too.
    row->setToolTip(text);
}

void ChoicePopup::choose(const std::function<void()>& action) {
    if (action)
        action();
    if (closesOnChoice_)
        OverlayDialog::closeEnclosing(this);
}

// A checked row of an exclusive set would choose its neighbour on an arrow key; here the arrows
// only move the focus, so a keyboard reaches every row before choosing one.
bool ChoicePopup::eventFilter(QObject* watched, QEvent* event) {
    auto* row = qobject_cast<QPushButton*>(watched);
    if (!row || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return moveFocusFrom(row, -1);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return moveFocusFrom(row, 1);
    default:
        return QFrame::eventFilter(watched, event);
    }
}

bool ChoicePopup::moveFocusFrom(QPushButton* row, int step) {
    // At either end rows_.value gives null and the focus stays, but true is still returned, so the
    // key is eaten and the exclusive group cannot move the check.
    if (QPushButton* next = rows_.value(rows_.indexOf(row) + step))
        next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

OverlayDialog::Placement ChoicePopup::atAnchorLeft(QWidget* anchor, int bottomGap) {
    // The QPointer falls back to the area's left edge if the anchor is gone when the placement
    // runs. top puts the bottom bottomGap above the area's bottom and never above its top: an area
    // from 0 to 799 with a gap of 20 and a height of 300 gives 480.
    return [anchor = QPointer<QWidget>(anchor), bottomGap](const QRect& area, const QSize& size) {
        const int left = anchor ? anchor->mapTo(anchor->window(), QPoint(0, 0)).x() : area.left();
        const int top = area.bottom() + 1 - bottomGap - size.height();
        return QRect(QPoint(left, qMax(area.top(), top)), size);
    };
}

ChoicePopup* ChoicePopup::show(QWidget* context, ChoicePopup* popup,
                               OverlayDialog::Placement placement) {
    OverlayDialog::open(context, popup, std::move(placement));
    // The focus is set after opening, once the popup is placed in the overlay.
    popup->focusCurrentRow();
    return popup;
}

void ChoicePopup::focusCurrentRow() {
    // The last checked row wins, otherwise the first; with no rows nothing is focused.
    QPushButton* focus = rows_.value(0);
    for (QPushButton* row : rows_) {
        if (row->isChecked())
            focus = row;
    }
    if (focus)
        focus->setFocus(Qt::PopupFocusReason);
}

} // namespace zelvo
