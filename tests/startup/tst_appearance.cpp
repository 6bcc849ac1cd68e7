#include "AwaitTask.h"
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

    void restartPreferences() { platform_->reopenPreferences(); }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() { platform_.reset(); }

    void noStoredFlagMeansLightThenToggleStoresDark() {
        AppSettingsNotifier settings;
        QSignalSpy look(&settings, &AppSettingsNotifier::lookChanged);
        QVERIFY(!settings.darkTheme().has_value());
        QTRY_COMPARE(settings.darkTheme(), std::optional<bool>(false));
        QCOMPARE(look.size(), 0); // unset already showed the light look

        settings.toggleTheme();
        QCOMPARE(settings.darkTheme(), std::optional<bool>(true));
        QCOMPARE(look.size(), 1);
        QCOMPARE(look.first().first().toBool(), true);
        QTRY_COMPARE(testing::await(PreferencesStore::obtain())->getBool("theme", false), true);

        restartPreferences();
        AppSettingsNotifier afterRestart;
        QTRY_COMPARE(afterRestart.darkTheme(), std::optional<bool>(true));
    }

    void toggleBeforeLoadTurnsTheLookLight() {
        testing::await(PreferencesStore::obtain())->set("theme", true);
        restartPreferences();
        AppSettingsNotifier settings;
        settings.toggleTheme(); // unset counts as dark, so the toggle gives light
        QCOMPARE(settings.darkTheme(), std::optional<bool>(false));
    }

    void sortOfListsWithoutTheirOwnOrder() {
        AppSettingsNotifier settings;
        QCOMPARE(settings.getSort(), Sort::updated); // not loaded yet
        QSignalSpy sorted(&settings, &AppSettingsNotifier::sortChanged);
        QSignalSpy look(&settings, &AppSettingsNotifier::lookChanged);
        settings.saveSort(Sort::named); // not loaded: nothing stored, listeners still told
        QCOMPARE(sorted.count(), 1);
        QCOMPARE(look.count(), 0);
        QTRY_VERIFY(settings.darkTheme().has_value());
        QCOMPARE(settings.getSort(), Sort::updated);

        settings.saveSort(Sort::pricedA);
        QCOMPARE(settings.getSort(), Sort::pricedA);
        testing::await(PreferencesStore::obtain())->set("otherSort", "Named");
        QCOMPARE(settings.getSort(), Sort::updated);
    }

    void dayAndNightColours() {
        AppSettingsNotifier settings;
        // Unset counts as day.
        QCOMPARE(ContextExtensions::getBackgroundColor(settings), QColor("#F4F4F4"));
        QCOMPARE(ContextExtensions::getMenuItemCardColor(settings), QColor("#F5F5F5"));
        QCOMPARE(settings.getTextColor2(), QColor("#666666"));
        QTRY_VERIFY(settings.darkTheme().has_value());
        settings.toggleTheme();
        QCOMPARE(ContextExtensions::getBackgroundColor(settings), QColor("#151515"));
        QCOMPARE(ContextExtensions::getTextColorDark(settings), QColor("#F9F9F9"));
        QCOMPARE(ContextExtensions::getLoginCardColor(settings), QColor("#2D3130"));
        QCOMPARE(ContextExtensions::getMenuItemTextColor(settings), QColor(Qt::white));
        QCOMPARE(ContextExtensions::getMenuItemCardColor(settings), QColor(255, 255, 255, 26));
        QCOMPARE(settings.getBookBackColor(), QColor("#1E1E1E"));
    }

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
        QVERIFY(ContextExtensions::getImageAuthors(settings).endsWith("no_photo_autors.png"));
    }

    // The same entry chosen again reaches the listeners, which decide what it changes.
    void emittingTheSameStateAgainReachesTheListeners() {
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

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
