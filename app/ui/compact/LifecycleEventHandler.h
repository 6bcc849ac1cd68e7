#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace zelvo {

// Follows the application's lifecycle through the app-focus service: the window becoming
// active is "resumed" and runs the action; every other change does nothing. It follows for as
// long as it lives, so its owner ends it.
class LifecycleEventHandler : public QObject {
    Q_OBJECT
public:
    using Action = std::function<QCoro::Task<>()>;
    LifecycleEventHandler(Action resumeCallBack, QObject* parent);

private:
    void resumed();

    Action resumeCallBack_;
};

} // namespace zelvo
