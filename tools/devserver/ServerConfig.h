#pragma once

#include "PasswordHash.h"

#include <QString>

namespace zelvo::devserver {

// Everything the server is started with. The catalogue and every generated file follow from
// `seed` and the sizes alone, so two servers with equal settings serve equal data.
struct ServerConfig {
    int titleCount = 300;
    quint32 seed = 1;
    // Generated book databases, MP3 chapters and images are kept here and made on first use.
    QString dataFolder;
    int bookPages = 40;
    // Every 25th book is this long, so readers meet a large book too.
    int largeBookPages = 1200;
    int minChapterSeconds = 3;
    int maxChapterSeconds = 20;
    QString botToken = QStringLiteral("dev-bot-token");
    // The fixed "token" every Apple social sign-up form carries: the application's build setting
    // of the same name.
    QString appleFormToken = QStringLiteral(ZELVO_APPLE_FORM_TOKEN_DEFAULT);
    // Test mode fixes every confirmation code to `fixedCode`; on by default where the test
    // environment (ZELVO_TEST_MODE=1) is set.
    bool testMode = qEnvironmentVariableIntValue("ZELVO_TEST_MODE") == 1;
    QString fixedCode = QStringLiteral("12345");
    int deviceLimit = 3;
    // Confirmation codes sent to one login, wrong codes and wrong passwords tried for it, per
    // hour; and registrations waiting for their codes, across all logins.
    int codesPerHour = 5;
    int wrongCodeTriesPerHour = 10;
    int wrongPasswordsPerHour = 10;
    int maxWaitingRegistrations = 10000;
    // PBKDF2 iterations of each password hashed from now on.
    int passwordIterations = PasswordHash::configuredIterations();
    // When set, accounts, purchases and sign-ins are kept in this file (owner-only) across
    // restarts; empty keeps them in memory only.
    QString accountsFile;
    // Connections. A request whose head or body is larger is refused (431, 413); a connection
    // that waits for a request this long, or whose request is not complete this long after its
    // first byte, is closed. Over `maxConnections`, the one idle longest is closed.
    qsizetype maxHeadBytes = 64 * 1024;
    qsizetype maxBodyBytes = 1024 * 1024;
    int idleTimeoutMs = 15000;
    int requestTimeoutMs = 10000;
    int maxConnections = 512;
    // Threads for work that would hold up the event loop, for each of its two kinds (answers
    // and files, password hashes); 0: one per processor core.
    int workerThreads = 0;
    // What is kept of the requests and the bot's reports for tests: the newest, within a number
    // of entries and of bytes.
    qsizetype recordedRequestCount = 5000;
    qint64 recordedRequestBytes = 16 * 1024 * 1024;
    qsizetype botReportCount = 1000;
    qint64 botReportBytes = 4 * 1024 * 1024;
    // Writes one log line per request (the program does; tests stay quiet).
    bool logRequests = false;
    // Creates the demo account (login and password below) with a few purchased titles.
    bool demoAccount = true;
    QString demoLogin = QStringLiteral("demo@zelvo.test");
    QString demoPassword = QStringLiteral("demo-zelvo");
};

} // namespace zelvo::devserver
