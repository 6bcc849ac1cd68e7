#pragma once

#include "platform/Mp3HeaderPlugin.h"

namespace zelvo::host {

// Reads an MP3 file's length with TagLib on a worker thread.
class TagLibMp3Header : public platform::Mp3HeaderPlugin {
    Q_OBJECT
public:
    using platform::Mp3HeaderPlugin::Mp3HeaderPlugin;
    QCoro::Task<std::optional<std::chrono::milliseconds>> readDuration(QString path) override;

    // The same read on the calling thread.
    static std::optional<std::chrono::milliseconds> readNow(const QString& path);
};

} // namespace zelvo::host
