#pragma once

#include "records/PaymentsOrder.h"

#include <QWidget>
#include <optional>

namespace zelvo {

// One order of the order history: payment system, order number, date and amount in four
// columns of equal width. A click opens the dialog with the order's titles.
class PaymentsItemDesktop : public QWidget {
    Q_OBJECT
public:
    explicit PaymentsItemDesktop(std::optional<PaymentsOrder> order, QWidget* parent = nullptr);

    // The texts of the four columns for the order.
    static QStringList columnTexts(const std::optional<PaymentsOrder>& order);
    // The order number as decimal text, empty when absent.
    static QString orderNumber(const std::optional<PaymentsOrder>& order);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<PaymentsOrder> order_;
};

// Four centred labels of equal width in a row; `bold` for the header.
QWidget* paymentsColumns(const QStringList& texts, bool bold, QWidget* parent);

} // namespace zelvo
