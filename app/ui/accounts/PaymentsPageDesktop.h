#pragma once

#include <QPointer>
#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace zelvo {

class NavigationStack;

class PaymentsPageState;
struct PaymentsModel;

// The order history page: the signed-in user's orders in a table of payment system, order
// number, date and amount. The history is fetched when the page is built for a token that has
// no answer yet, and kept per token in the page state that outlives redraws. The page itself
// stays across redraws, a change of language and a change of look: its card is laid out again.
class PaymentsPageDesktop : public QWidget {
    Q_OBJECT
public:
    // The mini player's page opens on `windowStack`, the application window's navigation stack.
    PaymentsPageDesktop(PaymentsPageState* state, NavigationStack& windowStack,
                        QWidget* parent = nullptr);

    // What the card shows now.
    enum class Shown { signedOut, noOrders, table };
    Shown shown() const { return shown_; }
    // The order rows of the table (none while there is no answer).
    int orderRows() const { return orderRows_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    QWidget* buildTable(const PaymentsModel* answer);

    QPointer<PaymentsPageState> state_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    Shown shown_ = Shown::table;
    int orderRows_ = 0;
};

} // namespace zelvo
