/*
 * Defines the logging category that the server's log messages go under.
 */
#include "ServerLog.h"

namespace zelvo::devserver {

Q_LOGGING_CATEGORY(serverLog, "zelvo.devserver")

} // namespace zelvo::devserver
