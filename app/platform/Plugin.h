#pragma once

#include <QObject>

namespace zelvo::platform {

// Base of every platform service the host registers. Each service interface derives from it
// and names itself with a static `pluginName`, the name it is registered under.
class Plugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace zelvo::platform
