/*
 * Keeps, for each login, the times at which it spent budget, and prunes times older than the
 * window whenever that login is looked up. isSpent, take and count all go through spentBy. Once
 * more than 10000 logins are held, every lookup also sweeps out logins with nothing left in the
 * window.
 */
#include "LoginBudget.h"

namespace zelvo::devserver {
namespace {

// Beyond this many logins the ones with nothing spent in the window are forgotten.
constexpr qsizetype sweepAboveLogins = 10000;

void dropBefore(QList<ServerClock::TimePoint>& times, ServerClock::TimePoint oldest) {
    while (!times.isEmpty() && times.first() < oldest)
        times.removeFirst();
}

} // namespace

QList<ServerClock::TimePoint>& LoginBudget::spentBy(const QString& login) {
    const ServerClock::TimePoint oldest = clock_.now() - window_;
    if (spent_.size() > sweepAboveLogins)
        forgetStale(oldest);
    QList<ServerClock::TimePoint>& spent = spent_[login];
    dropBefore(spent, oldest);
    return spent;
}

void LoginBudget::forgetStale(ServerClock::TimePoint oldest) {
    for (auto entry = spent_.begin(); entry != spent_.end();) {
        dropBefore(*entry, oldest);
        if (entry->isEmpty())
            entry = spent_.erase(entry);
        else
            ++entry;
    }
}

bool LoginBudget::isSpent(const QString& login) {
    // contains() comes first so that asking about an unknown login does not create an entry
    // through spentBy's operator[].
    return spent_.contains(login) && spentBy(login).size() >= perWindow_;
}

bool LoginBudget::take(const QString& login) {
    if (isSpent(login))
        return false;
    count(login);
    return true;
}

void LoginBudget::count(const QString& login) {
    spentBy(login).append(clock_.now());
}

} // namespace zelvo::devserver
