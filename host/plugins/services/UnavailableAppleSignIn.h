#pragma once

#include "platform/AppleSignInPlugin.h"

namespace zelvo::host {

// This computer has no Sign in with Apple: every request fails at once.
class UnavailableAppleSignIn : public platform::AppleSignInPlugin {
    Q_OBJECT
public:
    using AppleSignInPlugin::AppleSignInPlugin;

    bool isAvailable() const override { return false; }
    QCoro::Task<Credential> getAppleIdCredential(QList<Scope> scopes) override;
};

} // namespace zelvo::host
