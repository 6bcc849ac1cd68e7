#include "AwaitTask.h"
#include "PeakMemory.h"
#include "ServerFixture.h"
#include "network/ApiService.h"
#include "network/HttpClient.h"
#include "network/TransportError.h"

#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace zelvo;
using testing::await;
using testing::fault;
using testing::ServerFixture;

namespace {

constexpr qint64 megabyte = 1024 * 1024;

// Sets an environment variable for one test and puts the old value back afterwards.
auto scopedSetting(const char* name, const QByteArray& value) {
    const QByteArray old = qgetenv(name);
    const bool wasSet = qEnvironmentVariableIsSet(name);
    qputenv(name, value);
    return qScopeGuard([name, old, wasSet] {
        if (wasSet)
            qputenv(name, old);
        else
            qunsetenv(name);
    });
}

// Answers every request on its connection with the same bytes, as a broken server would.
class RawServer : public QObject {
public:
    explicit RawServer(QByteArray answer) : answer_(std::move(answer)) {
        listener_.listen(QHostAddress::LocalHost);
        connect(&listener_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = listener_.nextPendingConnection()) {
                connect(client, &QTcpSocket::readyRead, client, [this, client] {
                    if (client->readAll().contains("\r\n\r\n"))
                        client->write(answer_);
                });
            }
        });
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(listener_.serverPort()).arg(path));
    }

private:
    QTcpServer listener_;
    QByteArray answer_;
};

// The failure of a request as text; empty when it succeeded.
template <class Value> QString failureOf(QCoro::Task<Value> task) {
    try {
        await(std::move(task), std::chrono::seconds(60));
        return {};
    } catch (const testing::AwaitTimeout&) {
        return QStringLiteral("never ended");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

} // namespace

// What a broken or hostile server may not do to the API client: take the sign-in token to
// another host, cut an answer short unseen, fill the memory with an endless answer, hold a
// request for good.
class HostileAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void theTokenStaysOnTheApiHost();
    void aRedirectWithinTheApiHostIsFollowed();
    void anAnswerShorterThanItsLengthFails();
    void endlessAnswersEndWithinTheirLimit_data();
    void endlessAnswersEndWithinTheirLimit();
    void aStalledTransferFails();
    void servicesShareTheApplicationsConnections();
};

void HostileAnswersTest::theTokenStaysOnTheApiHost() {
    ServerFixture fixture;
    const QString token = fixture.signInDemo();
    devserver::DevServer otherHost(fixture.server().config());
    QVERIFY(otherHost.listen() != 0);
    auto redirect = fault(QStringLiteral("/v2/media"), devserver::FaultKind::Redirect, 302);
    redirect.redirectTo = otherHost.baseUrl();
    QVERIFY(fixture.server().addFault(redirect));

    ApiService api;
    try {
        await(api.getAll());
        QFAIL("the catalogue came from the other host");
    } catch (const TransportError& error) {
        QCOMPARE(error.kind(), TransportError::Kind::Other);
        QVERIFY2(error.detail().contains(QLatin1String("another host")),
                 qPrintable(error.detail()));
    }
    QVERIFY(!token.isEmpty());
    QVERIFY2(otherHost.requests().isEmpty(), "the other host was asked, with the token");
}

void HostileAnswersTest::aRedirectWithinTheApiHostIsFollowed() {
    ServerFixture fixture;
    fixture.signInDemo();
    auto redirect = fault(QStringLiteral("/v2/media"), devserver::FaultKind::Redirect, 307, 1);
    redirect.redirectTo = fixture.server().baseUrl();
    QVERIFY(fixture.server().addFault(redirect));

    ApiService api;
    const BaseModel catalogue = await(api.getAll());

    QVERIFY(!catalogue.items.value_or(QList<Items>()).isEmpty());
    const auto requests = fixture.requestsTo(QStringLiteral("/v2/media"));
    // Qt may send a GET again when a kept-alive connection closes under it, so count at least.
    QVERIFY(requests.size() >= 2);
    for (const auto& request : requests)
        QCOMPARE(request.header("authorization"), requests.first().header("authorization"));
}

// Both lengths in one answer: the chunks end the body early and the JSON happens to be whole.
void HostileAnswersTest::anAnswerShorterThanItsLengthFails() {
    RawServer server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n"
                     "Transfer-Encoding: chunked\r\n\r\n"
                     "d\r\n{\"items\": []}\r\n0\r\n\r\n");
    HttpClient client;
    const QString failure = failureOf(client.get(server.url(QStringLiteral("/v2/media"))));
    QVERIFY2(failure.contains(QLatin1String("cut short")), qPrintable(failure));
}

void HostileAnswersTest::endlessAnswersEndWithinTheirLimit_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");
    QTest::newRow("catalogue") << 200 << int(TransportError::Kind::Other);
    QTest::newRow("error body") << 500 << int(TransportError::Kind::ErrorAnswer);
}

void HostileAnswersTest::endlessAnswersEndWithinTheirLimit() {
    QFETCH(int, status);
    QFETCH(int, kind);
    const auto limit = scopedSetting("ZELVO_MAX_ANSWER_BYTES", QByteArray::number(16 * megabyte));
    ServerFixture fixture;
    QVERIFY(fixture.server().addFault(
        fault(QStringLiteral("/v2/media"), devserver::FaultKind::Endless, status)));
    const bool measured = testing::PeakMemory::resetPeak();
    const qint64 before = testing::PeakMemory::resident();

    ApiService api;
    try {
        await(api.getAllContent(), std::chrono::seconds(60));
        QFAIL("an endless answer became the catalogue");
    } catch (const TransportError& error) {
        QCOMPARE(int(error.kind()), kind);
        // The start of the error body is kept for the error report: the JSON and some spaces.
        if (error.response())
            QVERIFY(error.response()->body.isObject());
    } catch (const testing::AwaitTimeout&) {
        QFAIL("the endless answer was read for good");
    }
    if (measured) {
        const qint64 growth = testing::PeakMemory::peak() - before;
        QVERIFY2(growth < 64 * megabyte,
                 qPrintable(QStringLiteral("memory grew by %1 MiB").arg(growth / megabyte)));
    }
}

void HostileAnswersTest::aStalledTransferFails() {
    const auto stall = scopedSetting("ZELVO_STALL_TIMEOUT_MS", "300");
    ServerFixture fixture;
    auto slow = fault(QStringLiteral("/v2/author"), devserver::FaultKind::Slow, 200, 1);
    slow.delayMs = 30000;
    QVERIFY(fixture.server().addFault(slow));

    ApiService api;
    try {
        await(api.getAllAuthors(), std::chrono::seconds(20));
        QFAIL("a stalled answer arrived");
    } catch (const TransportError& error) {
        QCOMPARE(error.kind(), TransportError::Kind::ReceiveTimeout);
    } catch (const testing::AwaitTimeout&) {
        QFAIL("the stalled request was held for good");
    }
    // The next request goes through as usual.
    QVERIFY(await(api.getAllAuthors()).items.has_value());
}

void HostileAnswersTest::servicesShareTheApplicationsConnections() {
    ServerFixture fixture;
    ApiService catalogue;
    ApiService authors;
    HttpClient downloads;

    await(catalogue.getAllContent());
    await(authors.getAllAuthors());
    await(downloads.get(QUrl(fixture.server().baseUrl() + QStringLiteral("/v2/author"))));

    QCOMPARE(fixture.server().acceptedConnections(), qint64(1));
}

QTEST_GUILESS_MAIN(HostileAnswersTest)
#include "tst_hostile_answers.moc"
