/*
 * Tests the application's startup against a fake platform. init gives every test a fresh
 * TestPlatform, and startApplication builds and shows a 1200x800 engine view, then runs
 * zelvo::main in it to its end. The tests then read what the platform recorded and what the
 * started MyApp shows. cleanup tears things down in a fixed order.
 */
#include "AwaitTask.h"
#include "TestPlatform.h"
#include "base/AppContext.h"
#include "desktop/MainPageMacos.h"
#include "kit/NavigationStack.h"
#include "kit/SnackBar.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "platform/PreferencesStorePlugin.h"
#include "platform/WindowSizePlugin.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using namespace zelvo;

class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    std::unique_ptr<EngineView> engine_;

    MyApp* startApplication() {
        // The view is given no root of its own; the awaited zelvo::main below puts one in, and
        // await fails the test with AwaitTimeout if startup takes longer than 60 seconds.
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(1200, 800);
        engine_->show();
        testing::await(zelvo::main(engine_.get()));
        // qobject_cast gives null when the root is not a MyApp, which the tests catch with
        // QVERIFY(app).
        return qobject_cast<MyApp*>(engine_->root());
    }

    // Reads the pixel 5 pixels in from the bottom right; for a 1200x800 widget that is (1195,
    // 795).
    static QColor shownBackground(QWidget* widget) {
        // A corner of the right pane, outside the page card and the left column.
        return widget->grab().toImage().pixelColor(widget->width() - 5, widget->height() - 5);
    }

private Q_SLOTS:
    // Runs before each test, so no test sees what an earlier one registered or recorded.
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() {
        // The window goes before the application object it reads from.
        engine_.reset();
        // The platform goes last, after the engine view that was started on it.
        platform_.reset();
    }

    // The start shows its root view in the engine view it is given, also when another one was
    // made later: no view is found through state shared across the process.
    void theRootGoesIntoTheGivenEngineView() {
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        // `later` exists before main runs, yet it must stay without a root.
        EngineView later(nullptr, EngineView::Start::Manually);
        testing::await(zelvo::main(engine_.get()));
        QVERIFY(qobject_cast<MyApp*>(engine_->root()));
        QVERIFY(!later.root());
    }

    void windowRequestsComeInOrderEachAfterTheLast() {
        MyApp* app = startApplication();
        QVERIFY(app);
        // The exact list in its exact order: a missing, extra or reordered request fails.
        QCOMPARE(platform_->window->requests,
                 QStringList({"max 1920x1080", "min 1200x800", "size 1200x800", "clear max"}));
        // Zero is what the test's name asks for: no request began while another was still under
        // way.
        QCOMPARE(platform_->window->overlapping, 0);
        QVERIFY(qobject_cast<MainPageMacos*>(app->navigationStack()->top()));
        QCOMPARE(engine_->window()->windowTitle(), MyApp::windowTitle());
        // QTRY polls, as preferences and the database finish loading after main has returned.
        QTRY_VERIFY(Preferences::instance().isLoaded());
        QTRY_VERIFY(DbSingleton::instance().booksDao());
        QVERIFY(QFile::exists(platform_->databasesFolder() + QStringLiteral("/bookV7.db")));
    }

    void startsWithoutWindowServiceAndWithoutPreferences() {
        auto& registry = platform_->registry();
        // Registering null for both plugins leaves startup with no window service and no
        // preferences store; it must still finish, keep the start locale and have no token.
        registry.add<platform::WindowSizePlugin>(nullptr);
        registry.add<platform::PreferencesStorePlugin>(nullptr);
        MyApp* app = startApplication();
        QVERIFY(app);
        QCOMPARE(Localization::instance().currentLocale(), Localization::startLocale());
        QVERIFY(!Preferences::instance().isLoaded());
        QCOMPARE(Preferences::instance().getToken(), QString());
    }

    void lightFromTheFirstFrameWithNoStoredFlag() {
        MyApp* app = startApplication();
        // Checked right after start, before the stored theme flag has been read.
        QCOMPARE(shownBackground(app), QColor("#F4F4F4"));
        auto* settings = &AppSettingsNotifier::instance();
        QVERIFY(settings);
        QTRY_VERIFY(settings->darkTheme().has_value());
        // The loaded flag changed nothing: no fade towards another look has started.
        const auto* fade =
            app->findChild<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(fade);
        QCOMPARE(fade->state(), QAbstractAnimation::Stopped);
        QCOMPARE(shownBackground(app), QColor("#F4F4F4"));
        QVERIFY(!app->showsDarkTheme());
    }

    void storedDarkFlagTurnsTheWindowDark() {
        // The flag is stored before startup, so the start reads it.
        testing::await(PreferencesStore::obtain())->set(QStringLiteral("theme"), true);
        MyApp* app = startApplication();
        QTRY_VERIFY(app->showsDarkTheme());
        // QTRY waits for the fade to reach the dark colour; toggling then fades back to light.
        QTRY_COMPARE(shownBackground(app), QColor("#151515"));
        AppSettingsNotifier::instance().toggleTheme();
        QTRY_COMPARE(shownBackground(app), QColor("#F4F4F4"));
    }

    void providesOneNavigationStateToEveryScreen() {
        startApplication();
        // The application object keeps the one navigation state the screens act on.
        auto* cubit = AppContext::current().existingService<NavBarCubit>();
        QVERIFY(cubit);
        QCOMPARE(cubit->state(), NavBarState::home());
    }

    void activeWindowIsAnnounced() {
        MyApp* app = startApplication();
        QSignalSpy activated(app, &MyApp::windowBecameActive);
        // True, false, true gives two activations, so the count of 2 means that turning inactive
        // announces nothing.
        platform_->focus->setActive(true);
        platform_->focus->setActive(false);
        platform_->focus->setActive(true);
        QCOMPARE(activated.count(), 2);
    }

    void navigationStackAndSnackBar() {
        MyApp* app = startApplication();
        NavigationStack* stack = app->navigationStack();
        auto* pushed = new QLabel(QStringLiteral("page"));
        stack->push(pushed);
        QCOMPARE(stack->top(), pushed);
        // The text carries markup, which the snack bar must show as plain characters.
        ContextExtension::showSnackbar(pushed, QStringLiteral("<b>plain</b>"));
        auto* snack = pushed->findChild<SnackBar*>();
        QVERIFY(snack);
        QCOMPARE(snack->textFormat(), Qt::PlainText);
        stack->pop();
        QVERIFY(qobject_cast<MainPageMacos*>(stack->top()));
        // A pop with only the root left does not remove it.
        stack->pop(); // the root page stays
        QVERIFY(qobject_cast<MainPageMacos*>(stack->top()));
    }
};

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
