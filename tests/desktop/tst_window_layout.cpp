/*
 * Runs the whole application in its window for each stored locale and theme, and checks that every
 * visible button and unwrapped label is at least as wide as its size hint. The locale and theme
 * are written through the preferences store before the window exists. The application is then
 * started in the window with main, and the test waits until preferences are loaded and the palette
 * shows the theme's page background. init and cleanup give each row a fresh test platform and
 * window.
 */
#include "AwaitTask.h"
#include "DrainLibrary.h"
#include "TestPlatform.h"
#include "desktop/MainPageMacos.h"
#include "kit/NavigationStack.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Preferences.h"
#include "settings/PreferencesStore.h"
#include "shell/EngineView.h"
#include "shell/Main.h"
#include "shell/MyApp.h"
#include "shell/Theme.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTest>

using namespace zelvo;

// The main window in every language and look at the common window sizes: every control shows
// its whole text. With ZELVO_SCREENSHOT_DIR set, each window is also saved there as a PNG to be
// looked at.
class TestWindowLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestPlatform> platform_;
    std::unique_ptr<EngineView> engine_;

    // Written before show(), which then waits for the palette of this same look.
    static void storeAppearance(const QString& locale, bool dark) {
        PreferencesStore* store = testing::await(PreferencesStore::obtain());
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("locale"), locale)));
        QVERIFY(testing::await(store->setAndWait(QStringLiteral("theme"), dark)));
    }

    MainPageMacos* show(const QSize& size, bool dark) {
        engine_ = std::make_unique<EngineView>(nullptr, EngineView::Start::Manually);
        engine_->resize(size);
        engine_->show();
        testing::await(zelvo::main(engine_.get()));
        auto* app = qobject_cast<MyApp*>(engine_->root());
        const QColor background = (dark ? Theme::darkTheme() : Theme::light()).pageBackground;
        // QTRY_VERIFY and QTRY_COMPARE return with no value on failure, so they sit in a void
        // lambda inside this function, which returns a pointer.
        [&] {
            QTRY_VERIFY(Preferences::instance().isLoaded());
            // The window palette reaching the theme's page background is taken as the sign that
            // the stored look is applied.
            QTRY_COMPARE(app->palette().color(QPalette::Window), background);
        }();
        return qobject_cast<MainPageMacos*>(app->navigationStack()->top());
    }

    // Word-wrapped labels give no text, so the width check skips them: their text can wrap to fit
    // a width below the hint.
    static QString textOf(const QWidget* control) {
        if (auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->text();
        if (auto* label = qobject_cast<const QLabel*>(control))
            return label->wordWrap() ? QString() : label->text();
        return {};
    }

private Q_SLOTS:
    void init() { platform_ = std::make_unique<testing::TestPlatform>(); }
    void cleanup() {
        // The window goes before the application object it reads from.
        engine_.reset();
        testing::drainLibrary();
        platform_.reset();
    }

    void everyTextFits_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        // Three locales, two looks and two sizes make twelve rows. A tag such as
        // de_DE-dark-1200x800 also names the screenshot file.
        for (const char* locale : {"de_DE", "uz_UZ", "ru_RU"}) {
            for (const bool dark : {false, true}) {
                for (const QSize size : {QSize(1200, 800), QSize(1920, 1080)}) {
                    QTest::addRow("%s-%s-%dx%d", locale, dark ? "dark" : "light", size.width(),
                                  size.height())
                        << QString::fromLatin1(locale) << dark << size;
                }
            }
        }
    }
    void everyTextFits() {
        QFETCH(QString, locale);
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        storeAppearance(locale, dark);
        MainPageMacos* page = show(size, dark);
        QVERIFY(page);
        // One more pass of the event loop, so pending layout work is done before widths are read.
        QCoreApplication::processEvents();

        const QString folder = qEnvironmentVariable("ZELVO_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QVERIFY(engine_->grab().save(QDir(folder).filePath(
                QStringLiteral("window-%1.png").arg(QTest::currentDataTag()))));
        }

        for (QWidget* control : page->findChildren<QWidget*>()) {
            const QString text = textOf(control);
            if (text.isEmpty() || !control->isVisible())
                continue;
            QVERIFY2(control->width() >= control->sizeHint().width(),
                     qPrintable(QStringLiteral("\"%1\" is %2 wide, its text needs %3")
                                    .arg(text)
                                    .arg(control->width())
                                    .arg(control->sizeHint().width())));
        }
        // The window is not wider than asked for: nothing forced it open.
        QCOMPARE(engine_->width(), size.width());
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
