#pragma once

#include "records/PaymentsOrder.h"

#include <QFrame>
#include <optional>

namespace zelvo {

// The titles bought in one order: the order number over one row per title (number, title,
// price).
class PaymentsOrderDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int dialogWidth = 400;

    PaymentsOrderDialog(const std::optional<PaymentsOrder>& order, QWidget* context);
};

// Opens the dialog of the order over the window of the context.
PaymentsOrderDialog* showPaymentsOrderDialog(QWidget* context,
                                             const std::optional<PaymentsOrder>& order);

} // namespace zelvo
