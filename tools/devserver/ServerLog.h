#pragma once

#include <QLoggingCategory>

namespace zelvo::devserver {

// Everything the local publisher server logs: requests, confirmation codes and its failures.
Q_DECLARE_LOGGING_CATEGORY(serverLog)

} // namespace zelvo::devserver
