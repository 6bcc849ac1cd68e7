#pragma once

#include "records/PaymentsModel.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace zelvo {

// What the order history page keeps while it is shown: the answer fetched for each sign-in
// token, and when the last fetch started, so that redraws in quick succession ask the server
// only once.
class PaymentsPageState : public QObject {
    Q_OBJECT
public:
    // A fetch starts only this long after the previous one started.
    static constexpr qint64 fetchIntervalMs = 2000;

    explicit PaymentsPageState(QObject* parent = nullptr);

    // The time source, in milliseconds since the epoch; tests move it forward.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The answer fetched with the token, or none yet.
    const PaymentsModel* answerFor(const QString& token) const;
    qint64 lastFetch() const { return lastFetch_.value_or(0); }

    // Fetches the order history of the stored token into the cache, unless a fetch started
    // less than the interval ago. A failed fetch leaves no answer and is logged.
    QCoro::Task<> getList();

Q_SIGNALS:
    // An answer was stored.
    void fetched();
    // A fetch failed.
    void fetchFailed();

private:
    QHash<QString, PaymentsModel> cache_;
    Clock clock_;
    std::optional<qint64> lastFetch_;
};

} // namespace zelvo
