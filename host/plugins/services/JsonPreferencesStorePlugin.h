#pragma once

#include "platform/PreferencesStorePlugin.h"

#include <QFuture>
#include <QThreadPool>

namespace zelvo::host {

// Preferences kept as one JSON file ({"key": {"type": ..., "value": ...}}) so that booleans,
// integers, real numbers and texts come back with their types. The file is replaced atomically
// on a single worker thread, one write after another in issue order.
class JsonPreferencesStorePlugin : public platform::PreferencesStorePlugin {
    Q_OBJECT
public:
    explicit JsonPreferencesStorePlugin(QString filePath, QObject* parent = nullptr);
    ~JsonPreferencesStorePlugin() override;

    QCoro::Task<QVariantMap> loadAll() override;
    QCoro::Task<bool> setValue(QString key, QVariant value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QCoro::Task<bool> writeSnapshot();
    QFuture<QVariantMap> startRead();
    QFuture<bool> startWrite();

    QString filePath_;
    QVariantMap values_;
    bool loaded_ = false;
    QThreadPool worker_;
};

} // namespace zelvo::host
