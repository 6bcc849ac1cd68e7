#pragma once

#include "ServerClock.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace zelvo::devserver {

// Provider sign-ins completed on a receiving address, waiting for the application's poll with
// their state value. A state completes once and is handed out once; a state is remembered for
// ten minutes, and a sign-in not handed out by then is dropped.
class ProviderSignIns {
public:
    struct SignIn {
        QString token;
        QString username;
    };

    explicit ProviderSignIns(const ServerClock& clock) : clock_(clock) {}

    // Whether the state may still complete: it has not completed before.
    bool isOpen(const QString& state) const;
    // Completes an open state.
    void complete(const QString& state, const SignIn& signIn);
    // The state's sign-in the first time it is asked for once completed.
    std::optional<SignIn> handOut(const QString& state);
    // Forgets the expired states; gives the tokens of sign-ins nobody was handed.
    QStringList dropExpired();

private:
    struct Entry {
        SignIn signIn;
        ServerClock::TimePoint expires;
        bool handedOut = false;
    };

    const ServerClock& clock_;
    QHash<QString, Entry> entries_;
};

} // namespace zelvo::devserver
