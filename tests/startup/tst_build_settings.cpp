/*
 * Checks that BuildSettings points at a local server when ZELVO_API_HOST is unset and that it has
 * a non-empty bot token. It also checks that an environment variable of a setting's name overrides
 * that setting, and that a variable which is not a build setting reads as an empty string.
 */
#include "settings/BuildSettings.h"

#include <QTest>

using namespace zelvo;

class TestBuildSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void compiledDefaultsPointAtTheLocalServer() {
        qunsetenv("ZELVO_API_HOST");
        QVERIFY(BuildSettings::apiHost().startsWith(QStringLiteral("http://127.0.0.1:")));
        QVERIFY(!BuildSettings::botToken().isEmpty());
    }

    void environmentOverridesASetting() {
        qputenv("ZELVO_SITE_HOST", "http://127.0.0.1:9999");
        QCOMPARE(BuildSettings::siteHost(), QStringLiteral("http://127.0.0.1:9999"));
        // The variable is unset again so that later tests see the compiled value.
        qunsetenv("ZELVO_SITE_HOST");
    }

    void onlySettingsOfTheBuildAreRead() {
        qputenv("HOME_NOT_A_SETTING", "x");
        QCOMPARE(BuildSettings::value("HOME_NOT_A_SETTING"), QString());
    }
};

QTEST_GUILESS_MAIN(TestBuildSettings)
#include "tst_build_settings.moc"
