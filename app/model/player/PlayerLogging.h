/*
 * Declares the player's logging category for other files to log under.
 */
#pragma once

#include <QLoggingCategory>

namespace zelvo {

Q_DECLARE_LOGGING_CATEGORY(logPlayer)

} // namespace zelvo
