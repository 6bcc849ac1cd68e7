#pragma once

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;
class QLabel;

namespace zelvo {

class PaymentsPageState;

// The signed-in user's order history as a page of the phone layout: the header of the four
// columns (number, date, payment system, amount) over one row per order. Each opening asks the
// server once. Signed out it asks to sign in; an empty history says so; a failed request says
// so with a retry button.
class PaymentsPage : public QWidget {
    Q_OBJECT
public:
    enum class Shows { loading, orders, signedOut, empty, failed };

    explicit PaymentsPage(QWidget* parent = nullptr);

    Shows shows() const { return shows_; }
    int orderCount() const;
    QWidget* orderRow(int index) const;
    // Asks the server again, as the retry button does.
    void retry();

Q_SIGNALS:
    // What the page shows changed.
    void showsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFailed();
    QWidget* centred(QLabel* label);
    void request();
    void build();
    void show(Shows what);

    PaymentsPageState* state_ = nullptr;
    bool failed_ = false;
    Shows shows_ = Shows::loading;
    QStackedWidget* body_;
    QWidget* rows_ = nullptr;
    QVBoxLayout* rowColumn_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* messageBox_ = nullptr;
    QWidget* failedBox_ = nullptr;
    QWidget* loadingBox_ = nullptr;
    QWidget* ordersBox_ = nullptr;
};

} // namespace zelvo
