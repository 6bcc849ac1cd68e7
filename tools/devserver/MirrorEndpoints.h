#pragma once

#include "Router.h"
#include "ServerState.h"

namespace zelvo::devserver {

// The two file mirrors ("tasix" and "aws") for book databases and chapter MP3s, with the
// transfer faults of FaultSwitches applied per server, per file or per request.
class MirrorEndpoints {
public:
    static void install(Router& router, ServerState& state);
};

} // namespace zelvo::devserver
