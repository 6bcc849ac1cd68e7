#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zelvo::platform {

// Secrets kept out of the plain preferences: the system credential store, or a file that only
// the owner can read where no credential store runs. Failures throw PlatformError.
class SecureStoragePlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "secure_storage";
    using Plugin::Plugin;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

} // namespace zelvo::platform
