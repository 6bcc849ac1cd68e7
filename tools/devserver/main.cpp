// zelvo-devserver: runs the local publisher server for the application.
#include "AccountsFile.h"
#include "DevServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

using zelvo::devserver::ServerConfig;

// Accepts 0 up to the maximum despite the name, and turns text that is not a number into nothing.
// Callers that must not get 0 check for it themselves.
std::optional<int> positive(const QCommandLineParser& parser, const QString& name, int maximum) {
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 0 || value > maximum)
        return std::nullopt;
    return value;
}

// "localhost" is taken as IPv4 127.0.0.1. Any other text is parsed as an address, and text that
// does not parse gives a null address, which the loopback check below refuses.
QHostAddress hostAddress(const QString& text) {
    if (text == QLatin1String("localhost"))
        return QHostAddress(QHostAddress::LocalHost);
    return QHostAddress(text);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelvo-devserver"));
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local publisher server: API host, site host, file mirrors and chat bot."));
    parser.addHelpOption();
    const ServerConfig defaults;
    // The environment variable replaces the built-in token. As this value is the option's default,
    // a given --bot-token still wins over both.
    const QString botToken = qEnvironmentVariable("ZELVO_BOT_TOKEN", defaults.botToken);
    parser.addOptions({
        {QStringLiteral("host"), QStringLiteral("Loopback address to listen on."),
         QStringLiteral("address"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("port"), QStringLiteral("Port (0 picks a free one)."),
         QStringLiteral("port"), QStringLiteral("8765")},
        {QStringLiteral("titles"), QStringLiteral("Catalogue size (1 to 50000)."),
         QStringLiteral("count"), QString::number(defaults.titleCount)},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generated catalogue and files."),
         QStringLiteral("seed"), QString::number(defaults.seed)},
        {QStringLiteral("data"), QStringLiteral("Folder for generated files."),
         QStringLiteral("folder"), QStringLiteral("devserver-data")},
        {QStringLiteral("book-pages"), QStringLiteral("Pages of an ordinary book."),
         QStringLiteral("pages"), QString::number(defaults.bookPages)},
        {QStringLiteral("large-book-pages"), QStringLiteral("Pages of every 25th book."),
         QStringLiteral("pages"), QString::number(defaults.largeBookPages)},
        {QStringLiteral("device-limit"), QStringLiteral("Devices per account."),
         QStringLiteral("count"), QString::number(defaults.deviceLimit)},
        {QStringLiteral("bot-token"), QStringLiteral("Token the chat bot accepts."),
         QStringLiteral("token"), botToken},
        {QStringLiteral("accounts"),
         QStringLiteral(
             "File keeping accounts and sign-ins across restarts "
             "(default: seed-<seed>/accounts-<titles>-titles.json in the data folder; \"none\" "
             "keeps them in memory)."),
         QStringLiteral("file")},
        {QStringLiteral("password-iterations"),
         QStringLiteral("PBKDF2 iterations of each password hashed (1 to 10000000; also "
                        "ZELVO_PASSWORD_ITERATIONS)."),
         QStringLiteral("count"), QString::number(defaults.passwordIterations)},
        {QStringLiteral("test-mode"),
         QStringLiteral("Fix every confirmation code to %1.").arg(defaults.fixedCode)},
    });
    // Exits the process itself on --help or on an unknown option, before any value is read.
    parser.process(app);

    const auto titles = positive(parser, QStringLiteral("titles"), 50000);
    // The range check keeps the value non-negative, so the cast to quint32 below keeps it
    // unchanged.
    const auto seed = positive(parser, QStringLiteral("seed"), std::numeric_limits<int>::max());
    const auto port = positive(parser, QStringLiteral("port"), 65535);
    const auto pages = positive(parser, QStringLiteral("book-pages"), 100000);
    const auto largePages = positive(parser, QStringLiteral("large-book-pages"), 100000);
    const auto deviceLimit = positive(parser, QStringLiteral("device-limit"), 100000);
    const auto iterations = positive(parser, QStringLiteral("password-iterations"), 10000000);
    // The catalogue size and the iteration count must be at least 1. A port of 0 is allowed
    // because it picks a free port.
    if (!titles || *titles == 0 || !seed || !port || !pages || !largePages || !deviceLimit ||
        !iterations || *iterations == 0) {
        err << "invalid number in the options; see --help\n";
        return 2;
    }
    const QHostAddress address = hostAddress(parser.value(QStringLiteral("host")));
    // The check comes before any generation, so a wrong host fails fast with exit status 2.
    if (!address.isLoopback()) {
        err << "the server binds to a loopback address only (127.0.0.1, ::1, localhost)\n";
        return 2;
    }

    ServerConfig config;
    config.titleCount = *titles;
    config.seed = quint32(*seed);
    config.dataFolder = parser.value(QStringLiteral("data"));
    config.bookPages = *pages;
    config.largeBookPages = *largePages;
    config.deviceLimit = *deviceLimit;
    config.passwordIterations = *iterations;
    config.botToken = parser.value(QStringLiteral("bot-token"));
    // This token has no command-line option; it comes only from the environment or the built-in
    // default.
    config.appleFormToken = qEnvironmentVariable("ZELVO_APPLE_FORM_TOKEN", defaults.appleFormToken);
    config.logRequests = true;
    // The switch can only turn test mode on; a default that already has it on stays on.
    config.testMode = config.testMode || parser.isSet(QStringLiteral("test-mode"));
    const QString accounts = parser.value(QStringLiteral("accounts"));
    // A missing option gives an empty value and the default path under the data folder. "none"
    // leaves accountsFile as the config has it.
    if (accounts != QLatin1String("none"))
        config.accountsFile =
            accounts.isEmpty() ? zelvo::devserver::AccountsFile::defaultPath(config) : accounts;

    // Constructing the server generates the catalogue, so the time measured up to here is what the
    // startup line reports as generation time.
    QElapsedTimer timer;
    timer.start();
    zelvo::devserver::DevServer server(config);
    const qint64 generationMs = timer.elapsed();
    // A result of 0 is taken as failure to listen, which exits with status 1, apart from status 2
    // for bad options.
    if (server.listen(address, quint16(*port)) == 0) {
        err << "cannot listen on " << address.toString() << ':' << *port << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << "zelvo-devserver: " << config.titleCount << " titles (seed " << config.seed
        << ") generated in " << generationMs << " ms\n"
        << "zelvo-devserver: listening on " << server.baseUrl() << '\n'
        << "zelvo-devserver: demo account " << config.demoLogin << " / " << config.demoPassword
        << '\n';
    out.flush();
    // After the startup lines are flushed, the server runs until the event loop ends, and its exit
    // status becomes the process's.
    return app.exec();
}
