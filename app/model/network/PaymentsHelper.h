#pragma once

#include "base/Throttling.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

namespace zelvo {

class ApiService;

// Watches titles whose web payment page was opened: when the window becomes active again it
// re-reads each pending title's purchase state, stores it, and forgets the title once it is
// bought or once 5 minutes have passed since a payment page was last opened. Nothing is kept
// across runs.
class PaymentsHelper : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 timeout = 300000;
    static constexpr std::chrono::milliseconds resumeInterval{3000};

    static PaymentsHelper& instance();

    // Opens the title's payment page in the system browser and remembers the title as pending.
    // When no browser takes the page, a notice names the page's address (without the session)
    // and the title is not remembered: no payment can follow.
    QCoro::Task<> openPayments(Items item);
    // Opens the site's purchase page of several titles (the compact shop's selection; an empty
    // list opens it too). Their purchase state comes with the next catalogue synchronisation,
    // which the first resume after the page opened starts. A browser that does not open the page
    // gives the notice of `openPayments`.
    QCoro::Task<> openPurchaseOf(QList<qint64> ids);
    // The address of that page; every value is percent-encoded.
    static QUrl purchasePage(const QString& token, const QList<qint64>& ids);
    // Re-checks the pending titles, at most once in 3 seconds; nothing while none is pending.
    // After a purchase page of several titles opened, the first call also synchronises.
    void resume();

    // The time source, in milliseconds since the epoch, of the expiry and of the throttle of
    // re-checks; tests move it forward.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) {
        clock_ = std::move(clock);
        throttle_.setClock(clock_);
    }

    QList<Items> pending() const;
    qint64 openedAt() const { return openedAt_; }

private:
    friend class AppContext;
    PaymentsHelper();

    struct PendingTitle {
        quint64 ticket;
        Items item;
    };

    void recheck();
    QCoro::Task<bool> openInBrowser(QUrl page, QString shown);
    QCoro::Task<> recheckTitle(PendingTitle title);
    void forget(quint64 ticket);

    ApiService* api_;
    Throttling throttle_{resumeInterval};
    QList<PendingTitle> pending_;
    Clock clock_;
    qint64 openedAt_ = 0;
    bool synchroniseOnResume_ = false;
    quint64 nextTicket_ = 0;
};

} // namespace zelvo
