/*
 * Defines the logging category that player code logs under.
 */
#include "PlayerLogging.h"

namespace zelvo {

Q_LOGGING_CATEGORY(logPlayer, "zelvo.player")

} // namespace zelvo
