// The compact layout's development program: the compact main page in a phone-sized window, on
// the host's real services and the local publisher server. Not installed.
#include "shell/Main.h"

#include "DevServer.h"
#include "NetworkConnectivity.h"
#include "PhoneWindowSize.h"
#include "PreviewScreens.h"
#include "RegisterGeneratedPlugins.h"
#include "ScriptedProviderServices.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "kit/NavigationStack.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Localization.h"
#include "shell/EngineView.h"
#include "shell/MyApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <memory>

using namespace zelvo;

namespace {

// The start message and the warning about a failed screenshot are both logged under this category.
Q_LOGGING_CATEGORY(logPreview, "zelvo.preview")

struct Options {
    // Portrait by default; --landscape transposes this after --size has been applied.
    QSize size{390, 844};
    bool dark = false;
    QString language;
    QString screen;
    QString screenshot;
    // The time between the first painted frame and the screenshot. Only --screenshot uses it.
    int settleMilliseconds = 2500;
    int serveTitles = 0;
};

// "360x640" gives 360 by 640. Text without exactly one 'x', such as "360", gives a default invalid
// QSize. Non-numbers turn into 0, so "ax640" gives width 0. main rejects both cases.
QSize parsedSize(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2)
        return {};
    return {parts[0].toInt(), parts[1].toInt()};
}

// Matches the language code exactly. An empty or unknown code yields nullopt, and the program then
// keeps its current locale.
std::optional<InterfaceLocale> localeNamed(const QString& name) {
    for (const InterfaceLocale& locale : Localization::supportedLocales()) {
        if (locale.languageCode == name)
            return locale;
    }
    return std::nullopt;
}

// Once the root view has painted: the look, the language, the first screen, and the
// screenshot after the lists have settled.
void showWhenReady(QMainWindow* window, EngineView* view, const Options& options) {
    // The slot runs once, on the first frame, because of SingleShotConnection. Passing the view as
    // context drops the connection if the view is destroyed first.
    QObject::connect(
        view, &EngineView::firstFramePainted, view,
        [=] {
            // toggleTheme only flips the look, so the current one is compared first. Otherwise a
            // dark setting would turn light again.
            if (AppSettingsNotifier::instance().isDark() != options.dark)
                AppSettingsNotifier::instance().toggleTheme();
            if (auto locale = localeNamed(options.language))
                Localization::instance().setLocale(*locale);
            // If the root is not a MyApp, the cast gives null and the first screen is skipped. The
            // look, the language and the screenshot still apply.
            auto* app = qobject_cast<MyApp*>(view->root());
            if (!options.screen.isEmpty() && app) {
                // An unknown screen name opens nothing and prints no error.
                for (const preview::PreviewScreen& screen : preview::previewScreens()) {
                    if (screen.name == options.screen)
                        screen.open(*app->navigationStack());
                }
            }
            if (options.screenshot.isEmpty())
                return;
            // The window is the timer's context, so the shot is dropped if the window goes away.
            // options is captured again by value, because the outer lambda's copy is gone by then.
            QTimer::singleShot(options.settleMilliseconds, window, [window, options] {
                if (!window->grab().save(options.screenshot))
                    qCWarning(logPreview) << "Could not save" << options.screenshot;
                // The program quits even when saving fails, so a screenshot run always ends.
                QApplication::quit();
            });
        },
        Qt::SingleShotConnection);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zelvo"));
    QApplication::setApplicationName(QStringLiteral("Zelvo eBook compact preview"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the compact layout in a phone window."));
    parser.addHelpOption();
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size (default 390x844)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption landscape(QStringLiteral("landscape"),
                                       QStringLiteral("Turn the window on its side."));
    const QCommandLineOption look(QStringLiteral("look"), QStringLiteral("light or dark."),
                                  QStringLiteral("look"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("de (Uzbek Latin), uz or ru."),
                                      QStringLiteral("code"));
    const QCommandLineOption screen(QStringLiteral("screen"),
                                    QStringLiteral("The first screen (see --list-screens)."),
                                    QStringLiteral("name"));
    const QCommandLineOption listScreens(QStringLiteral("list-screens"),
                                         QStringLiteral("Print the first screens and quit."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the window as a PNG and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption settle(QStringLiteral("settle"),
                                    QStringLiteral("Milliseconds before the screenshot."),
                                    QStringLiteral("ms"));
    const QCommandLineOption serve(
        QStringLiteral("serve"),
        QStringLiteral("Start a local publisher server of N titles in this process."),
        QStringLiteral("N"));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("The data folder (default: a new one)."),
                                     QStringLiteral("folder"));
    const QCommandLineOption scriptedProviders(
        QStringLiteral("scripted-providers"),
        QStringLiteral("Google, Facebook and Apple sign in at once as this login, with tokens of "
                       "the local server's provider stand-in (the server must be in test mode; "
                       "--serve starts it so)."),
        QStringLiteral("login"));
    parser.addOptions({size, landscape, look, language, screen, listScreens, screenshot, settle,
                       serve, dataDir, scriptedProviders});
    // QCommandLineParser::process prints help or the parse error and exits the program for --help
    // and for unknown options.
    parser.process(app);

    // Listing happens before any folder, server or window is made, so it has no side effects.
    if (parser.isSet(listScreens)) {
        QTextStream out(stdout);
        for (const preview::PreviewScreen& each : preview::previewScreens())
            out << each.name << "\t" << each.description << Qt::endl;
        return EXIT_SUCCESS;
    }

    Options options;
    if (parser.isSet(size))
        options.size = parsedSize(parser.value(size));
    // Malformed text and a zero side both end here, before anything is started.
    if (!options.size.isValid() || options.size.isEmpty()) {
        QTextStream(stderr) << "--size takes WxH, for example 360x640" << Qt::endl;
        return EXIT_FAILURE;
    }
    if (parser.isSet(landscape))
        options.size.transpose();
    // Any value other than "dark", a missing one included, means light.
    options.dark = parser.value(look) == QStringLiteral("dark");
    options.language = parser.value(language);
    options.screen = parser.value(screen);
    options.screenshot = parser.value(screenshot);
    if (parser.isSet(settle))
        options.settleMilliseconds = parser.value(settle).toInt();

    // A data folder of its own unless one is named, so a preview never meets the program's.
    QTemporaryDir scratch;
    // The temporary folder is removed when main returns. A folder named with --data-dir is kept.
    const QString data = parser.isSet(dataDir) ? parser.value(dataDir) : scratch.path();
    // The variable is set before the context, the window and the server are created below.
    qputenv("ZELVO_DATA_DIR", QDir(data).absolutePath().toUtf8());

    std::unique_ptr<devserver::DevServer> server;
    // Made even without --serve, so it lives for the whole of main beside the server that may use
    // it.
    QTemporaryDir serverData;
    if (parser.isSet(serve)) {
        devserver::ServerConfig config;
        config.titleCount = parser.value(serve).toInt();
        config.dataFolder = serverData.path();
        // Test mode is switched on only for scripted providers, because their tokens come from the
        // server's test path.
        if (parser.isSet(scriptedProviders))
            config.testMode = true;
        server = std::make_unique<devserver::DevServer>(config);
        // A zero from listen() counts as failure, and the program stops before any host variable
        // points at the server.
        if (server->listen() == 0) {
            QTextStream(stderr) << "The local publisher server could not start" << Qt::endl;
            return EXIT_FAILURE;
        }
        // The API, site and bot hosts all point at the one in-process server.
        for (const char* name : {"ZELVO_API_HOST", "ZELVO_SITE_HOST", "ZELVO_BOT_API_HOST"})
            qputenv(name, server->baseUrl().toUtf8());
    }

    AppContext context;
    QMainWindow window;
    // The view is parented to the window, which owns it. Manual start lets the application begin
    // only after the window is shown.
    auto* view = new EngineView(&window, EngineView::Start::Manually);
    window.setCentralWidget(view);
    // The generated plugins go in first; the scripted providers are added after them.
    host::RegisterGeneratedPlugins(context.plugins(), window,
                                   std::make_unique<host::PhoneWindowSize>(&window, options.size));
    if (parser.isSet(scriptedProviders))
        preview::registerScriptedProviders(context.plugins(), parser.value(scriptedProviders));
    // Watching starts only when the connectivity plugin really is the host's NetworkConnectivity.
    // Any other plugin is left as it is.
    if (auto* connectivity =
            qobject_cast<host::NetworkConnectivity*>(findPlugin<platform::ConnectivityPlugin>()))
        connectivity->startWatching();
    // Connecting before show() makes sure the first frame cannot be painted before anything
    // listens for it.
    showWhenReady(&window, view, options);
    window.show();
    // A zero-delay timer runs once the event loop is running. The application's main coroutine is
    // then started detached, with this log line as its context.
    QTimer::singleShot(0, view, [view] {
        startDetached(zelvo::main(view, Layout::compact),
                      {logPreview(), QStringLiteral("Starting the compact layout")});
    });
    return app.exec();
}
