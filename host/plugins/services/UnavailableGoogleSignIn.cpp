/*
 * Stands in for Google sign-in: configuration is ignored, sign-out does nothing, sign-in yields no
 * account, and authentication returns an empty value.
 */
#include "UnavailableGoogleSignIn.h"

namespace zelvo::host {

void UnavailableGoogleSignIn::configure(Configuration) {}

QCoro::Task<> UnavailableGoogleSignIn::signOut() {
    co_return;
}

QCoro::Task<std::optional<UnavailableGoogleSignIn::Account>> UnavailableGoogleSignIn::signIn() {
    co_return std::nullopt;
}

QCoro::Task<UnavailableGoogleSignIn::Authentication>
UnavailableGoogleSignIn::authentication(Account) {
    co_return Authentication{};
}

} // namespace zelvo::host
