/*
 * Wraps a JSON preferences store so that loads wait on a Completion the test releases, while
 * writes and removals pass straight through.
 */
#include "HeldPreferences.h"

#include <QCoroFuture>
#include <QPointer>

namespace zelvo::testing {

HeldPreferences::HeldPreferences(const QString& filePath) : file_(filePath) {}

QCoro::Task<QVariantMap> HeldPreferences::loadAll() {
    QPointer<HeldPreferences> alive(this);
    ++loadsWaiting_;
    QFuture<void> released = release_.waitable();
    co_await released;
    // The object may have been destroyed during the wait; then nothing of it is touched and an
    // empty map is returned.
    if (!alive)
        co_return QVariantMap();
    --loadsWaiting_;
    co_return co_await file_.loadAll();
}

QCoro::Task<bool> HeldPreferences::setValue(QString key, QVariant value) {
    return file_.setValue(std::move(key), std::move(value));
}

QCoro::Task<bool> HeldPreferences::remove(QString key) {
    return file_.remove(std::move(key));
}

} // namespace zelvo::testing
