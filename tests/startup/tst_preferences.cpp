#include "AwaitTask.h"
#include "TestPlatform.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "settings/SortExtension.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zelvo;

class TestPreferences : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

    Preferences& prefs() { return Preferences::instance(); }

    // As after a restart: a new process with the same files.
    void restart() {
        platform_->reopenPreferences();
        testing::await(prefs().init());
    }

    QJsonObject fileContents() {
        QFile file(platform_->preferencesFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() { platform_.reset(); }

    void answersDefaultsAndDropsWritesBeforeLoad() {
        QVERIFY(!prefs().isLoaded());
        prefs().setOnlyBook(true);
        prefs().setUsername(QStringLiteral("early"));
        QCOMPARE(prefs().getToken(), QString());
        QCOMPARE(prefs().getFontFamily(), QStringLiteral("Serif"));
        QCOMPARE(prefs().getTextSize(), 30);
        QCOMPARE(prefs().getColorIndex(), 0);
        QCOMPARE(prefs().getOnlyQavmirim(), false);
        QCOMPARE(prefs().getOnlyDownloaded(Pages::book), false);
        QCOMPARE(prefs().getSort(Pages::shop), Sort::updated);
        QCOMPARE(prefs().getLastAudio(7), 0);

        testing::await(prefs().init());
        QVERIFY(prefs().isLoaded());
        QCOMPARE(prefs().getOnlyBook(), false); // the early write was dropped, not queued
        QCOMPARE(prefs().getUsername(), QString());
    }

    void readsRightAfterWriteAndAfterRestart() {
        testing::await(prefs().init());
        prefs().setOnlyAudio(true);
        prefs().setTextSize(42);
        prefs().setColorIndex(3);
        prefs().setFirstName(QStringLiteral("Ўткир"));
        prefs().setLastAudio(QStringLiteral("15"), 4);
        QCOMPARE(prefs().getOnlyAudio(), true);
        QCOMPARE(prefs().getTextSize(), 42);

        restart();
        QCOMPARE(prefs().getOnlyAudio(), true);
        QCOMPARE(prefs().getTextSize(), 42);
        QCOMPARE(prefs().getColorIndex(), 3);
        QCOMPARE(prefs().getFirstName(), QStringLiteral("Ўткир"));
        QCOMPARE(prefs().getLastAudio(15), 4);
        QCOMPARE(prefs().getLastAudio(16), 0);
    }

    void valuesStoredEarlierSurviveLaterWrites() {
        testing::await(prefs().init());
        prefs().setTextSize(40);
        restart();
        prefs().setColorIndex(2); // rewrites the file: the older value must stay in it
        restart();
        QCOMPARE(prefs().getTextSize(), 40);
        QCOMPARE(prefs().getColorIndex(), 2);
    }

    void sortsPerListCategory_data() {
        QTest::addColumn<Pages>("category");
        QTest::addColumn<Sort>("stored");
        QTest::addColumn<QString>("key");
        QTest::newRow("books namedA") << Pages::book << Sort::namedA << "sort_book";
        QTest::newRow("shop pricedA") << Pages::shop << Sort::pricedA << "sort_shop";
        QTest::newRow("audiobooks updatedA") << Pages::audio << Sort::updatedA << "sort_audiobook";
        QTest::newRow("audiobooks priced") << Pages::audio << Sort::priced << "sort_audiobook";
    }
    void sortsPerListCategory() {
        QFETCH(Pages, category);
        QFETCH(Sort, stored);
        QFETCH(QString, key);
        testing::await(prefs().init());
        prefs().setSort(category, stored);
        restart();
        QCOMPARE(prefs().getSort(category), stored);
        QCOMPARE(fileContents().value(key).toObject().value("value").toString(),
                 SortExtension::name(stored));
    }

    void categoriesWithoutOrderOrFilterStoreNothing() {
        testing::await(prefs().init());
        prefs().setSort(Pages::authorsBook, Sort::named);
        prefs().setOnlyDownloaded(true, Pages::shop);
        QCOMPARE(prefs().getSort(Pages::authorsBook), Sort::updated);
        QCOMPARE(prefs().getOnlyDownloaded(Pages::shop), false);
        prefs().setOnlyDownloaded(true, Pages::audio);
        QCOMPARE(prefs().getOnlyDownloaded(Pages::audio), true);
        QCOMPARE(prefs().getOnlyDownloaded(Pages::book), false);
    }

    void absentNamesAreStoredAsEmptyText() {
        testing::await(prefs().init());
        prefs().setUsername(QStringLiteral("someone"));
        prefs().setUsername(std::nullopt);
        QCOMPARE(prefs().getUsername(), QString());
        restart();
        QCOMPARE(prefs().getUsername(), QString());
    }

    void tokenLivesInOwnerOnlySecureStorage() {
        testing::await(prefs().init());
        const QString token = QStringLiteral("secret-token-123");
        testing::await(prefs().setToken(token));
        QCOMPARE(prefs().getToken(), token);

        // Never in the plain preferences file; the fallback file is readable by its owner only.
        QVERIFY(!fileContents().contains(QStringLiteral("token")));
        QFile secure(platform_->secureFile());
        QVERIFY(secure.exists());
        QCOMPARE(secure.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        restart();
        QCOMPARE(prefs().getToken(), token);
    }

    void clearUserCompletesWithTheTokenStoredEmpty() {
        testing::await(prefs().init());
        testing::await(prefs().setToken(QStringLiteral("t")));
        prefs().setUsername(QStringLiteral("u"));
        prefs().setFirstName(QStringLiteral("f"));
        prefs().setLastName(QStringLiteral("l"));
        testing::await(prefs().clearUser());
        QCOMPARE(prefs().getToken(), QString());
        QCOMPARE(prefs().getUsername(), QString());
        restart();
        QCOMPARE(prefs().getToken(), QString());
        QCOMPARE(prefs().getFirstName(), QString());
        QCOMPARE(prefs().getLastName(), QString());
    }

    void logoutEmptiesTheSignInInOrder() {
        testing::await(prefs().init());
        testing::await(prefs().setToken(QStringLiteral("t")));
        prefs().setUsername(QStringLiteral("u"));
        prefs().setFirstName(QStringLiteral("f"));
        prefs().setLastName(QStringLiteral("l"));
        prefs().logout();
        QCOMPARE(prefs().getToken(), QString());
        QCOMPARE(prefs().getUsername(), QString());
        QCOMPARE(prefs().getFirstName(), QString());
        QCOMPARE(prefs().getLastName(), QString());
        restart();
        QCOMPARE(prefs().getToken(), QString());
    }

    void wronglyTypedStoredValueReadsAsDefault() {
        QFile file(platform_->preferencesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"text_Size": {"type": "string", "value": "big"},
                      "OnlyBook": {"type": "int", "value": 1},
                      "font_family": {"type": "string", "value": "Sans"}})");
        file.close();
        restart();
        QCOMPARE(prefs().getTextSize(), 30);
        QCOMPARE(prefs().getOnlyBook(), false);
        QCOMPARE(prefs().getFontFamily(), QStringLiteral("Sans"));
    }

    void corruptFileStartsFromDefaults() {
        QFile file(platform_->preferencesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{not json");
        file.close();
        restart();
        QVERIFY(prefs().isLoaded());
        QCOMPARE(prefs().getTextSize(), 30);
        prefs().setTextSize(31);
        restart();
        QCOMPARE(prefs().getTextSize(), 31);
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
