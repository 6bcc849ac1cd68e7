/*
 * Defines the logging category that the account code writes its messages to.
 */
#include "AccountsLogging.h"

namespace zelvo {

Q_LOGGING_CATEGORY(logAccounts, "zelvo.accounts")

} // namespace zelvo
