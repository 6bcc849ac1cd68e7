#pragma once

#include "records/PaymentsOrder.h"

#include <QFrame>
#include <optional>

namespace zelvo {

// How an order dialog lays out its titles.
struct PaymentsOrderShape {
    // The text before the order number.
    QString headingLabel = QStringLiteral("ID");
    // A line between the titles; without, one row of `rowHeight` per title.
    bool dividers = true;
    int rowHeight = 0;
};

// The titles bought in one order: the order number over one row per title (number, title,
// price). Titles that do not fit in the window scroll under the order number.
class PaymentsOrderDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 400;
    // Room the dialog leaves above and below itself in the window.
    static constexpr int windowMargin = 20;

    using Shape = PaymentsOrderShape;

    PaymentsOrderDialog(const std::optional<PaymentsOrder>& order, QWidget* context,
                        Shape shape = {});

    // The order number as decimal text; empty when the order has none.
    static QString orderNumber(const std::optional<PaymentsOrder>& order);
    // The height the rows of the titles take, scrolled or not.
    int rowsHeight() const;

private:
    QWidget* rows_ = nullptr;
};

// Opens the dialog of the order over the window of the context, centred, no wider than the
// window.
PaymentsOrderDialog* showPaymentsOrderDialog(QWidget* context,
                                             const std::optional<PaymentsOrder>& order,
                                             PaymentsOrderDialog::Shape shape = {});

} // namespace zelvo
