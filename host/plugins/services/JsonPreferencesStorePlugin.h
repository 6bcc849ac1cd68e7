#pragma once

#include "platform/PreferencesStorePlugin.h"

#include <QFuture>
#include <QThreadPool>

namespace zelvo::host {

// Preferences kept as one JSON file ({"key": {"type": ..., "value": ...}}) so that booleans,
// integers, real numbers and texts come back with their types. The file is replaced atomically
// on a single worker thread, one write after another in issue order. A file that cannot be
// parsed is kept aside as "<name>.corrupt" and the values start empty; a file that exists but
// cannot be opened makes loadAll throw platform::PlatformError; a failed write keeps the old
// file and throws platform::FileWriteError, which tells a full disk apart.
class JsonPreferencesStorePlugin : public platform::PreferencesStorePlugin {
    Q_OBJECT
public:
    explicit JsonPreferencesStorePlugin(QString filePath, QObject* parent = nullptr);
    ~JsonPreferencesStorePlugin() override;

    QCoro::Task<QVariantMap> loadAll() override;
    QCoro::Task<bool> setValue(QString key, QVariant value) override;
    QCoro::Task<bool> remove(QString key) override;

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
    QFuture<WriteResult> startWrite();

    QString filePath_;
    QVariantMap values_;
    bool loaded_ = false;
    QThreadPool worker_;
};

} // namespace zelvo::host
