#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QString>

namespace zelvo::platform {

// The application's own folders on disk.
class ApplicationFoldersPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "application_folders";
    using Plugin::Plugin;

    // The application documents folder; it exists when the answer arrives.
    virtual QCoro::Task<QString> documentsPath() = 0;
};

} // namespace zelvo::platform
