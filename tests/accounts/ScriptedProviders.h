#pragma once

#include "platform/AppleSignInPlugin.h"
#include "platform/FacebookLoginPlugin.h"
#include "platform/GoogleSignInPlugin.h"

#include <QObject>

namespace zelvo::testing {

// Holds a service's answer while `held`, until `release`: a test sees what happens while the
// provider's own window would be open.
class ReleaseGate : public QObject {
    Q_OBJECT
public:
    bool held = false;
    void release();
    QCoro::Task<> pass();

Q_SIGNALS:
    void released();
};

// The provider services as the device would run them, handing over what the test gives them
// (as a rule, tokens the local server's provider stand-in issued).
class ScriptedGoogleSignIn : public platform::GoogleSignInPlugin {
    Q_OBJECT
public:
    using GoogleSignInPlugin::GoogleSignInPlugin;
    bool isAvailable() const override { return true; }
    void configure(Configuration configuration) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<std::optional<Account>> signIn() override;
    QCoro::Task<Authentication> authentication(Account account) override;

    // The chosen account's ID token; none: the user cancels the sign-in.
    std::optional<QString> idToken;
    QStringList calls;
    Configuration configuration;
    ReleaseGate gate;
};

class ScriptedFacebookLogin : public platform::FacebookLoginPlugin {
    Q_OBJECT
public:
    using FacebookLoginPlugin::FacebookLoginPlugin;
    bool isAvailable() const override { return true; }
    QCoro::Task<Result> logIn(QStringList permissions) override;

    Result result;
    QList<QStringList> permissionsAsked;
    ReleaseGate gate;
};

class ScriptedAppleSignIn : public platform::AppleSignInPlugin {
    Q_OBJECT
public:
    using AppleSignInPlugin::AppleSignInPlugin;
    bool isAvailable() const override { return true; }
    QCoro::Task<Credential> getAppleIdCredential(QList<Scope> scopes) override;

    // None: the user cancels (a failure, as Apple's service reports it).
    std::optional<Credential> credential;
    QList<QList<Scope>> scopesAsked;
    ReleaseGate gate;
};

} // namespace zelvo::testing
