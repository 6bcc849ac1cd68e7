/*
 * Builds a card with one checkable row per Choice and opens it through OverlayDialog::open. A
 * placement function puts the card at the opener's left edge, bottomGap above the bottom of the
 * area. A click on a row runs that choice's callback, then closes the enclosing dialog. Focus goes
 * to the current row, or to the first row when none is current.
 */
#include "PlayerChoicePopup.h"

#include "kit/Look.h"
#include "kit/OverlayDialog.h"
#include "settings/Colors.h"

#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo::PlayerChoicePopup {

OverlayDialog* show(QWidget* opener, const QString& accessibleName, QList<Choice> choices) {
    const Look look = Look::current();
    // The card is made without a parent and is handed to OverlayDialog::open below.
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("playerChoiceCard"));
    card->setAccessibleName(accessibleName);
    card->setFixedWidth(width);
    card->setStyleSheet(QStringLiteral("#playerChoiceCard { background: %1; border-radius: 8px; "
                                       "border: 1px solid %2; }")
                            .arg(cssColor(look.card), Colors::borderColor.name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    QPushButton* currentRow = nullptr;
    QList<QPushButton*> rows;
    for (const Choice& choice : choices) {
        auto* row = new QPushButton(choice.label, card);
        row->setAccessibleName(choice.label);
        row->setCheckable(true);
        row->setChecked(choice.current);
        row->setCursor(Qt::PointingHandCursor);
        row->setFixedHeight(32);
        row->setStyleSheet(
            QStringLiteral(
                "QPushButton { text-align: left; padding-left: 12px; border: none; "
                "border-radius: 6px; font-size: 15px; color: %1; background: transparent; }"
                "QPushButton:checked { background: %2; color: white; }"
                "QPushButton:focus { border: 2px solid %3; }")
                .arg(look.textDark.name(), Colors::primaryColor.name(), Colors::greyColor.name()));
        column->addWidget(row);
        rows.append(row);
        if (choice.current)
            currentRow = row;
        // The choose callback is copied into the lambda because the choices list is gone once show
        // returns. It runs before the popup closes.
        QObject::connect(row, &QPushButton::clicked, card, [card, choose = choice.choose] {
            choose();
            OverlayDialog::closeEnclosing(card);
        });
    }
    // A QPointer is used so that, if the opener is gone when the placement runs, the card falls
    // back to the area's left edge.
    QPointer<QWidget> anchor(opener);
    auto placement = [anchor](const QRect& area, const QSize& size) {
        const int left = anchor ? anchor->mapTo(anchor->window(), QPoint(0, 0)).x() : area.left();
        // For an area whose bottom is 799 and a card 200 high, top = 799 + 1 - 160 - 200 = 440.
        // qMax then keeps a tall card from starting above the area.
        const int top = area.bottom() + 1 - bottomGap - size.height();
        return QRect(QPoint(left, qMax(area.top(), top)), size);
    };
    OverlayDialog* dialog = OverlayDialog::open(opener, card, placement);
    // rows.value(0) yields nullptr for an empty list, so with no choices nothing gets focus.
    if (QPushButton* focus = currentRow ? currentRow : rows.value(0))
        focus->setFocus();
    return dialog;
}

} // namespace zelvo::PlayerChoicePopup
