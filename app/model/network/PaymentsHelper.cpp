#include "PaymentsHelper.h"

#include "ApiService.h"
#include "NetworkLogging.h"
#include "base/AppContext.h"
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
    pending_.append({nextTicket_++, item});
    openedAt_ = clock_();
    const QString token = Preferences::instance().getToken();
    const QUrl page(BuildSettings::siteHost() + QStringLiteral("/newapi/site/payment?sessionID=") +
                    QString::fromUtf8(QUrl::toPercentEncoding(token)) + QStringLiteral("&id=") +
                    QString::number(item.id.value_or(0)));
    auto* browser = findPlugin<platform::BrowserPlugin>();
    if (!browser) {
        qCWarning(logNetwork) << "No browser to open the payment page in";
        co_return;
    }
    try {
        co_await browser->openUrl(page);
    } catch (const std::exception& error) {
        qCWarning(logNetwork) << "Payment page not opened:" << error.what();
    }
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
