#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo::platform {

// The device's own Sign in with Apple: the user confirms with the Apple ID, and the application
// is handed a credential with an identity token and, when the user shares it, an e-mail address.
class AppleSignInPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "sign_in_with_apple";
    using Plugin::Plugin;

    enum class Scope { email, fullName };
    struct Credential {
        // Given only when the user shares it (as a rule at the first sign-in).
        std::optional<QString> email;
        std::optional<QString> identityToken;
    };

    // Whether this computer offers the service at all.
    virtual bool isAvailable() const = 0;
    // Throws PlatformError when the user cancels or the request fails.
    virtual QCoro::Task<Credential> getAppleIdCredential(QList<Scope> scopes) = 0;
};

} // namespace zelvo::platform
