#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace zelvo::platform {

// The device's own Google sign-in: the user picks a Google account in the service's window
// and the application is handed that account's ID token.
class GoogleSignInPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "google_sign_in";
    using Plugin::Plugin;

    enum class SignInOption { standard, games };
    struct Configuration {
        SignInOption signInOption = SignInOption::standard;
        QStringList scopes;
        QString clientId;
        std::optional<QString> hostedDomain;
        std::optional<QString> serverClientId;
        bool forceCodeForRefreshToken = false;
    };
    struct Account {
        QString id;
        QString email;
    };
    struct Authentication {
        std::optional<QString> idToken;
        std::optional<QString> accessToken;
    };

    // Whether this computer offers the service at all.
    virtual bool isAvailable() const = 0;
    // Applies to every later call.
    virtual void configure(Configuration configuration) = 0;
    // Forgets the account signed in before. Throws PlatformError.
    virtual QCoro::Task<> signOut() = 0;
    // The account the user chose, or none when the user cancelled. Throws PlatformError.
    virtual QCoro::Task<std::optional<Account>> signIn() = 0;
    // Throws PlatformError.
    virtual QCoro::Task<Authentication> authentication(Account account) = 0;
};

} // namespace zelvo::platform
