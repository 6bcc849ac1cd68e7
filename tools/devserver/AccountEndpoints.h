#pragma once

#include "Router.h"
#include "ServerState.h"

namespace zelvo::devserver {

// The API host's account paths: sign-in, registration and its confirmation, password reset,
// login change, account deletion and sign-out.
class AccountEndpoints {
public:
    static void install(Router& router, ServerState& state);
};

} // namespace zelvo::devserver
