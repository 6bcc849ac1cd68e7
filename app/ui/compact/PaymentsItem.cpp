/*
 * Draws one order row of the payment history and opens that order's dialog on a tap or a key.
 * columnTexts turns an optional order into the four column strings; the row shows them through
 * columnsRow and joins them for its accessible name. PaymentsPage reuses columnsRow with bold text
 * for its header.
 */
#include "PaymentsItem.h"

#include "catalogue/StringExtensions.h"
#include "kit/Look.h"
#include "kit/PaymentsOrderDialog.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace zelvo {

QWidget* PaymentsItem::columnsRow(const QStringList& texts, bool bold, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    for (const QString& text : texts) {
        auto* label = new QLabel(text, row);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // An Ignored width with stretch 1 gives every column an equal share whatever its text
        // length. The labels let mouse events through so the row receives the tap.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: %1; color: %2;")
                                 .arg(bold ? QStringLiteral("700") : QStringLiteral("400"),
                                      cssColor(Look::current().textDark)));
        layout->addWidget(label, 1);
    }
    return row;
}

PaymentsItem::PaymentsItem(std::optional<PaymentsOrder> order, QWidget* parent)
    : QWidget(parent), order_(std::move(order)) {
    setObjectName(QStringLiteral("compactPaymentsItem"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(columnTexts(order_).join(QStringLiteral(", ")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->addWidget(columnsRow(columnTexts(order_), false, this));
}

QStringList PaymentsItem::columnTexts(const std::optional<PaymentsOrder>& order) {
    // An absent order, or one without paysys, leaves this column empty and never calls getPaySys.
    const QString paysys =
        order && order->paysys ? StringExtensions::getPaySys(order->paysys) : QString();
    const QString entered = order ? order->entered.value_or(QString()) : QString();
    const QString amount = order ? order->transactionAmount.value_or(QString()) : QString();
    // The amount always gets a space and the translated sum suffix, so an empty amount still shows
    // the suffix.
    return {PaymentsOrderDialog::orderNumber(order), entered, paysys,
            amount + u' ' + qtTrId("btsheet.sum")};
}

void PaymentsItem::openOrder() {
    showPaymentsOrderDialog(this, order_, {qtTrId("payments.id"), false, 40});
}

void PaymentsItem::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        openOrder();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PaymentsItem::mouseReleaseEvent(QMouseEvent* event) {
    // Opens only when the left button is released inside the row, so dragging off the row cancels
    // the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        openOrder();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PaymentsItem::paintEvent(QPaintEvent*) {
    // Paints nothing but a focus ring; the 1-pixel inset keeps the 2-pixel pen inside the widget.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Colors::primaryColor, 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

} // namespace zelvo
