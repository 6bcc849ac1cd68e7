/*
 * Turns the app-focus plugin's activeChanged signal into calls of the resume action. The returned
 * coroutine is started detached and logged under the given description.
 */
#include "LifecycleEventHandler.h"

#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "platform/AppFocusPlugin.h"

#include <QLoggingCategory>

namespace zelvo {

namespace {
Q_LOGGING_CATEGORY(logLifecycle, "zelvo.compact")
}

LifecycleEventHandler::LifecycleEventHandler(Action resumeCallBack, QObject* parent)
    : QObject(parent), resumeCallBack_(std::move(resumeCallBack)) {
    auto* focus = findPlugin<platform::AppFocusPlugin>();
    // Without the plugin no connection is made, so this object then never calls the action.
    if (!focus) {
        qCWarning(logLifecycle) << "No app-focus service: resumes are not seen";
        return;
    }
    connect(focus, &platform::AppFocusPlugin::activeChanged, this, [this](bool active) {
        if (active)
            resumed();
    });
}

void LifecycleEventHandler::resumed() {
    startDetached(resumeCallBack_(), {logLifecycle(), QStringLiteral("Running the resume action")});
}

} // namespace zelvo
