/*
 * Qt tests of the look settings. They cover the theme flag held by AppSettingsNotifier, the sort
 * it keeps for lists without their own order, the day and night colours and placeholder images
 * read through ContextExtensions, and NavBarCubit's state signal. init makes a new TestPlatform
 * and cleanup drops it. holdPreferences() keeps the stored preferences from loading until
 * release() is called, so a test can act while the load is still pending. Loads and stores finish
 * asynchronously, so the QTRY_ macros poll the event loop until the value arrives.
 */
#include "AwaitTask.h"
#include "JsonPreferencesStorePlugin.h"
#include "TestPlatform.h"
#include "navigation/NavBarCubit.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/ContextExtensions.h"
#include "settings/PreferencesStore.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace zelvo;

class TestAppearance : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() { platform_.reset(); }

    // Before release() the flag is unset. After the load, a missing flag reads as false without
    // any lookChanged, because the unset state already showed the light look. One toggle gives
    // true, emits lookChanged(true) once and stores "theme", which a new notifier reads back after
    // restart().
    void noStoredFlagMeansLightThenToggleStoresDark() {
        testing::HeldPreferences& held = platform_->holdPreferences();
        AppSettingsNotifier settings;
        QSignalSpy look(&settings, &AppSettingsNotifier::lookChanged);
        // Exactly one load must already be pending, which shows that the notifier asked the store
        // while it was being built.
        QCOMPARE(held.loadsWaiting(), 1);
        QVERIFY(!settings.darkTheme().has_value());
        held.release();
        QTRY_COMPARE(settings.darkTheme(), std::optional<bool>(false));
        QCOMPARE(look.size(), 0); // unset already showed the light look

        settings.toggleTheme();
        QCOMPARE(settings.darkTheme(), std::optional<bool>(true));
        QCOMPARE(look.size(), 1);
        QCOMPARE(look.first().first().toBool(), true);
        // The store write is asynchronous, so QTRY polls. The default false makes a missing key
        // fail the check.
        QTRY_COMPARE(testing::await(PreferencesStore::obtain())->getBool("theme", false), true);

        platform_->restart();
        AppSettingsNotifier afterRestart;
        QTRY_COMPARE(afterRestart.darkTheme(), std::optional<bool>(true));
    }

    // A toggle made while the stored flag is still loading is the newer choice: the load that
    // ends after it neither undoes it on screen nor lets the older flag be stored again.
    void toggleWhileLoadingWins_data() {
        QTest::addColumn<std::optional<bool>>("stored");
        QTest::addColumn<int>("toggles");
        QTest::addColumn<bool>("dark");
        // Unset counts as dark for the toggle, and the load that lands later is ignored. The
        // outcome therefore depends only on the count: one toggle goes dark to light (false), and
        // two go dark, light, dark (true), whatever was stored.
        QTest::newRow("nothing stored, one toggle") << std::optional<bool>() << 1 << false;
        QTest::newRow("dark stored, one toggle") << std::optional<bool>(true) << 1 << false;
        QTest::newRow("light stored, two toggles") << std::optional<bool>(false) << 2 << true;
    }

    void toggleWhileLoadingWins() {
        QFETCH(std::optional<bool>, stored);
        QFETCH(int, toggles);
        QFETCH(bool, dark);
        // The flag is written straight into the preferences file before the load is held, so the
        // late load has an older value to bring in.
        if (stored) {
            host::JsonPreferencesStorePlugin file(platform_->preferencesFile());
            QVERIFY(testing::await(file.setValue(QStringLiteral("theme"), *stored)));
        }
        testing::HeldPreferences& held = platform_->holdPreferences();
        AppSettingsNotifier settings;
        for (int toggle = 0; toggle < toggles; ++toggle)
            settings.toggleTheme(); // unset counts as dark
        QCOMPARE(settings.darkTheme(), std::optional<bool>(dark));

        held.release();
        QTRY_VERIFY(PreferencesStore::loaded());
        // The default !dark makes a missing key fail. A pass therefore proves that the toggled
        // value was stored, not the older flag from the file.
        QTRY_COMPARE(PreferencesStore::loaded()->getBool("theme", !dark), dark);
        QCOMPARE(settings.darkTheme(), std::optional<bool>(dark));
        platform_->restart();
        AppSettingsNotifier afterRestart;
        QTRY_COMPARE(afterRestart.darkTheme(), std::optional<bool>(dark));
    }

    // Before the load, getSort answers updated, and saveSort stores nothing but still emits
    // sortChanged and no lookChanged. After the load the early choice is gone.
    void sortOfListsWithoutTheirOwnOrder() {
        testing::HeldPreferences& held = platform_->holdPreferences();
        AppSettingsNotifier settings;
        QCOMPARE(settings.getSort(), Sort::updated); // not loaded yet
        QSignalSpy sorted(&settings, &AppSettingsNotifier::sortChanged);
        QSignalSpy look(&settings, &AppSettingsNotifier::lookChanged);
        settings.saveSort(Sort::named); // not loaded: nothing stored, listeners still told
        QCOMPARE(sorted.count(), 1);
        QCOMPARE(look.count(), 0);
        held.release();
        // darkTheme gaining a value is the sign that the load has finished.
        QTRY_VERIFY(settings.darkTheme().has_value());
        QCOMPARE(settings.getSort(), Sort::updated);

        settings.saveSort(Sort::pricedA);
        QCOMPARE(settings.getSort(), Sort::pricedA);
        // The value written under otherSort replaces the pricedA just saved, and getSort then
        // answers updated.
        testing::await(PreferencesStore::obtain())->set("otherSort", "Named");
        QCOMPARE(settings.getSort(), Sort::updated);
    }

    void dayAndNightColours() {
        // Before the load the day colours apply. After the load, with nothing stored, one toggle
        // turns to night. The night menu card is white with alpha 26.
        testing::HeldPreferences& held = platform_->holdPreferences();
        AppSettingsNotifier settings;
        // Unset counts as day.
        QCOMPARE(ContextExtensions::getBackgroundColor(settings), QColor("#F4F4F4"));
        QCOMPARE(ContextExtensions::getMenuItemCardColor(settings), QColor("#F5F5F5"));
        QCOMPARE(settings.getTextColor2(), QColor("#666666"));
        held.release();
        QTRY_VERIFY(settings.darkTheme().has_value());
        settings.toggleTheme();
        QCOMPARE(ContextExtensions::getBackgroundColor(settings), QColor("#151515"));
        QCOMPARE(ContextExtensions::getTextColorDark(settings), QColor("#F9F9F9"));
        QCOMPARE(ContextExtensions::getLoginCardColor(settings), QColor("#2D3130"));
        QCOMPARE(ContextExtensions::getMenuItemTextColor(settings), QColor(Qt::white));
        QCOMPARE(ContextExtensions::getMenuItemCardColor(settings), QColor(255, 255, 255, 26));
        QCOMPARE(settings.getBookBackColor(), QColor("#1E1E1E"));
    }

    // The preferences are not held here, so the load runs at once. The two passes cover both
    // themes, and every image path must load into a non-null QImage.
    void placeholderImagesExist() {
        AppSettingsNotifier settings;
        QTRY_VERIFY(settings.darkTheme().has_value());
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& path : {ContextExtensions::getImageBooks(settings),
                                        ContextExtensions::getImageAudios(settings),
                                        ContextExtensions::getImageAuthors(settings)})
                QVERIFY2(!QImage(path).isNull(), qPrintable(path));
            settings.toggleTheme();
        }
        // After two toggles the theme is back at its loaded value.
        QVERIFY(ContextExtensions::getImageAuthors(settings).endsWith("no_photo_autors.png"));
    }

    // The same entry chosen again reaches the listeners, which decide what it changes.
    void emittingTheSameStateAgainReachesTheListeners() {
        // NavBarCubit starts at home. Emitting shop twice gives two stateChanged signals, so equal
        // states are not filtered out. The index of shop is 3.
        NavBarCubit cubit;
        QCOMPARE(cubit.state(), NavBarState::home());
        QSignalSpy emitted(&cubit, &NavBarCubit::stateChanged);
        cubit.emitState(NavBarState::shop());
        cubit.emitState(NavBarState::shop());
        QCOMPARE(emitted.count(), 2);
        QCOMPARE(emitted.at(1).at(0).value<NavBarState>(), NavBarState::shop());
        QCOMPARE(cubit.state().index, 3);
    }
};

// QTEST_MAIN supplies main() with a GUI application object, unlike the GUI-less mains of the other
// test files.
QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
