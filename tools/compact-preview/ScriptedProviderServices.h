#pragma once

#include "platform/AppleSignInPlugin.h"
#include "platform/FacebookLoginPlugin.h"
#include "platform/GoogleSignInPlugin.h"

#include <QString>

namespace zelvo::platform {
class PluginRegistry;
}

namespace zelvo::preview {

// Provider services for the development program: each sign-in is given at once to the login,
// with a token that the local server's provider stand-in issues (through its test-mode path), so
// the provider row reaches the real social sign-up. The server must run in test mode.
class ScriptedGoogleSignIn : public platform::GoogleSignInPlugin {
    Q_OBJECT
public:
    explicit ScriptedGoogleSignIn(QString login) : login_(std::move(login)) {}
    bool isAvailable() const override { return true; }
    void configure(Configuration) override {}
    QCoro::Task<> signOut() override;
    QCoro::Task<std::optional<Account>> signIn() override;
    QCoro::Task<Authentication> authentication(Account account) override;

private:
    QString login_;
};

class ScriptedFacebookLogin : public platform::FacebookLoginPlugin {
    Q_OBJECT
public:
    explicit ScriptedFacebookLogin(QString login) : login_(std::move(login)) {}
    bool isAvailable() const override { return true; }
    QCoro::Task<Result> logIn(QStringList permissions) override;

private:
    QString login_;
};

class ScriptedAppleSignIn : public platform::AppleSignInPlugin {
    Q_OBJECT
public:
    explicit ScriptedAppleSignIn(QString login) : login_(std::move(login)) {}
    bool isAvailable() const override { return true; }
    QCoro::Task<Credential> getAppleIdCredential(QList<Scope> scopes) override;

private:
    QString login_;
};

// Puts the three in place of the host's stand-ins.
void registerScriptedProviders(platform::PluginRegistry& registry, const QString& login);

} // namespace zelvo::preview
