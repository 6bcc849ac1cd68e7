#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <memory>

namespace zelvo {

// A loaded handle to the platform's persisted preferences. It keeps every value in memory, so a
// read right after a write sees the new value while the write is still on its way to disk.
// There is one handle per process; every `obtain` answers the same one.
class PreferencesStore : public QObject {
    Q_OBJECT
public:
    // Loads the platform store on the first call; concurrent first callers share that load.
    // Throws platform::PlatformError when no preferences service is registered.
    static QCoro::Task<PreferencesStore*> obtain();
    // The handle if it has been loaded already, otherwise null.
    static PreferencesStore* loaded();
    static void resetForTesting();

    bool contains(const QString& key) const { return values_.contains(key); }
    QVariant value(const QString& key) const { return values_.value(key); }
    // Typed reads answer the fallback when the key is absent or holds another type.
    bool getBool(const QString& key, bool fallback) const;
    qint64 getInt(const QString& key, qint64 fallback) const;
    double getDouble(const QString& key, double fallback) const;
    QString getString(const QString& key, const QString& fallback) const;

    // Stores the value in memory at once and starts the write without waiting for it.
    void set(const QString& key, const QVariant& value);
    // Stores the value and completes when the platform store has written it.
    QCoro::Task<bool> setAndWait(QString key, QVariant value);
    void remove(const QString& key);

private:
    explicit PreferencesStore(QVariantMap values);
    static QCoro::Task<> load();

    QVariantMap values_;
};

} // namespace zelvo
