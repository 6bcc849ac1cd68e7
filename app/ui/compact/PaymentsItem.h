#pragma once

#include "records/PaymentsOrder.h"

#include <QWidget>
#include <optional>

namespace zelvo {

// One order of the phone order history: its number, date, payment system and amount in four
// equal columns. A tap, or Return, Enter or Space, opens the dialog of the titles bought in it.
class PaymentsItem : public QWidget {
    Q_OBJECT
public:
    explicit PaymentsItem(std::optional<PaymentsOrder> order, QWidget* parent = nullptr);

    // The four texts, in the order of the header.
    static QStringList columnTexts(const std::optional<PaymentsOrder>& order);
    // A row of four equal columns with centred texts.
    static QWidget* columnsRow(const QStringList& texts, bool bold, QWidget* parent);
    void openOrder();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<PaymentsOrder> order_;
};

} // namespace zelvo
