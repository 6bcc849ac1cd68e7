#pragma once

#include "platform/GoogleSignInPlugin.h"

namespace zelvo::host {

// This computer has no Google sign-in service of its own: every sign-in ends at once without
// an account.
class UnavailableGoogleSignIn : public platform::GoogleSignInPlugin {
    Q_OBJECT
public:
    using GoogleSignInPlugin::GoogleSignInPlugin;

    bool isAvailable() const override { return false; }
    void configure(Configuration configuration) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<std::optional<Account>> signIn() override;
    QCoro::Task<Authentication> authentication(Account account) override;
};

} // namespace zelvo::host
