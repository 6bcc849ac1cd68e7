#include "AppDelegate.h"
#include "AwaitTask.h"
#include "MainAppWindow.h"
#include "base/AppContext.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/MyApp.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zelvo;

// The real program window with the real platform services, offscreen.
class TestHostWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dataFolder_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dataFolder_.isValid());
        qputenv("ZELVO_DATA_DIR", dataFolder_.path().toUtf8());
    }

    // Runs first: Qt's network information plug-ins, once loaded, stay for the whole process.
    void loadsTheNetworkInformationOnceTheFirstFrameIsUp() {
        const auto pluginsLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) &&
                   maps.readAll().contains("/networkinformation/");
        };
        auto context = std::make_unique<AppContext>();
        host::MainAppWindow window;
        QSignalSpy firstFrame(window.engineView(), &EngineView::firstFramePainted);
        bool loadedBefore = false;
        QTimer everyTurn;
        connect(&everyTurn, &QTimer::timeout,
                [&] { loadedBefore = loadedBefore || (firstFrame.isEmpty() && pluginsLoaded()); });
        everyTurn.start(0);
        window.show();
        QVERIFY(firstFrame.wait(30000));
        QVERIFY(!loadedBefore);
        QVERIFY(pluginsLoaded());
    }

    void registersTheServicesInTheirOrderAndKeepsTheSmallestSize() {
        auto context = std::make_unique<AppContext>();
        host::MainAppWindow window;
        QCOMPARE(context->plugins().names(),
                 QStringList({"audio_session", "connectivity", "app_focus", "window_size",
                              "facebook_login", "google_sign_in", "secure_storage", "audio_player",
                              "application_version", "application_folders", "preferences",
                              "sign_in_with_apple", "sql_database", "sql_database_books", "browser",
                              "mp3_header"}));
        window.show();
        QTRY_VERIFY(qobject_cast<MyApp*>(window.engineView()->root()));
        QCOMPARE(window.windowTitle(), MyApp::windowTitle());

        QCOMPARE(window.minimumSize(), QSize(1200, 800));
        QCOMPARE(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        window.resize(800, 600);
        QCOMPARE(window.size(), QSize(1200, 800));
        window.resize(2400, 1400);
        QCOMPARE(window.size(), QSize(2400, 1400));

        // The preferences reach the data folder given to the program.
        QTRY_VERIFY(Preferences::instance().isLoaded());
        Preferences::instance().setTextSize(33);
        // Written with the other settings of its short while, which may end after the file
        // was first made.
        const auto fileHolds = [this](const QByteArray& part) {
            QFile file(dataFolder_.filePath("preferences.json"));
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(part);
        };
        QTRY_VERIFY(fileHolds("text_Size"));

        // Without a running credential store the token goes to an owner-only file.
        testing::await(Preferences::instance().setToken(QStringLiteral("host-token")));
        QFile fallback(dataFolder_.filePath("secure/credentials.json"));
        if (fallback.exists()) {
            QCOMPARE(fallback.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        QFile preferences(dataFolder_.filePath("preferences.json"));
        QVERIFY(preferences.open(QIODevice::ReadOnly));
        const QByteArray written = preferences.readAll();
        QVERIFY(written.contains("text_Size"));
        QVERIFY(!written.contains("host-token"));
        QCOMPARE(Preferences::instance().getToken(), QStringLiteral("host-token"));
    }

    // Linux desktops give the window no application menu; Ctrl+Q closes it as its Quit would,
    // and the closed window is the last one, which ends the event loop.
    void controlQClosesTheLastWindowAndEndsTheProgram() {
        auto context = std::make_unique<AppContext>();
        QApplication::setQuitOnLastWindowClosed(false);
        host::AppDelegate delegate(*qApp);
        host::MainAppWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        bool stillRunning = false;
        QTimer::singleShot(0, &window,
                           [&window] { QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier); });
        // Only when the key does nothing does this end the loop instead.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&stillRunning] {
            stillRunning = true;
            QApplication::exit(1);
        });
        guard.start(60000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!stillRunning);
        QVERIFY(!window.isVisible());
        QCOMPARE(lastClosed.size(), 1);
    }

    // The window opens centred on the screen it starts on, never with its title bar off it.
    void placement_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QPoint(360, 140);
        QTest::newRow("panel at the top") << QRect(0, 32, 1920, 1048) << QPoint(360, 156);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 2560, 1440) << QPoint(1920 + 680, 320);
        QTest::newRow("smaller than the window") << QRect(0, 24, 1024, 744) << QPoint(0, 24);
    }

    void placement() {
        QFETCH(QRect, available);
        QFETCH(QPoint, position);
        QCOMPARE(host::MainAppWindow::centredPosition(available, host::MainAppWindow::initialSize),
                 position);
    }

    void opensCentredAtItsSize() {
        auto context = std::make_unique<AppContext>();
        host::MainAppWindow window;
        QCOMPARE(window.size(), QSize(1200, 800));
        QCOMPARE(window.pos(), host::MainAppWindow::centredPosition(
                                   window.screen()->availableGeometry(), QSize(1200, 800)));
    }
};

QTEST_MAIN(TestHostWindow)
#include "tst_host_window.moc"
