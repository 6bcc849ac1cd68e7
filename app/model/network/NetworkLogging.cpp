/*
 * Defines the network logging category under the name zelvo.network.
 */
#include "NetworkLogging.h"

namespace zelvo {
Q_LOGGING_CATEGORY(logNetwork, "zelvo.network")
}
