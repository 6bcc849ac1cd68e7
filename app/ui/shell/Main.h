#pragma once

#include "Layout.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>

namespace zelvo {

Q_DECLARE_LOGGING_CATEGORY(logStartup)

class EngineView;

// The application's entry: brings it up in its fixed order and shows the root view in the
// engine view the host made (a new top-level one when there is none). The compact layout is
// shown only by the development program that asks for it.
QCoro::Task<> main(QPointer<EngineView> engine);
QCoro::Task<> main(QPointer<EngineView> engine, Layout layout);

} // namespace zelvo
