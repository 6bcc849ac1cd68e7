/*
 * Runs the dev server program with the configuration passed as command-line flags. It then reads
 * the program's standard output until a "listening on" line yields the base address, waiting at
 * most 30 seconds. The constructor throws BenchFailure when no address appeared. The destructor
 * asks the process to stop and kills it if it has not ended within five seconds.
 */
#include "ServerProcess.h"

#include "BenchFailure.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int startLimitMs = 30000;

QStringList argumentsFor(const zelvo::devserver::ServerConfig& config) {
    // Port 0 leaves the choice of port to the server, so the address is known only from its
    // output.
    return {QStringLiteral("--port"),
            QStringLiteral("0"),
            QStringLiteral("--titles"),
            QString::number(config.titleCount),
            QStringLiteral("--seed"),
            QString::number(config.seed),
            QStringLiteral("--data"),
            config.dataFolder,
            QStringLiteral("--book-pages"),
            QString::number(config.bookPages),
            QStringLiteral("--large-book-pages"),
            QString::number(config.largeBookPages),
            QStringLiteral("--accounts"),
            QStringLiteral("none")};
}

} // namespace

ServerProcess::ServerProcess(const zelvo::devserver::ServerConfig& config) {
    // Its warnings reach our error output; the line it logs for every request does not.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("zelvo.devserver.info=false"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A benchmark that aborts takes its server along instead of leaving it running.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(QStringLiteral(ZELVO_DEVSERVER_PROGRAM), argumentsFor(config));

    const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    QDeadlineTimer deadline(startLimitMs);
    QString output;
    // Output is gathered across reads because the line may arrive in pieces. The loop ends on a
    // match, at the deadline, or when no output comes in the time left, as when the program exits
    // early.
    while (baseUrl_.isEmpty() && !deadline.hasExpired() &&
           process_.waitForReadyRead(int(deadline.remainingTime()))) {
        output += QString::fromUtf8(process_.readAllStandardOutput());
        const auto match = listening.match(output);
        if (match.hasMatch())
            baseUrl_ = match.captured(1);
    }
    if (baseUrl_.isEmpty())
        throw BenchFailure(QStringLiteral("the local publisher server did not start: %1")
                               .arg(process_.errorString()));
}

ServerProcess::~ServerProcess() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
}
