#pragma once

#include <QCoroTask>
#include <QLoggingCategory>

namespace zelvo {

Q_DECLARE_LOGGING_CATEGORY(logStartup)

// The application's entry: brings it up in its fixed order and shows the root view.
QCoro::Task<> main();

} // namespace zelvo
