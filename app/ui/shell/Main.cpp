#include "Main.h"

#include "EngineView.h"
#include "MyApp.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "downloads/PathHelper.h"
#include "library/DbSingleton.h"
#include "platform/WindowSizePlugin.h"
#include "reader/ReaderFonts.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QLoggingCategory>

namespace zelvo {

Q_LOGGING_CATEGORY(logStartup, "zelvo.startup")

namespace {

constexpr QSize largestWindow{1920, 1080};
constexpr QSize smallestWindow{1200, 800};

// Narrows the window one request after another; a failing request is logged and the start
// goes on, since the application is usable at any window size. The service may go with the
// window while a request waits.
QCoro::Task<> applyWindowLimits() {
    try {
        const QPointer<platform::WindowSizePlugin> window(
            &requirePlugin<platform::WindowSizePlugin>());
        co_await window->setMaxSize(largestWindow);
        if (!window)
            co_return;
        co_await window->setMinSize(smallestWindow);
        if (!window)
            co_return;
        co_await window->setSize(smallestWindow);
        if (!window)
            co_return;
        co_await window->clearMaxSize();
    } catch (const std::exception& error) {
        qCWarning(logStartup) << "Window size request failed:" << error.what();
    }
}

} // namespace

QCoro::Task<> main(QPointer<EngineView> engine) {
    auto running = main(std::move(engine), Layout::desktop);
    co_await std::move(running);
}

QCoro::Task<> main(QPointer<EngineView> engine, Layout layout) {
    if (!engine)
        engine = EngineView::makeTopLevel();
    co_await Localization::instance().ensureInitialized();
    // Process-wide: the font names books use stand for the installed fonts from here on.
    ReaderFonts::install();

    // Started without waiting: every reader copes with these not being ready yet.
    startDetached(Preferences::instance().init(),
                  {logStartup(), QStringLiteral("Loading the preferences")});
    startDetached(PathHelper::init(),
                  {logStartup(), QStringLiteral("Finding the download folders")});
    startDetached(DbSingleton::instance().init(),
                  {logStartup(), QStringLiteral("Opening the library database")});

    co_await applyWindowLimits();
    if (!engine) {
        qCWarning(logStartup) << "The window closed before the start was complete";
        co_return;
    }
    engine->setRoot(new MyApp(layout));
}

} // namespace zelvo
