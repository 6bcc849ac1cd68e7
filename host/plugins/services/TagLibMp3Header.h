#pragma once

#include "platform/Mp3HeaderPlugin.h"

#include <QThreadPool>

namespace zelvo::host {

// Reads an MP3 file's length with TagLib on a worker thread, through a module of ours opened on
// the first read.
class TagLibMp3Header : public platform::Mp3HeaderPlugin {
    Q_OBJECT
public:
    explicit TagLibMp3Header(QObject* parent = nullptr);
    ~TagLibMp3Header() override;
    QCoro::Task<std::optional<std::chrono::milliseconds>> readDuration(QString path) override;

    // The same read on the calling thread.
    static std::optional<std::chrono::milliseconds> readNow(const QString& path);

private:
    // One reader: the lengths are read one file at a time, and the plug-in's owner waits for
    // a read under way when it destroys the plug-in.
    QThreadPool reader_;
};

} // namespace zelvo::host
