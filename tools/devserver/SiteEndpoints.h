#pragma once

#include "Router.h"
#include "ServerState.h"

namespace zelvo::devserver {

// The site host: the payment pages, the provider sign-in relay (check-state poll, social
// sign-up, stand-in provider pages), the terms page and the apps page.
class SiteEndpoints {
public:
    static void install(Router& router, ServerState& state);
    // Completes a provider sign-in for `stateValue`; the next poll with it answers the token.
    // Nothing when the state has completed before or the account is not one the provider may
    // reach (see Accounts::providerSignIn).
    static std::optional<QString> completeProviderSignIn(ServerState& state,
                                                         const QString& stateValue,
                                                         const QString& providerName,
                                                         const QString& username);
};

} // namespace zelvo::devserver
