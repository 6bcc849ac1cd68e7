/*
 * Draws one payment order as a row of four centred columns: pay system, order number, the entered
 * value, and the amount with the sum label. It opens the order dialog for that order on a left
 * click, or on Enter, Return or Space when the item has focus. A missing order gives empty texts,
 * and the order number comes from the dialog's own formatter.
 */
#include "PaymentsItemDesktop.h"

#include "catalogue/StringExtensions.h"
#include "kit/Look.h"
#include "kit/PaymentsOrderDialog.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace zelvo {

QWidget* paymentsColumns(const QStringList& texts, bool bold, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QString& text : texts) {
        auto* label = new QLabel(text, row);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // Clicks pass through the labels to the item, so its mouseReleaseEvent receives them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Coloured here: below a styled card a text is polished with the application's day
        // palette, whatever the look.
        label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: %1; color: %2;")
                                 .arg(bold ? QStringLiteral("700") : QStringLiteral("400"),
                                      cssColor(Look::current().textDark)));
        // A stretch of 1 on each label gives every column an equal share of the width.
        layout->addWidget(label, 1);
    }
    return row;
}

PaymentsItemDesktop::PaymentsItemDesktop(std::optional<PaymentsOrder> order, QWidget* parent)
    : QWidget(parent), order_(std::move(order)) {
    setObjectName(QStringLiteral("paymentsItem"));
    setCursor(Qt::PointingHandCursor);
    // Reachable by keyboard like a button: Tab onto it, Enter, Return or Space opens it.
    setFocusPolicy(Qt::StrongFocus);
    // The accessible name joins the four column texts with commas.
    setAccessibleName(columnTexts(order_).join(QStringLiteral(", ")));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#paymentsItem:focus { border: 2px solid %1; border-radius: 6px; }")
            .arg(Colors::primaryColor.name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(paymentsColumns(columnTexts(order_), false, this));
}

QString PaymentsItemDesktop::orderNumber(const std::optional<PaymentsOrder>& order) {
    return PaymentsOrderDialog::orderNumber(order);
}

QStringList PaymentsItemDesktop::columnTexts(const std::optional<PaymentsOrder>& order) {
    // getPaySys is called only when both the order and its paysys are present; otherwise the
    // column is empty.
    const QString paysys =
        order && order->paysys ? StringExtensions::getPaySys(order->paysys) : QString();
    const QString entered = order ? order->entered.value_or(QString()) : QString();
    const QString amount = order ? order->transactionAmount.value_or(QString()) : QString();
    // The amount column always carries the sum label, so a missing amount still shows a space
    // followed by that label.
    return {paysys, orderNumber(order), entered, amount + u' ' + qtTrId("btsheet.sum")};
}

void PaymentsItemDesktop::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        showPaymentsOrderDialog(this, order_);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PaymentsItemDesktop::mouseReleaseEvent(QMouseEvent* event) {
    // Opens only if the release falls inside the item, so moving off it before letting go opens
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showPaymentsOrderDialog(this, order_);
    QWidget::mouseReleaseEvent(event);
}

} // namespace zelvo
