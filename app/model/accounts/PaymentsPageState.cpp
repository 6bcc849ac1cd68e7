/*
 * Fetches the order history at most once per fetchIntervalMs and caches each answer under the
 * token stored when the fetch began. The stamp is set before the request, so a failed fetch also
 * holds back the next one. For example, after a fetch at 10000 ms, calls up to 11999 return at
 * once, and a call at 12000 fetches again.
 */
#include "PaymentsPageState.h"

#include "network/ApiService.h"
#include "network/TransportError.h"
#include "records/ParseError.h"
#include "settings/Preferences.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>

namespace zelvo {

Q_LOGGING_CATEGORY(logPayments, "zelvo.payments")

PaymentsPageState::PaymentsPageState(QObject* parent)
    : QObject(parent), clock_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

const PaymentsModel* PaymentsPageState::answerFor(const QString& token) const {
    const auto found = cache_.constFind(token);
    return found == cache_.constEnd() ? nullptr : &found.value();
}

QCoro::Task<> PaymentsPageState::getList() {
    const qint64 now = clock_();
    if (lastFetch_ && now - *lastFetch_ < fetchIntervalMs)
        co_return;
    lastFetch_ = now;
    // The token is read before the await, so a sign-in that changes meanwhile files the answer
    // under the old token.
    const QString token = Preferences::instance().getToken();
    QPointer<PaymentsPageState> self(this);
    ApiService api;
    std::optional<PaymentsModel> answer;
    try {
        answer = co_await api.getPayments();
    } catch (const TransportError& error) {
        qCWarning(logPayments).noquote() << "Order history could not be fetched:" << error.detail();
    } catch (const ParseError& error) {
        qCWarning(logPayments) << "Order history answer could not be read:" << error.what();
    }
    if (!self)
        co_return;
    if (!answer) {
        Q_EMIT fetchFailed();
        co_return;
    }
    cache_.insert(token, *answer);
    Q_EMIT fetched();
}

} // namespace zelvo
