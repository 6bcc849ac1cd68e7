#include "PreferencesStore.h"

#include "platform/PlatformError.h"
#include "platform/PluginRegistry.h"
#include "platform/PreferencesStorePlugin.h"

#include <QCoroSignal>
#include <QLoggingCategory>

namespace zelvo {
namespace {

Q_LOGGING_CATEGORY(logPreferences, "zelvo.preferences")

std::unique_ptr<PreferencesStore>& handle() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// Signals the end of a load to the callers that found one under way.
class LoadInProgress : public QObject {
    Q_OBJECT
public:
    bool running = false;
    // Bumped by a reset, so that a load started before it cannot install its result.
    int generation = 0;
Q_SIGNALS:
    void finished();
};

LoadInProgress& loadInProgress() {
    static LoadInProgress progress;
    return progress;
}

platform::PreferencesStorePlugin& service() {
    return platform::requirePlugin<platform::PreferencesStorePlugin>();
}

} // namespace

PreferencesStore::PreferencesStore(QVariantMap values) : values_(std::move(values)) {}

QCoro::Task<PreferencesStore*> PreferencesStore::obtain() {
    if (!handle()) {
        auto& progress = loadInProgress();
        if (progress.running)
            co_await qCoro(&progress, &LoadInProgress::finished);
        else
            co_await load();
    }
    if (!handle())
        throw platform::PlatformError(QStringLiteral("The preferences could not be loaded"));
    co_return handle().get();
}

QCoro::Task<> PreferencesStore::load() {
    auto& progress = loadInProgress();
    progress.running = true;
    const int generation = progress.generation;
    try {
        auto values = co_await service().loadAll();
        if (generation != progress.generation)
            co_return;
        handle().reset(new PreferencesStore(std::move(values)));
    } catch (const std::exception& error) {
        qCWarning(logPreferences) << "Loading preferences failed:" << error.what();
    }
    progress.running = false;
    Q_EMIT progress.finished();
}

PreferencesStore* PreferencesStore::loaded() {
    return handle().get();
}

void PreferencesStore::resetForTesting() {
    handle().reset();
    loadInProgress().running = false;
    ++loadInProgress().generation;
}

bool PreferencesStore::getBool(const QString& key, bool fallback) const {
    const QVariant stored = values_.value(key);
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : fallback;
}

qint64 PreferencesStore::getInt(const QString& key, qint64 fallback) const {
    const QVariant stored = values_.value(key);
    const int type = stored.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Int ? stored.toLongLong() : fallback;
}

double PreferencesStore::getDouble(const QString& key, double fallback) const {
    const QVariant stored = values_.value(key);
    return stored.typeId() == QMetaType::Double ? stored.toDouble() : fallback;
}

QString PreferencesStore::getString(const QString& key, const QString& fallback) const {
    const QVariant stored = values_.value(key);
    return stored.typeId() == QMetaType::QString ? stored.toString() : fallback;
}

void PreferencesStore::set(const QString& key, const QVariant& value) {
    values_.insert(key, value);
    service().setValue(key, value);
}

QCoro::Task<bool> PreferencesStore::setAndWait(QString key, QVariant value) {
    values_.insert(key, value);
    co_return co_await service().setValue(key, value);
}

void PreferencesStore::remove(const QString& key) {
    values_.remove(key);
    service().remove(key);
}

} // namespace zelvo

#include "PreferencesStore.moc"
