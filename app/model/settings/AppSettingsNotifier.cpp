/*
 * Keeps the theme flag and the list order, backed by the preferences store that `_initPrefs`
 * fetches once. The constructor starts a detached load, and `toggleTheme` flips the flag at once
 * before starting a detached save, so the screens react before storage does. Both coroutines check
 * whether the notifier was destroyed while they were suspended. The toggle counter stops a slow
 * load from overwriting a newer toggle. The colour getters derive from `isDark`, so they give the
 * light colours until the flag loads.
 */
#include "AppSettingsNotifier.h"

#include "Colors.h"
#include "PreferencesStore.h"
#include "SortExtension.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"

#include <QLoggingCategory>
#include <QPointer>

namespace zelvo {
namespace {
Q_LOGGING_CATEGORY(logAppearance, "zelvo.appearance")
const QString themeKey = QStringLiteral("theme");
const QString otherSortKey = QStringLiteral("otherSort");
} // namespace

AppSettingsNotifier::AppSettingsNotifier(QObject* parent) : QObject(parent) {
    startDetached(loadFromPrefs(), {logAppearance(), QStringLiteral("Loading the theme")});
}

AppSettingsNotifier& AppSettingsNotifier::instance() {
    return AppContext::current().service<AppSettingsNotifier>();
}

// The coroutines below may resume after the notifier is gone; `alive` tells.
QCoro::Task<> AppSettingsNotifier::_initPrefs() {
    // Once obtained, the store is kept, and later calls return at once.
    if (prefs_)
        co_return;
    QPointer<AppSettingsNotifier> alive(this);
    try {
        auto* prefs = co_await PreferencesStore::obtain();
        if (alive)
            prefs_ = prefs;
    } catch (const std::exception& error) {
        qCWarning(logAppearance) << "Preferences unavailable:" << error.what();
    }
}

QCoro::Task<> AppSettingsNotifier::loadFromPrefs() {
    QPointer<AppSettingsNotifier> alive(this);
    const int togglesBefore = toggles_;
    co_await _initPrefs();
    if (!alive)
        co_return;
    // A toggle made while the flag was loading is newer than the stored flag, and its own
    // save stores it.
    if (toggles_ != togglesBefore)
        co_return;
    const bool wasDark = isDark();
    // Without a store the flag becomes false instead of staying unset, so a failed load still
    // counts as loaded.
    darkTheme_ = prefs_ && prefs_->getBool(themeKey, false);
    if (isDark() != wasDark)
        Q_EMIT lookChanged(isDark());
}

QCoro::Task<> AppSettingsNotifier::saveToPrefs() {
    QPointer<AppSettingsNotifier> alive(this);
    co_await _initPrefs();
    if (alive && prefs_)
        prefs_->set(themeKey, darkTheme_.value_or(false));
}

void AppSettingsNotifier::toggleTheme() {
    const bool wasDark = isDark();
    // Unset is read as true, so a toggle before the load finishes gives false. Since isDark was
    // already false, that toggle emits nothing.
    darkTheme_ = !darkTheme_.value_or(true);
    ++toggles_;
    startDetached(saveToPrefs(), {logAppearance(), QStringLiteral("Saving the theme")});
    if (isDark() != wasDark)
        Q_EMIT lookChanged(isDark());
}

Sort AppSettingsNotifier::getSort() const {
    return storedSort(prefs_);
}

Sort AppSettingsNotifier::storedSort(const PreferencesStore* prefs) {
    if (!prefs)
        return Sort::updated;
    return SortExtension::getSort(prefs->getString(otherSortKey, QString()));
}

void AppSettingsNotifier::saveSort(Sort sort) {
    // Without a store the order is not kept, but the signal still goes out, so the screens reorder
    // for this run only.
    if (prefs_)
        prefs_->set(otherSortKey, SortExtension::name(sort));
    Q_EMIT sortChanged(sort);
}

QColor AppSettingsNotifier::getTextColor1() const {
    return isDark() ? Qt::white : Qt::black;
}

QColor AppSettingsNotifier::getTextColor2() const {
    return isDark() ? QColor(Qt::white) : Colors::textColor;
}

QColor AppSettingsNotifier::getBookBackColor() const {
    return isDark() ? Colors::bookBackColorDark : Colors::bookBackColor;
}

} // namespace zelvo
