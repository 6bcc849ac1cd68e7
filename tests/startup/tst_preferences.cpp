/*
 * Tests of Preferences and the store beneath it. They cover defaults before the load, writes that
 * survive restarts, per-category sorts and filters, and the token kept apart in secure storage.
 * They also cover damaged or unwritable files, batched writes, and how failures reach callers and
 * the user. restart() stands for a new process over the same files and awaits init() again. A
 * message handler installed for the whole test case records warnings as "category: message" under
 * a mutex, and warned() searches them. ControlledSecureStorage lets a test delay the token read
 * and make writes and removals throw.
 */
#include "AwaitTask.h"
#include "JsonPreferencesStorePlugin.h"
#include "KeychainSecureStorage.h"
#include "TestPlatform.h"
#include "base/ErrorReporter.h"
#include "platform/PlatformError.h"
#include "platform/SecureStoragePlugin.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "settings/SortExtension.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace zelvo;

namespace {

// Warnings logged while a test runs, as "category: message", from any thread.
QMutex warningsMutex;
// Cleared in init, so each test sees only its own warnings.
QStringList warnings;
// The handler that was installed before collectWarnings. Every message is passed on to it, and it
// is put back in cleanupTestCase.
QtMessageHandler testHandler = nullptr;

// Only warnings are recorded, but every message is forwarded so that QTest still prints and judges
// it. The mutex matters because warnings may come from store threads.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg) {
        QMutexLocker lock(&warningsMutex);
        warnings << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
    }
    testHandler(type, context, message);
}

// The category must open the warning and be followed by ": ", while part may appear anywhere. For
// example, ("zelvo.preferences", "text_Size") matches "zelvo.preferences: write of text_Size
// failed".
bool warned(const QString& category, const QString& part) {
    QMutexLocker lock(&warningsMutex);
    for (const QString& warning : std::as_const(warnings)) {
        if (warning.startsWith(category + QStringLiteral(": ")) && warning.contains(part))
            return true;
    }
    return false;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // Gives an empty array when the file cannot be opened, so a missing file never equals
    // non-empty expected contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    // On failure, QVERIFY returns only from this helper, so the calling test goes on running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

// Secure storage whose answers the test controls: a stored token that may arrive only when
// the test says so, and writes and removals that fail with a given message.
class ControlledSecureStorage : public platform::SecureStoragePlugin {
    Q_OBJECT
public:
    // The token that read answers, or nullopt when none is stored.
    std::optional<QString> stored;
    // When true, read waits for answered() before it replies.
    bool answersLate = false;
    // When non-empty, write and remove throw PlatformError with this text before stored changes.
    QString failure;

    void answerNow() { Q_EMIT answered(); }

    QCoro::Task<std::optional<QString>> read(QString) override {
        // The QPointer lets a read that outlives the storage answer nullopt instead of touching a
        // destroyed object.
        QPointer<ControlledSecureStorage> self(this);
        if (answersLate)
            co_await qCoro(this, &ControlledSecureStorage::answered);
        co_return self ? self->stored : std::nullopt;
    }
    QCoro::Task<> write(QString, QString value) override {
        // Throws before the assignment, so a failed write leaves the old token in place.
        failIfAsked();
        stored = value;
        co_return;
    }
    QCoro::Task<> remove(QString) override {
        failIfAsked();
        stored.reset();
        co_return;
    }

Q_SIGNALS:
    void answered();

private:
    void failIfAsked() const {
        if (!failure.isEmpty())
            throw platform::PlatformError(failure);
    }
};

class TestPreferences : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;

    Preferences& prefs() { return Preferences::instance(); }

    // A new process over the same files.
    void restart() {
        platform_->restart();
        testing::await(prefs().init());
    }

    // Ownership moves to the platform registry, and the returned pointer lets the test steer the
    // storage.
    ControlledSecureStorage* useControlledSecureStorage() {
        auto storage = std::make_unique<ControlledSecureStorage>();
        ControlledSecureStorage* controlled = storage.get();
        platform_->registry().add(std::move(storage));
        return controlled;
    }

    // Each top-level key maps to an object with "type" and "value". A missing or unparsable file
    // gives an empty object.
    QJsonObject fileContents() {
        QFile file(platform_->preferencesFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

private Q_SLOTS:
    // Installed once for the whole test case and restored at its end.
    void initTestCase() { testHandler = qInstallMessageHandler(collectWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(testHandler); }
    void init() {
        platform_ = std::make_unique<testing::TestPlatform>();
        QMutexLocker lock(&warningsMutex);
        warnings.clear();
    }
    void cleanup() { platform_.reset(); }

    // Before init, getters answer defaults and setters are dropped, not queued. After init, the
    // early OnlyBook and username writes are nowhere to be seen.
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
        // The audio id goes in as text but is read back as a number: 15 gives 4, and an unknown 16
        // gives 0.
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

    // Every stored change is announced with its key, the sign-in included; nothing is announced
    // for a write dropped before the preferences have loaded.
    void changesAreSignalledWithTheirKey() {
        QSignalSpy changes(&prefs(), &Preferences::changed);
        prefs().setOnlyBook(true);
        QCOMPARE(changes.size(), 0);
        testing::await(prefs().init());
        changes.clear();
        prefs().setOnlyBook(true);
        prefs().setSort(Pages::shop, Sort::namedA);
        testing::await(prefs().setToken(QStringLiteral("signal-token")));
        QStringList keys;
        for (const auto& change : changes)
            keys << change.at(0).toString();
        // Keys come in call order, and the token is announced under "token" even though it is
        // stored apart from the file.
        QCOMPARE(keys, QStringList({"OnlyBook", "sort_shop", "token"}));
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
        // Each list category has its own key, and the file keeps the sort's SortExtension name
        // under "value".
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

    // authorsBook has no sort and shop has no downloaded filter, so those setters store nothing
    // and the getters keep their defaults. The audio filter stays apart from the book filter.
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

    // nullopt is stored as empty text and reads as an empty string both before and after restart.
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
        // The User bits describe the current user and are masked out. What remains must be exactly
        // owner read and write: no group, other or execute bits.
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
        // clearUser is awaited, so the token is already stored empty when it completes.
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
        // logout is not awaited, yet every sign-in value reads empty at once and the token stays
        // empty after restart.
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
        // The types don't match: text_Size is stored as a string and OnlyBook as an int, so both
        // read as defaults. font_family matches its type and is used.
        file.write(R"({"text_Size": {"type": "string", "value": "big"},
                      "OnlyBook": {"type": "int", "value": 1},
                      "font_family": {"type": "string", "value": "Sans"}})");
        file.close();
        restart();
        QCOMPARE(prefs().getTextSize(), 30);
        QCOMPARE(prefs().getOnlyBook(), false);
        QCOMPARE(prefs().getFontFamily(), QStringLiteral("Sans"));
    }

    void unparsableFileIsKeptAsideAndDefaultsApply_data() {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("broken JSON") << QByteArray("{not json");
        QTest::newRow("cut short") << QByteArray("{\"text_Size\": {\"type\": \"int\", \"val");
        // Three kinds of damage: invalid JSON, JSON cut short, and valid JSON whose top level is
        // an array instead of an object.
        QTest::newRow("not an object") << QByteArray(R"([{"type": "int", "value": 40}])");
    }
    void unparsableFileIsKeptAsideAndDefaultsApply() {
        QFETCH(QByteArray, damaged);
        writeFile(platform_->preferencesFile(), damaged);
        restart();
        QVERIFY(prefs().isLoaded());
        QCOMPARE(prefs().getTextSize(), 30);
        // The damaged bytes are copied unchanged to ".corrupt" beside the file, and a
        // zelvo.preferences warning names that copy.
        const QString corruptCopy = platform_->preferencesFile() + QStringLiteral(".corrupt");
        QCOMPARE(contentsOf(corruptCopy), damaged);
        QVERIFY(warned(QStringLiteral("zelvo.preferences"), corruptCopy));

        // The next write starts a fresh file and leaves the damaged copy alone.
        prefs().setTextSize(31);
        restart();
        QCOMPARE(prefs().getTextSize(), 31);
        QCOMPARE(contentsOf(corruptCopy), damaged);
    }

    void failedWriteIsReported() {
        // A file where the preferences folder should be: nothing can be written there.
        const QString blocked = platform_->root() + QStringLiteral("/blocked");
        writeFile(blocked, "not a folder");
        // The store's folder path is a plain file, so every write to it fails.
        platform_->registry().add(std::make_unique<host::JsonPreferencesStorePlugin>(
            blocked + QStringLiteral("/preferences.json")));
        testing::await(prefs().init());
        // The spy is made after init, when the loaded store exists.
        QSignalSpy failures(PreferencesStore::loaded(), &PreferencesStore::writeFailed);

        prefs().setTextSize(35);
        // The value still reads 35 from memory even though it never reached disk. The failure then
        // arrives asynchronously with the key.
        QCOMPARE(prefs().getTextSize(), 35);
        QTRY_COMPARE(failures.count(), 1);
        QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("text_Size"));
        QVERIFY(warned(QStringLiteral("zelvo.preferences"), QStringLiteral("text_Size")));
    }

    // A full disk (here a file size limit of the process) must neither empty the file nor pass
    // for success: the next start would lose the user's name, device key and settings.
    void fullDiskKeepsTheFileAndSaysSo() {
        testing::await(prefs().init());
        prefs().setUsername(QStringLiteral("demo@zelvo.test"));
        prefs().setTextSize(33);
        // Waits until the earlier writes are on disk, so that "before" holds both of them.
        QTRY_COMPARE(fileContents()
                         .value(QStringLiteral("text_Size"))
                         .toObject()
                         .value(QStringLiteral("value")),
                     QJsonValue(33));
        const QByteArray before = contentsOf(platform_->preferencesFile());
        QSignalSpy failures(PreferencesStore::loaded(), &PreferencesStore::writeFailed);
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);

        // Going past RLIMIT_FSIZE would raise SIGXFSZ and end the process. With the signal
        // ignored, the write fails instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit normal{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &normal), 0);
        rlimit full = normal;
        // The file already holds a username and a text size, which is more than 16 bytes, so any
        // rewrite runs out of room.
        full.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
        prefs().setTextSize(40);
        // qWaitFor is used instead of QTRY so that the normal limit is restored even when no
        // failure arrives within 20 s.
        const bool failed = QTest::qWaitFor([&] { return failures.count() == 1; }, 20000);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &normal), 0);

        QVERIFY(failed);
        QCOMPARE(contentsOf(platform_->preferencesFile()), before);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().first().toString(), qtTrId("toast.settings_not_saved_disk_full"));
        restart();
        QCOMPARE(prefs().getUsername(), QStringLiteral("demo@zelvo.test"));
        QCOMPARE(prefs().getTextSize(), 33);
    }

    // Playback and the reader store their place every second or more often: what is set within
    // a short while goes to the file in one write, with the last value of each key.
    void writesOfAShortWhileGoToTheFileOnce() {
        testing::await(prefs().init());
        // fileWrites counts the JSON plugin's writes, so the batching can be measured.
        auto* store = platform_->registry().find<platform::PreferencesStorePlugin>();
        auto* file = qobject_cast<host::JsonPreferencesStorePlugin*>(store);
        QVERIFY(file);
        const int writesBefore = file->fileWrites();
        for (int page = 1; page <= 20; ++page)
            prefs().setLastPage(QStringLiteral("kitob"), page);
        prefs().setTextSize(36);
        // Right after the calls nothing new is in the file, because the write waits for its
        // window.
        QVERIFY(!fileContents().contains(QStringLiteral("text_Size")));

        QTRY_COMPARE(fileContents().value(QStringLiteral("last/kitob")).toObject().value("value"),
                     QJsonValue(20));
        // Twenty-one sets end in exactly one write, holding the last page, 20, and the text size.
        QCOMPARE(file->fileWrites(), writesBefore + 1);
        QCOMPARE(fileContents().value(QStringLiteral("text_Size")).toObject().value("value"),
                 QJsonValue(36));

        // A write that must be on disk before the caller goes on does not wait for the window.
        prefs().setColorIndex(2);
        // setAndWait writes at once and carries the still-waiting ColorIndex with it. That makes
        // one more write, with ColorIndex 2 on disk.
        QVERIFY(testing::await(PreferencesStore::loaded()->setAndWait(QStringLiteral("font_family"),
                                                                      QStringLiteral("Sans"))));
        QCOMPARE(file->fileWrites(), writesBefore + 2);
        QCOMPARE(fileContents().value(QStringLiteral("ColorIndex")).toObject().value("value"),
                 QJsonValue(2));
    }

    // What still waits for its window is written when the program ends.
    void aWaitingWriteIsMadeAtTheEnd() {
        testing::await(prefs().init());
        prefs().setTextSize(44);
        prefs().setUsername(QStringLiteral("oxirgi"));
        // No wait before restart, so both values are still in the waiting write when the old
        // instance ends.
        restart();
        QCOMPARE(prefs().getTextSize(), 44);
        QCOMPARE(prefs().getUsername(), QStringLiteral("oxirgi"));
    }

    // Settings written together fail together: each is reported, the user is told once.
    void aFailedWriteOfSeveralSettingsIsShownOnce() {
        const QString blocked = platform_->root() + QStringLiteral("/blocked");
        writeFile(blocked, "not a folder");
        platform_->registry().add(std::make_unique<host::JsonPreferencesStorePlugin>(
            blocked + QStringLiteral("/preferences.json")));
        testing::await(prefs().init());
        QSignalSpy failures(PreferencesStore::loaded(), &PreferencesStore::writeFailed);
        QSignalSpy notices(&ErrorReporter::instance(), &ErrorReporter::noticeRequested);

        prefs().setTextSize(35);
        prefs().setColorIndex(1);
        prefs().setUsername(QStringLiteral("demo@zelvo.test"));
        // Three keys in one failed write give three writeFailed signals but only one
        // settings_not_saved notice.
        QTRY_COMPARE(failures.count(), 3);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.first().first().toString(), qtTrId("toast.settings_not_saved"));
    }

    void preferencesAreUsableBeforeTheStoredTokenArrives_data() {
        QTest::addColumn<bool>("tokenSetMeanwhile");
        QTest::newRow("stored token arrives") << false;
        QTest::newRow("token set meanwhile wins") << true;
    }
    void preferencesAreUsableBeforeTheStoredTokenArrives() {
        QFETCH(bool, tokenSetMeanwhile);
        ControlledSecureStorage* storage = useControlledSecureStorage();
        storage->stored = QStringLiteral("stored-token");
        storage->answersLate = true;

        // init is started but not awaited. The preferences load while the token read waits for
        // answerNow().
        auto initializing = prefs().init();
        QTRY_VERIFY(prefs().isLoaded());
        prefs().setTextSize(36);
        QCOMPARE(prefs().getTextSize(), 36);
        // Until the stored token arrives, the token reads empty.
        QCOMPARE(prefs().getToken(), QString());
        if (tokenSetMeanwhile)
            testing::await(prefs().setToken(QStringLiteral("new-token")));

        storage->answerNow();
        testing::await(std::move(initializing));
        // A token set while the read waited is newer, so the late stored token does not overwrite
        // it.
        QCOMPARE(prefs().getToken(),
                 tokenSetMeanwhile ? QStringLiteral("new-token") : QStringLiteral("stored-token"));
    }

    void failedTokenStoreReachesTheCaller_data() {
        QTest::addColumn<bool>("signingOut");
        QTest::newRow("storing a token") << false;
        QTest::newRow("signing out") << true;
    }
    void failedTokenStoreReachesTheCaller() {
        QFETCH(bool, signingOut);
        ControlledSecureStorage* storage = useControlledSecureStorage();
        testing::await(prefs().init());
        // From here on, every write or removal in the storage throws with this message.
        storage->failure = QStringLiteral("the store is locked");
        try {
            if (signingOut)
                testing::await(prefs().clearUser());
            else
                testing::await(prefs().setToken(QStringLiteral("t")));
            // Reached only if no exception came back through the await.
            QFAIL("the failure did not reach the caller");
        } catch (const platform::PlatformError& error) {
            QCOMPARE(error.message(), storage->failure);
        }
        // The failure is also logged under zelvo.preferences with the storage's message.
        QVERIFY(warned(QStringLiteral("zelvo.preferences"), storage->failure));
    }

    void unwritableSecretFileReachesTheCaller() {
        testing::await(prefs().init());
        // A file where the secret folder should be.
        writeFile(platform_->root() + QStringLiteral("/secure"), "not a folder");
        try {
            testing::await(prefs().setToken(QStringLiteral("t")));
            QFAIL("the failure did not reach the caller");
        } catch (const platform::PlatformError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("secure")),
                     qPrintable(error.message()));
        }
    }

    void secretFileOpenToOthersIsNarrowedToItsOwner() {
        testing::await(prefs().init());
        testing::await(prefs().setToken(QStringLiteral("secret")));
        // Group and other read bits are added by hand. At the next start the token is still read,
        // the file is narrowed back to its owner, and "narrowed" is logged under
        // zelvo.credentials.
        QFile::setPermissions(platform_->secureFile(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
        restart();
        QCOMPARE(prefs().getToken(), QStringLiteral("secret"));
        QCOMPARE(QFile::permissions(platform_->secureFile()) &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(warned(QStringLiteral("zelvo.credentials"), QStringLiteral("narrowed")));
    }

    void damagedSecretFileIsKeptAside() {
        // The folder is made first so that the damaged file can be placed where the store looks
        // for it.
        QDir().mkpath(QFileInfo(platform_->secureFile()).absolutePath());
        writeFile(platform_->secureFile(), "{damaged");
        restart();
        // The damaged file is copied unchanged to ".corrupt". A later token goes to a fresh file,
        // and the copy stays as it was.
        QCOMPARE(prefs().getToken(), QString()); // signed out, not stuck
        const QString corruptCopy = platform_->secureFile() + QStringLiteral(".corrupt");
        QCOMPARE(contentsOf(corruptCopy), QByteArray("{damaged"));

        testing::await(prefs().setToken(QStringLiteral("fresh")));
        restart();
        QCOMPARE(prefs().getToken(), QStringLiteral("fresh"));
        QCOMPARE(contentsOf(corruptCopy), QByteArray("{damaged"));
    }

    void onlyAMissingCredentialStoreSwitchesToTheFile_data() {
        using Answer = host::KeychainSecureStorage::StoreAnswer;
        // Each row pairs a keychain error with the answer that answerOf must give. Only
        // NoBackendAvailable and OtherError mean that no store runs. Denial and a failed delete
        // stay failures.
        QTest::addColumn<QKeychain::Error>("error");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("no error") << QKeychain::NoError << Answer::Done;
        QTest::newRow("not found") << QKeychain::EntryNotFound << Answer::NotFound;
        QTest::newRow("no backend") << QKeychain::NoBackendAvailable << Answer::NoStoreRuns;
        QTest::newRow("0.13 without a store") << QKeychain::OtherError << Answer::NoStoreRuns;
        QTest::newRow("unlock refused") << QKeychain::AccessDeniedByUser << Answer::Failed;
        QTest::newRow("access denied") << QKeychain::AccessDenied << Answer::Failed;
        QTest::newRow("cannot delete") << QKeychain::CouldNotDeleteEntry << Answer::Failed;
    }
    void onlyAMissingCredentialStoreSwitchesToTheFile() {
        QFETCH(QKeychain::Error, error);
        QFETCH(host::KeychainSecureStorage::StoreAnswer, answer);
        // answerOf is called statically, so no keychain is touched.
        QCOMPARE(host::KeychainSecureStorage::answerOf(error), answer);
    }
};

// QTEST_GUILESS_MAIN runs without a GUI application object.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
