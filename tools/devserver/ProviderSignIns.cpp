/*
 * Holds finished provider sign-ins keyed by their state text, each expiring ten minutes after it
 * is completed. complete records a sign-in only when its state is unused or expired. handOut gives
 * each sign-in out at most once before it expires. dropExpired removes expired entries and returns
 * the tokens of those never handed out.
 */
#include "ProviderSignIns.h"

#include <chrono>

namespace zelvo::devserver {
namespace {

// The application polls for about a minute; the rest is room for a slow browser.
constexpr std::chrono::minutes stateLifetime{10};

} // namespace

bool ProviderSignIns::isOpen(const QString& state) const {
    const auto found = entries_.constFind(state);
    return found == entries_.cend() || found->expires <= clock_.now();
}

void ProviderSignIns::complete(const QString& state, const SignIn& signIn) {
    if (isOpen(state))
        entries_.insert(state, {signIn, clock_.now() + stateLifetime});
}

std::optional<ProviderSignIns::SignIn> ProviderSignIns::handOut(const QString& state) {
    const auto found = entries_.find(state);
    // A handed-out entry stays until dropExpired removes it, so a repeated handOut for the same
    // state gets nothing.
    if (found == entries_.end() || found->handedOut || found->expires <= clock_.now())
        return std::nullopt;
    found->handedOut = true;
    return found->signIn;
}

QStringList ProviderSignIns::dropExpired() {
    const ServerClock::TimePoint now = clock_.now();
    QStringList unclaimed;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (entry->expires > now) {
            ++entry;
            continue;
        }
        if (!entry->handedOut)
            unclaimed.append(entry->signIn.token);
        entry = entries_.erase(entry);
    }
    return unclaimed;
}

} // namespace zelvo::devserver
