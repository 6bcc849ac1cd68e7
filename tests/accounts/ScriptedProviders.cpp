/*
 * Implements the scripted Google, Facebook and Apple sign-in services used by the account tests.
 * Each one records what it was asked, waits at its ReleaseGate, and then answers with the value
 * the test set. An empty idToken or credential counts as a cancelled sign-in: Google returns no
 * account, and Apple throws a PlatformError.
 */
#include "ScriptedProviders.h"

#include "platform/PlatformError.h"

#include <QCoroSignal>

namespace zelvo::testing {

void ReleaseGate::release() {
    // held is cleared before the signal, so a pass() that starts during or after the emission goes
    // straight through.
    held = false;
    Q_EMIT released();
}

QCoro::Task<> ReleaseGate::pass() {
    // Suspends only while held. A gate that was never held lets the service answer at once, so
    // tests that ignore the gate see immediate replies.
    if (held)
        co_await qCoro(this, &ReleaseGate::released);
}

void ScriptedGoogleSignIn::configure(Configuration given) {
    calls << "configure";
    configuration = given;
}

QCoro::Task<> ScriptedGoogleSignIn::signOut() {
    calls << "signOut";
    co_return;
}

QCoro::Task<std::optional<ScriptedGoogleSignIn::Account>> ScriptedGoogleSignIn::signIn() {
    calls << "signIn";
    co_await gate.pass();
    if (!idToken)
        co_return std::nullopt;
    co_return Account{QStringLiteral("google-account-1"), QStringLiteral("person@gmail.test")};
}

QCoro::Task<ScriptedGoogleSignIn::Authentication> ScriptedGoogleSignIn::authentication(Account) {
    calls << "authentication";
    // Hands over idToken as it stands. When it is empty, signIn has already returned no account,
    // so this is only reached with a token.
    co_return Authentication{idToken, QStringLiteral("google-access-token")};
}

QCoro::Task<ScriptedFacebookLogin::Result> ScriptedFacebookLogin::logIn(QStringList permissions) {
    permissionsAsked << permissions;
    co_await gate.pass();
    co_return result;
}

QCoro::Task<ScriptedAppleSignIn::Credential>
ScriptedAppleSignIn::getAppleIdCredential(QList<Scope> scopes) {
    scopesAsked << scopes;
    co_await gate.pass();
    if (!credential)
        throw platform::PlatformError(QStringLiteral("The user cancelled"));
    co_return *credential;
}

} // namespace zelvo::testing
