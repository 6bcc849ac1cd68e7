/*
 * Fails every Apple credential request with a PlatformError; the co_return after the throw makes
 * the function a coroutine.
 */
#include "UnavailableAppleSignIn.h"

#include "platform/PlatformError.h"

namespace zelvo::host {

QCoro::Task<UnavailableAppleSignIn::Credential>
UnavailableAppleSignIn::getAppleIdCredential(QList<Scope>) {
    throw platform::PlatformError(QStringLiteral("No Sign in with Apple on this computer"));
    co_return Credential{};
}

} // namespace zelvo::host
