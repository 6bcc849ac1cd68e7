/*
 * Implements the in-memory preferences handle. `obtain` finds the application's one
 * PreferencesStore and loads it through the platform plugin on first use, and later callers wait
 * on the same Completion. Reads answer from `values_` only. `set`, `setAndWait` and `remove`
 * change `values_` and emit `changed` before the platform write begins, so listeners see the new
 * value at once. Every write goes through `write`, which turns a refusal or an exception into a
 * logged, signalled failure and shows at most one notice until a write succeeds again.
 */
#include "PreferencesStore.h"

#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "platform/FileCommit.h"
#include "platform/PlatformError.h"
#include "platform/PreferencesStorePlugin.h"

#include <QCoroFuture>
#include <QLoggingCategory>
#include <QPointer>

namespace zelvo {
namespace {

Q_LOGGING_CATEGORY(logPreferences, "zelvo.preferences")

platform::PreferencesStorePlugin& service() {
    return requirePlugin<platform::PreferencesStorePlugin>();
}

} // namespace

QCoro::Task<PreferencesStore*> PreferencesStore::obtain() {
    // Held in a QPointer so that, if the store is destroyed while this coroutine is suspended, the
    // check below sees null instead of a dangling pointer.
    QPointer<PreferencesStore> store = &AppContext::current().service<PreferencesStore>();
    if (!store->loaded_) {
        // A load is already under way: wait for its Completion instead of starting a second load.
        if (store->loading_) {
            QFuture<void> ended = store->loading_->waitable();
            co_await ended;
        } else
            co_await store->load();
    }
    // Reached after a failed load, because `load` catches the error and leaves `loaded_` false,
    // and after the store was destroyed. Since `loading_` has been cleared by then, a later call
    // tries loading again.
    if (!store || !store->loaded_)
        throw platform::PlatformError(QStringLiteral("The preferences could not be loaded"));
    co_return store.data();
}

PreferencesStore::~PreferencesStore() = default;

QCoro::Task<> PreferencesStore::load() {
    QPointer<PreferencesStore> self(this);
    // Set before the first await, so a second `obtain` arriving during `loadAll` finds it and
    // waits.
    loading_ = std::make_unique<Completion>();
    try {
        QVariantMap values = co_await service().loadAll();
        // The store was destroyed during the load: no member may be touched.
        if (!self)
            co_return;
        values_ = std::move(values);
        loaded_ = true;
    } catch (const std::exception& error) {
        qCWarning(logPreferences) << "Loading preferences failed:" << error.what();
    }
    if (!self)
        co_return;
    // Moving `loading_` out clears it before waiters are told, so a later `obtain` after a failure
    // starts a new load. The local keeps the Completion alive while `complete` runs.
    std::unique_ptr<Completion> ended = std::move(loading_);
    ended->complete();
}

PreferencesStore* PreferencesStore::loaded() {
    AppContext* context = AppContext::find();
    // Unlike `obtain` this never loads. It answers null when there is no context, no store, or no
    // successful load.
    auto* store = context ? context->existingService<PreferencesStore>() : nullptr;
    return store && store->loaded_ ? store : nullptr;
}

bool PreferencesStore::getBool(const QString& key, bool fallback) const {
    const QVariant stored = values_.value(key);
    // Only an exact type counts: a string "true" or an int 1 under the key gives the fallback.
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : fallback;
}

qint64 PreferencesStore::getInt(const QString& key, qint64 fallback) const {
    const QVariant stored = values_.value(key);
    const int type = stored.typeId();
    // Int and LongLong are both accepted; a Double such as 3.0 still gives the fallback.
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
    // Memory first, then the signal, then the write: a `changed` handler that reads the key
    // already sees the new value.
    values_.insert(key, value);
    Q_EMIT changed(key);
    // Not awaited; any failure is reported inside `write`.
    startDetached(write(key, value), {logPreferences(), QStringLiteral("Writing a setting")});
}

QCoro::Task<bool> PreferencesStore::setAndWait(QString key, QVariant value) {
    values_.insert(key, value);
    Q_EMIT changed(key);
    // The task starts running when created, so this key's write has been issued before `writeNow`
    // is asked for.
    QCoro::Task<bool> writing = write(key, value);
    // The caller waits for this one: it need not wait for the rest of the window too. Without
    // a store the write has failed and said so already.
    if (auto* store = findPlugin<platform::PreferencesStorePlugin>())
        store->writeNow();
    const bool stored = co_await std::move(writing);
    co_return stored;
}

void PreferencesStore::remove(const QString& key) {
    values_.remove(key);
    Q_EMIT changed(key);
    startDetached(write(key, std::nullopt),
                  {logPreferences(), QStringLiteral("Removing a setting")});
}

// Writes (or, without a value, removes) one key; the one place where a failed write is seen.
QCoro::Task<bool> PreferencesStore::write(QString key, std::optional<QVariant> value) {
    QPointer<PreferencesStore> self(this);
    QString failure;
    bool diskFull = false;
    try {
        // `failure` takes its reason from one of three paths: a false answer, a file write error
        // (which also says whether the disk is full), or any other exception.
        bool stored = false;
        if (value)
            stored = co_await service().setValue(key, *value);
        else
            stored = co_await service().remove(key);
        if (stored) {
            // A success re-arms the notice, so the next failure is shown again.
            if (self)
                self->failureShown_ = false;
            co_return true;
        }
        failure = QStringLiteral("the store refused it");
    } catch (const platform::FileWriteError& error) {
        failure = error.message();
        diskFull = error.diskFull();
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    if (self)
        self->reportWriteFailure(key, failure, diskFull);
    co_return false;
}

void PreferencesStore::reportWriteFailure(const QString& key, const QString& reason,
                                          bool diskFull) {
    qCWarning(logPreferences).noquote() << "The setting" << key << "could not be saved:" << reason;
    // Every failure is logged and signalled, even when the notice is held back below.
    Q_EMIT writeFailed(key);
    // The settings written together fail together: the user hears of it once, and again only
    // after a write has succeeded since.
    if (failureShown_)
        return;
    failureShown_ = true;
    showNotice(diskFull ? qtTrId("toast.settings_not_saved_disk_full")
                        : qtTrId("toast.settings_not_saved"));
}

} // namespace zelvo
