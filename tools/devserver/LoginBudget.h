#pragma once

#include "ServerClock.h"

#include <QHash>
#include <QList>
#include <QString>
#include <chrono>

namespace zelvo::devserver {

// How many times something may happen for one login within a window (codes sent, wrong codes
// tried, wrong passwords tried). Without it a client could guess a password without end, or
// ask for a fresh code after every few wrong guesses and so try the whole code space.
class LoginBudget {
public:
    LoginBudget(const ServerClock& clock, int perWindow,
                std::chrono::seconds window = std::chrono::hours(1))
        : clock_(clock), perWindow_(perWindow), window_(window) {}

    bool isSpent(const QString& login);
    // Counts one for the login; false (and nothing counted) when its budget is spent.
    bool take(const QString& login);
    // Counts one even past the budget.
    void count(const QString& login);

private:
    QList<ServerClock::TimePoint>& spentBy(const QString& login);
    void forgetStale(ServerClock::TimePoint oldest);

    const ServerClock& clock_;
    int perWindow_;
    std::chrono::seconds window_;
    QHash<QString, QList<ServerClock::TimePoint>> spent_;
};

} // namespace zelvo::devserver
