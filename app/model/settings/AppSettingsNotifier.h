#pragma once

#include "Sort.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <optional>

namespace zelvo {

class PreferencesStore;

// The appearance state: light or dark look, and the order of the lists that keep no order of
// their own, each with its own change signal.
class AppSettingsNotifier : public QObject {
    Q_OBJECT
public:
    // Starts loading the stored theme flag without waiting for it.
    explicit AppSettingsNotifier(QObject* parent = nullptr);
    // The application's appearance state, kept by the application object.
    static AppSettingsNotifier& instance();

    // Unset until the stored flag has loaded; only true means the dark look.
    std::optional<bool> darkTheme() const { return darkTheme_; }
    bool isDark() const { return darkTheme_.value_or(false); }

    QCoro::Task<> loadFromPrefs();
    QCoro::Task<> saveToPrefs();
    void toggleTheme();

    Sort getSort() const;
    // The order stored under "otherSort"; `updated` when none is stored or no store is given.
    static Sort storedSort(const PreferencesStore* prefs);
    void saveSort(Sort sort);

    QColor getTextColor1() const;
    QColor getTextColor2() const;
    QColor getBookBackColor() const;

Q_SIGNALS:
    // The look turned light or dark (also when the stored flag loads as dark).
    void lookChanged(bool dark);
    // The order of the lists without an order of their own was set.
    void sortChanged(zelvo::Sort sort);

private:
    QCoro::Task<> _initPrefs();

    PreferencesStore* prefs_ = nullptr;
    std::optional<bool> darkTheme_;
    // Counts the toggles, so that a load can tell whether one came while it was under way.
    int toggles_ = 0;
};

} // namespace zelvo
