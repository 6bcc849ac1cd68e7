#pragma once

#include "Layout.h"
#include "Theme.h"

#include <QWidget>

class QVariantAnimation;

namespace zelvo {

class AppSettingsNotifier;
class NavigationStack;

// The root view: starts the catalogue synchronisation, applies the light or dark look and the
// window title, and shows the main window (or the compact main page) on the application's
// navigation stack.
class MyApp : public QWidget {
    Q_OBJECT
public:
    static constexpr int themeAnimationMilliseconds = 200;
    static QString windowTitle() { return QStringLiteral("Zelvo eBook"); }

    explicit MyApp(Layout layout = Layout::desktop, QWidget* parent = nullptr);

    NavigationStack* navigationStack() const { return stack_; }
    bool showsDarkTheme() const { return shownDark_; }

Q_SIGNALS:
    // The application window became the active window.
    void windowBecameActive();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listenToWindowActivity();
    void synchroniseCatalogue();
    void showReportedNotices();
    void applyTheme();
    void paintTheme(const Theme& theme);

    AppSettingsNotifier* settings_ = nullptr;
    NavigationStack* stack_ = nullptr;
    QVariantAnimation* themeAnimation_ = nullptr;
    Theme shownTheme_;
    bool shownDark_ = false;
};

} // namespace zelvo
