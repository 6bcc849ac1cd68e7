#include "PaymentsHelper.h"

#include "ApiService.h"
#include "NetworkLogging.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "library/DbSingleton.h"
#include "platform/BrowserPlugin.h"
#include "settings/BuildSettings.h"
#include "settings/Preferences.h"

#include <QDateTime>
#include <QPointer>
#include <QUrl>

namespace zelvo {

PaymentsHelper::PaymentsHelper()
    : api_(new ApiService(this)), clock_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

PaymentsHelper& PaymentsHelper::instance() {
    return AppContext::current().service<PaymentsHelper>();
}

QList<Items> PaymentsHelper::pending() const {
    QList<Items> items;
    for (const PendingTitle& title : pending_)
        items << title.item;
    return items;
}

QCoro::Task<> PaymentsHelper::openPayments(Items item) {
    QPointer<PaymentsHelper> self(this);
    const QString token = Preferences::instance().getToken();
    const QString id = QString::number(item.id.value_or(0));
    const QUrl page(BuildSettings::siteHost() + QStringLiteral("/newapi/site/payment?sessionID=") +
                    QString::fromUtf8(QUrl::toPercentEncoding(token)) + QStringLiteral("&id=") +
                    id);
    bool opened = false;
    if (auto* browser = findPlugin<platform::BrowserPlugin>()) {
        try {
            opened = co_await browser->openUrl(page);
        } catch (const std::exception& error) {
            qCWarning(logNetwork) << "The browser failed:" << error.what();
        }
    } else {
        qCWarning(logNetwork) << "No browser to open the payment page in";
    }
    if (!self)
        co_return;
    if (!opened) {
        // Named without the session, which is the user's sign-in and never shown.
        const QString shown =
            BuildSettings::siteHost() + QStringLiteral("/newapi/site/payment?id=") + id;
        qCWarning(logNetwork).noquote() << "Payment page not opened:" << shown;
        showNotice(qtTrId("toast.browser_not_opened") + QLatin1Char(' ') + shown);
        // Nothing was opened, so there is no payment to wait for.
        co_return;
    }
    pending_.append({nextTicket_++, item});
    openedAt_ = clock_();
}

void PaymentsHelper::resume() {
    if (pending_.isEmpty())
        return;
    throttle_.throttle([this] { recheck(); });
}

void PaymentsHelper::recheck() {
    // A re-check that ends at once removes its record: walk a copy of the list.
    const QList<PendingTitle> titles = pending_;
    for (const PendingTitle& title : titles) {
        startDetached(recheckTitle(title),
                      {logNetwork(), QStringLiteral("Re-checking a pending payment")});
    }
}

QCoro::Task<> PaymentsHelper::recheckTitle(PendingTitle title) {
    QPointer<PaymentsHelper> self(this);
    const BaseModel answer = co_await api_->getOneBook(title.item.id.value_or(0));
    if (!self || !answer.items)
        co_return;
    for (const Items& item : *answer.items) {
        startDetached(DbSingleton::instance().insertItem(item),
                      {logNetwork(), QStringLiteral("Storing a re-checked purchase state")});
        const bool expired = clock_() - openedAt_ > timeout;
        if (item.purchased == 1 || expired)
            forget(title.ticket);
    }
}

void PaymentsHelper::forget(quint64 ticket) {
    pending_.removeIf([ticket](const PendingTitle& title) { return title.ticket == ticket; });
}

} // namespace zelvo
