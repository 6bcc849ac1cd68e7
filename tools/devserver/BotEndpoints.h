#pragma once

#include "Router.h"
#include "ServerState.h"

namespace zelvo::devserver {

// The chat bot's "sendMessage": every report is recorded for the tests, and answered as the
// bot service answers (200 with "ok" true, 401 for a wrong bot token, 400 without text).
class BotEndpoints {
public:
    static void install(Router& router, ServerState& state);
};

} // namespace zelvo::devserver
