#pragma once

#include "base/Completion.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace zelvo {

// The loaded handle to the platform's persisted preferences, one per application object. It
// keeps every value in memory, so a read right after a write sees the new value while the
// write is still on its way to disk (the platform store may gather the writes of a short while
// into one). A write that the platform store could not keep is logged and reported here, in
// one place; a run of failed writes shows the user one notice.
class PreferencesStore : public QObject {
    Q_OBJECT
public:
    // Loads the platform store on the first call; concurrent first callers share that load.
    // Throws platform::PlatformError when it could not be loaded.
    static QCoro::Task<PreferencesStore*> obtain();
    // The handle if it has been loaded already, otherwise null.
    static PreferencesStore* loaded();
    ~PreferencesStore() override;

    bool contains(const QString& key) const { return values_.contains(key); }
    QVariant value(const QString& key) const { return values_.value(key); }
    // Typed reads answer the fallback when the key is absent or holds another type.
    bool getBool(const QString& key, bool fallback) const;
    qint64 getInt(const QString& key, qint64 fallback) const;
    double getDouble(const QString& key, double fallback) const;
    QString getString(const QString& key, const QString& fallback) const;

    // Stores the value in memory at once and starts the write without waiting for it.
    void set(const QString& key, const QVariant& value);
    // Stores the value and completes when the platform store has written it, which it does at
    // once; false (and reported) when it could not.
    QCoro::Task<bool> setAndWait(QString key, QVariant value);
    void remove(const QString& key);

Q_SIGNALS:
    // A value was set or removed (in memory; its write may still be under way).
    void changed(const QString& key);
    // The platform store could not keep a write.
    void writeFailed(const QString& key);

private:
    friend class AppContext;
    PreferencesStore() = default;
    QCoro::Task<> load();
    QCoro::Task<bool> write(QString key, std::optional<QVariant> value);
    void reportWriteFailure(const QString& key, const QString& reason, bool diskFull);

    bool loaded_ = false;
    // A failed write has been shown to the user and no write has succeeded since.
    bool failureShown_ = false;
    // The load under way, which later callers wait for.
    std::unique_ptr<Completion> loading_;
    QVariantMap values_;
};

} // namespace zelvo
