#pragma once

#include "Plugin.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

namespace zelvo::platform {

// Reads an MP3 file's headers for its length, off the calling thread.
class Mp3HeaderPlugin : public Plugin {
    Q_OBJECT
public:
    static constexpr const char* pluginName = "mp3_header";
    using Plugin::Plugin;

    // The file's length; unset when the file is missing or its headers cannot be read.
    virtual QCoro::Task<std::optional<std::chrono::milliseconds>> readDuration(QString path) = 0;
};

} // namespace zelvo::platform
