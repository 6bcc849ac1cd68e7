/*
 * Turns an opened web payment page into later purchase checks. openPayments records the title as a
 * ticketed pending record and stamps the opening time. openPurchaseOf only sets a flag. resume
 * then starts one catalogue synchronisation for that flag and, throttled, runs recheck, which
 * starts one recheckTitle per pending record. Each recheckTitle stores the API's answer and
 * removes its record by ticket once the title is bought or expired. One clock serves both the
 * expiry and the throttle.
 */
#include "PaymentsHelper.h"

#include "ApiService.h"
#include "NetworkBloc.h"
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
#include <QUrlQuery>

namespace zelvo {

// The clock defaults to wall time; setClock replaces it for the expiry and the throttle alike.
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
    // A title without an id is sent as id 0.
    const QString id = QString::number(item.id.value_or(0));
    const QUrl page(BuildSettings::siteHost() + QStringLiteral("/newapi/site/payment?sessionID=") +
                    QString::fromUtf8(QUrl::toPercentEncoding(token)) + QStringLiteral("&id=") +
                    id);
    // Named without the session, which is the user's sign-in and never shown.
    const QString shown =
        BuildSettings::siteHost() + QStringLiteral("/newapi/site/payment?id=") + id;
    // A page that opened counts as a payment under way; a refusal leaves pending_ untouched.
    const bool opened = co_await openInBrowser(page, shown);
    if (!self || !opened)
        co_return; // nothing was opened, so there is no payment to wait for
    // Tickets only grow, so the same title opened twice gives two records, each removed on its own
    // by forget.
    pending_.append({nextTicket_++, item});
    // One stamp for all records: opening any page restarts the expiry of every pending title.
    openedAt_ = clock_();
}

QUrl PaymentsHelper::purchasePage(const QString& token, const QList<qint64>& ids) {
    QStringList idTexts;
    for (qint64 id : ids)
        idTexts << QString::number(id);
    // The commas between the ids stay as they are: they separate values.
    const auto encoded = [](const QString& value, const QByteArray& kept = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value, kept));
    };
    // For token "t" and ids 3 and 17 the query reads sessionID=t&ids=3,17&format=html; an empty id
    // list gives ids= with nothing after it.
    return QUrl(BuildSettings::siteHost() + QStringLiteral("/newapi/order/buymedias?sessionID=") +
                    encoded(token) + QStringLiteral("&ids=") +
                    encoded(idTexts.join(QLatin1Char(',')), ",") + QStringLiteral("&format=html"),
                QUrl::StrictMode);
}

QCoro::Task<> PaymentsHelper::openPurchaseOf(QList<qint64> ids) {
    QPointer<PaymentsHelper> self(this);
    const QUrl page = purchasePage(Preferences::instance().getToken(), ids);
    QUrl shown = page;
    // The shown address is the same page with the sessionID item taken out of its query.
    QUrlQuery query(shown);
    query.removeAllQueryItems(QStringLiteral("sessionID"));
    shown.setQuery(query);
    const bool opened = co_await openInBrowser(page, shown.toString());
    if (self && opened)
        synchroniseOnResume_ = true;
}

QCoro::Task<bool> PaymentsHelper::openInBrowser(QUrl page, QString shown) {
    QPointer<PaymentsHelper> self(this);
    bool opened = false;
    if (auto* browser = findPlugin<platform::BrowserPlugin>()) {
        try {
            // A browser that throws counts as not opened, so the caller records nothing.
            opened = co_await browser->openUrl(page);
        } catch (const std::exception& error) {
            qCWarning(logNetwork) << "The browser failed:" << error.what();
        }
    } else {
        qCWarning(logNetwork) << "No browser to open the payment page in";
    }
    // The notice is skipped once the helper is gone, but the result is still returned.
    if (self && !opened) {
        qCWarning(logNetwork).noquote() << "Payment page not opened:" << shown;
        showNotice(qtTrId("toast.browser_not_opened") + QLatin1Char(' ') + shown);
    }
    co_return opened;
}

void PaymentsHelper::resume() {
    if (synchroniseOnResume_) {
        // Cleared before the run starts, so one opened purchase page gives one synchronisation.
        synchroniseOnResume_ = false;
        NetworkBloc::instance().getAll();
    }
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
        // Example: opened at 1000 and re-checked at 301001 gives 300001, above the 300000 timeout,
        // so the record goes even when unbought; the answer is stored either way.
        const bool expired = clock_() - openedAt_ > timeout;
        if (item.purchased == 1 || expired)
            forget(title.ticket);
    }
}

void PaymentsHelper::forget(quint64 ticket) {
    pending_.removeIf([ticket](const PendingTitle& title) { return title.ticket == ticket; });
}

} // namespace zelvo
