#include "ChoicePopup.h"

#include "Look.h"
#include "settings/Colors.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QRect alignedIn(const QRect& area, const QSize& size, double x, double y) {
    const int left = area.left() + int((area.width() - size.width()) * (1 + x) / 2);
    const int top = area.top() + int((area.height() - size.height()) * (1 + y) / 2);
    return QRect(QPoint(left, top), size);
}

ChoicePopup::ChoicePopup(const QString& accessibleName, const QList<Choice>& choices, Shape shape) {
    setObjectName(QStringLiteral("choicePopup"));
    setAccessibleName(accessibleName);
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
}

// A checkable row that unchecks no other way than by choosing another row: a click on it and the
// accessibility interface's toggle (the one action a checkable button offers) both choose it.
QPushButton* ChoicePopup::addRow(const Choice& choice, const Shape& shape) {
    auto* row = new QPushButton(choice.label, this);
    row->setObjectName(choice.objectName);
    row->setAccessibleName(choice.label);
    row->setCursor(Qt::PointingHandCursor);
    row->setFixedHeight(shape.rowHeight);
    if (!choice.icon.isNull()) {
        row->setIcon(choice.icon);
        row->setIconSize(QSize(20, 20));
        if (shape.iconAtEnd)
            row->setLayoutDirection(Qt::RightToLeft);
    }
    row->setCheckable(true);
    row->setAutoExclusive(true);
    row->setChecked(choice.current);
    rows_.append(row);
    connect(row, &QPushButton::toggled, this, [this, action = choice.choose](bool checked) {
        if (checked)
            choose(action);
    });
    // The current row stays checked when clicked again: choosing it again only closes the card.
    connect(row, &QPushButton::clicked, this, [this] { OverlayDialog::closeEnclosing(this); });
    return row;
}

void ChoicePopup::choose(const std::function<void()>& action) {
    if (action)
        action();
    OverlayDialog::closeEnclosing(this);
}

OverlayDialog::Placement ChoicePopup::atAnchorLeft(QWidget* anchor, int bottomGap) {
    return [anchor = QPointer<QWidget>(anchor), bottomGap](const QRect& area, const QSize& size) {
        const int left = anchor ? anchor->mapTo(anchor->window(), QPoint(0, 0)).x() : area.left();
        const int top = area.bottom() + 1 - bottomGap - size.height();
        return QRect(QPoint(left, qMax(area.top(), top)), size);
    };
}

ChoicePopup* ChoicePopup::show(QWidget* context, ChoicePopup* popup,
                               OverlayDialog::Placement placement) {
    OverlayDialog::open(context, popup, std::move(placement));
    popup->focusCurrentRow();
    return popup;
}

void ChoicePopup::focusCurrentRow() {
    QPushButton* focus = rows_.value(0);
    for (QPushButton* row : rows_) {
        if (row->isChecked())
            focus = row;
    }
    if (focus)
        focus->setFocus(Qt::PopupFocusReason);
}

} // namespace zelvo
