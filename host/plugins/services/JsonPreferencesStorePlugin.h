#pragma once

#include "platform/PreferencesStorePlugin.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>

namespace zelvo::host {

// Preferences kept as one JSON file ({"key": {"type": ..., "value": ...}}) so that booleans,
// integers, real numbers and texts come back with their types. The file is replaced atomically
// on a single worker thread, one write after another in issue order. Writes within
// `mergeWindow` of the first one are written to the file together (playback and the reader
// store their position every second or more often); the file is written at once when the store
// is destroyed. A file that cannot be parsed is kept aside as "<name>.corrupt" and the values
// start empty; a file that exists but cannot be opened makes loadAll throw
// platform::PlatformError; a failed write keeps the old file and throws
// platform::FileWriteError, which tells a full disk apart, to each write it held.
class JsonPreferencesStorePlugin : public platform::PreferencesStorePlugin {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds mergeWindow{2000};

    explicit JsonPreferencesStorePlugin(QString filePath, QObject* parent = nullptr);
    // Writes what waits for its window, and waits for the file work to end.
    ~JsonPreferencesStorePlugin() override;

    QCoro::Task<QVariantMap> loadAll() override;
    QCoro::Task<bool> setValue(QString key, QVariant value) override;
    QCoro::Task<bool> remove(QString key) override;
    void writeNow() override;

    // How many times the file has been written (or tried) since this store was made.
    int fileWrites() const { return fileWrites_; }

private:
    // The file's values, or why they could not be read.
    struct ReadResult {
        QVariantMap values;
        QString failure;
    };

    // Why the file could not be written; empty when it was.
    struct WriteResult {
        QString failure;
        bool diskFull = false;
    };

    QCoro::Task<bool> writeSnapshot();
    QFuture<ReadResult> startRead();
    // The outcome of the next file write, which the window's timer starts.
    QFuture<WriteResult> joinPendingWrite();
    void startPendingWrite();

    QString filePath_;
    QVariantMap values_;
    bool loaded_ = false;
    // Set while writes wait for their window to end.
    std::shared_ptr<QPromise<WriteResult>> pendingWrite_;
    QTimer windowTimer_;
    int fileWrites_ = 0;
    QThreadPool worker_;
};

} // namespace zelvo::host
