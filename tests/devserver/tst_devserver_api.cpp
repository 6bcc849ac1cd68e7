/*
 * Runs one DevServer on loopback and checks its HTTP behaviour from the outside: catalogue
 * queries, sign-in state, fault switches, mirror transfers, connection handling, record limits and
 * throttle arithmetic. initTestCase builds a single shared server with 60 titles, seed 11 and a
 * temporary data folder, and takes a bearer token for the demo login. init clears endpoint faults,
 * mirror faults and bot reports before every test function, so switches set by one test do not
 * leak into the next. Tests that need other settings start an extra server through startServer,
 * which copies the shared configuration. Requests go through three clients: LoopbackClient for
 * whole answers, RawConnection for exact bytes (pipelining, framing, timeouts), and
 * QNetworkAccessManager for transfers that must stay in flight while other requests are made.
 */
#include "DevServer.h"
#include "LoopbackClient.h"
#include "RawConnection.h"
#include "Throttle.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo::devserver;
using testing::Answer;
using testing::LoopbackClient;
using testing::RawConnection;

namespace {

// Query fragment that selects the fields carrying purchase state. The first fieldsSelection row
// expects exactly these keys, with old_price allowed to be missing.
const QString purchaseFields =
    QStringLiteral("fields=id,title,purchased,iscampaign,read,pricesum,old_price");

// Sorts the keys so a QCOMPARE against a sorted expected list does not depend on key order.
QStringList keysOf(const QJsonObject& object) {
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

} // namespace

// QtTest runs the private slots in declaration order. Each slot ending in _data supplies the rows
// for the slot of the same name without the suffix.
class DevServerApiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void bindsToLoopbackOnly();
    void purchaseStateBelongsToTheBearersUser();
    void paymentPageConfirmationBuysForTheSessionUser();
    void fieldsSelection_data();
    void fieldsSelection();
    void idsAreParsedStrictly_data();
    void idsAreParsedStrictly();
    void endpointFaults_data();
    void endpointFaults();
    void faultWithACountWearsOff();
    void audiobookCarriesChaptersOnTheMirrors();
    void mirrorTransfers_data();
    void mirrorTransfers();
    void mirrorSwitchesPerServerAndPerFile();
    void clientLeavingMidTransferLeavesTheServerServing();
    void botRecordsEveryReport();
    void readMarkAndOrderHistoryNeedASignIn();
    void keptAliveAnswersAreNotHeldBack();
    void pipelinedAnswersComeWholeAndInOrder();
    void http10ClosesUnlessAskedToKeepAlive_data();
    void http10ClosesUnlessAskedToKeepAlive();
    void headIsAnsweredLikeGetWithoutBody();
    void faultStatusesAreFinalAnswers_data();
    void faultStatusesAreFinalAnswers();
    void bodiesOverTheLimitAreRefusedUnread_data();
    void bodiesOverTheLimitAreRefusedUnread();
    void slowAndIdleConnectionsAreClosed();
    void hostIsRequiredByHttp11_data();
    void hostIsRequiredByHttp11();
    void unfinishedFilesOfAKilledServerAreRemoved();
    void idleConnectionsMakeRoomForNewClients();
    void recordsKeepABoundedNumberOfBytes();
    void largeWorkDoesNotHoldUpOtherRequests_data();
    void largeWorkDoesNotHoldUpOtherRequests();
    void twoServersMakeOneBookAtOnce();
    void throttleSendsExactlyTheRate_data();
    void throttleSendsExactlyTheRate();
    void slowThrottleDeliversWhole();

private:
    // Builds raw request bytes for the shared server's port, leaving version and headers to
    // RawConnection::request's defaults. Tests join several of these in one send to pipeline
    // requests.
    QByteArray request(const QByteArray& path, const QByteArray& method = "GET") const {
        return RawConnection::request(method, path, server_->port());
    }

    // A further small server on the same data, with some settings changed.
    std::unique_ptr<DevServer> startServer(const std::function<void(ServerConfig&)>& adjust) {
        // Starts from the shared server's configuration, so the new server uses the same data
        // folder and seed unless adjust changes them.
        ServerConfig config = server_->config();
        // Set before adjust runs, so a caller can still change the title count. The shared server
        // has 60 titles.
        config.titleCount = 10;
        adjust(config);
        auto server = std::make_unique<DevServer>(config);
        // Returns nullptr when listen reports port 0. Callers QVERIFY the pointer before using it.
        return server->listen() != 0 ? std::move(server) : nullptr;
    }

    // Members are destroyed in reverse order, so client_ and server_ are gone before this
    // temporary folder and its generated books are removed.
    QTemporaryDir data_;
    // Shared by every test function. Registered users and read marks stay for the whole run,
    // because init clears only faults and bot reports.
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<LoopbackClient> client_;
    // Bearer token of the configured demo login. Tests that need a signed-in user use it.
    QString demoToken_;
};

// Runs once before all test functions. bookPages of 8 keeps the generated book files small.
void DevServerApiTest::initTestCase() {
    ServerConfig config;
    config.titleCount = 60;
    config.seed = 11;
    config.dataFolder = data_.path();
    config.bookPages = 8;
    config.testMode = true;
    server_ = std::make_unique<DevServer>(config);
    QVERIFY(server_->listen() != 0);
    client_ = std::make_unique<LoopbackClient>(server_->baseUrl());
    // The token must not be empty, because several tests tell signed-in answers from signed-out
    // ones with it.
    demoToken_ = server_->tokenFor(config.demoLogin);
    QVERIFY(!demoToken_.isEmpty());
}

// QtTest calls this before each test function and before each data row. Recorded requests are not
// cleared here; the test that counts them clears them itself.
void DevServerApiTest::init() {
    server_->clearFaults();
    server_->clearMirrorFaults();
    server_->clearBotReports();
}

// A second server on the same configuration must refuse both the wildcard address and the literal
// 0.0.0.0. listen returns port 0 when it refuses.
void DevServerApiTest::bindsToLoopbackOnly() {
    DevServer other(server_->config());
    QCOMPARE(other.listen(QHostAddress::Any, 0), quint16(0));
    QCOMPARE(other.listen(QHostAddress(QStringLiteral("0.0.0.0")), 0), quint16(0));
}

// A newly added user owns nothing. Purchase flags in the catalogue must follow the bearer's own
// user, and an empty, missing or unknown token counts as signed out.
void DevServerApiTest::purchaseStateBelongsToTheBearersUser() {
    server_->addUser("other@zelvo.test", "secret1", "Other", "User");
    const QString otherToken = server_->tokenFor("other@zelvo.test");
    const QString login = server_->config().demoLogin;
    const QString path = "/v2/media?limit=9999&" + purchaseFields;

    // Collects the ids of the items whose purchased flag is 1, as seen by the given token.
    const auto purchasedIds = [this, &path](const QString& token) {
        QSet<int> ids;
        const Answer answer = client_->get(path, token);
        for (const QJsonValue& item : answer.json().value("items").toArray()) {
            if (item["purchased"].toInt() == 1)
                ids.insert(item["id"].toInt());
        }
        return ids;
    };
    const QSet<int> demoOwned = purchasedIds(demoToken_);
    QVERIFY(!demoOwned.isEmpty());
    // Every id the demo user sees as purchased must also be purchased in the server's own records.
    for (const int id : demoOwned)
        QVERIFY(server_->isPurchased(login, id));
    QVERIFY(purchasedIds(otherToken).isEmpty());
    QVERIFY(purchasedIds(QString("")).isEmpty());   // "Bearer " alone: signed out
    QVERIFY(purchasedIds(QString()).isEmpty());     // no header at all
    QVERIFY(purchasedIds("not-a-token").isEmpty()); // unknown token: signed out
    // limit=9999 returns all 60 titles, so the sets above are drawn from the whole catalogue.
    QCOMPARE(client_->get(path, demoToken_).json()["items"].toArray().size(), 60);
}

// Buys one title through the payment page flow for a new user. Only that user's state may change,
// and the user's order history then holds exactly one order.
void DevServerApiTest::paymentPageConfirmationBuysForTheSessionUser() {
    server_->addUser("buyer@zelvo.test", "secret1", "Buyer", "User");
    const QString token = server_->tokenFor("buyer@zelvo.test");
    // Title index 5 is an arbitrary choice. Because the buyer is new, its purchased flag must
    // start at 0.
    const int id = server_->catalogue().titles()[5].id;
    const QString one = QStringLiteral("/v2/media?id=%1&").arg(id) + purchaseFields;
    QCOMPARE(client_->get(one, token).json()["items"][0]["purchased"].toInt(), 0);

    // The payment page takes the token as the sessionID query value. The page must link to the
    // confirm endpoint, and an unknown sessionID gets 401.
    const Answer page =
        client_->get(QStringLiteral("/newapi/site/payment?sessionID=%1&id=%2").arg(token).arg(id));
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("/newapi/site/payment/confirm"));
    QCOMPARE(client_->get("/newapi/site/payment?sessionID=nobody&id=" + QString::number(id)).status,
             401);

    // The purchase itself is a form POST carrying the same sessionID and the title id.
    const Answer paid = client_->postForm("/newapi/site/payment/confirm",
                                          {{"sessionID", token}, {"ids", QString::number(id)}});
    QCOMPARE(paid.status, 200);
    QCOMPARE(client_->get(one, token).json()["items"][0]["purchased"].toInt(), 1);
    // The demo user's flag is compared with the server's record rather than a fixed value, because
    // the demo user may already own this title.
    QCOMPARE(client_->get(one, demoToken_).json()["items"][0]["purchased"].toInt(),
             server_->isPurchased(server_->config().demoLogin, id) ? 1 : 0);
    const QJsonArray orders =
        client_->get("/v2/user/order-history", token).json()["items"].toArray();
    QCOMPARE(orders.size(), 1);
    QCOMPARE(orders[0]["media"][0]["media_id"].toInt(), id);
    // order_id must be a JSON number, which QJsonValue reports through isDouble.
    QVERIFY(orders[0]["order_id"].isDouble());
}

// Each row pairs a fields query with the exact keys every item must carry. An empty name left by a
// trailing comma is ignored, and so are unknown names.
void DevServerApiTest::fieldsSelection_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("purchase state")
        << purchaseFields
        << QStringList{"iscampaign", "pricesum", "purchased", "read", "title", "id"};
    QTest::newRow("trailing comma")
        << "fields=id,mtype,author_id," << QStringList{"author_id", "id", "mtype"};
    QTest::newRow("unknown names ignored") << "fields=id,nonsense" << QStringList{"id"};
}

void DevServerApiTest::fieldsSelection() {
    QFETCH(QString, query);
    QFETCH(QStringList, keys);
    // No token is sent, so these are signed-out answers. Forty items must come back for limit=40.
    const QJsonArray items = client_->get("/v2/media?limit=40&" + query).json()["items"].toArray();
    QCOMPARE(items.size(), 40);
    keys.sort();
    for (const QJsonValue& item : items) {
        QStringList present = keysOf(item.toObject());
        // Removing old_price from both lists makes the comparison hold whether or not a title has
        // an old price.
        present.removeAll("old_price"); // sent only for titles that have one
        QStringList expected = keys;
        expected.removeAll("old_price");
        QCOMPARE(present, expected);
    }
    // Without a selection every key but the local-state ones comes.
    const QJsonObject full = client_->get("/v2/media?limit=1").json()["items"][0].toObject();
    for (const char* key : {"id", "mtype", "image", "thumb", "title", "friendly_url", "description",
                            "contents", "category_id", "author_id", "pricesum", "purchased"})
        QVERIFY2(full.contains(key), key);
    QVERIFY(!full.contains("saved") && !full.contains("lastReading") && !full.contains("time"));
}

// Rows run after initTestCase, so server_ already exists. A malformed id in the path gets 404,
// while a bad query value or a missing devicekey gets 400.
void DevServerApiTest::idsAreParsedStrictly_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    const int book = server_->catalogue().titles()[0].id;
    QTest::newRow("plain id") << QStringLiteral("/v2/download/%1?devicekey=k").arg(book) << 200;
    QTest::newRow("sign") << QStringLiteral("/v2/download/+%1?devicekey=k").arg(book) << 404;
    QTest::newRow("trailing text")
        << QStringLiteral("/v2/download/%1abc?devicekey=k").arg(book) << 404;
    // The encoded slashes must not turn the id into a path outside the books.
    QTest::newRow("path escape") << "/v2/download/..%2F..%2Fetc?devicekey=k" << 404;
    QTest::newRow("no device key") << QStringLiteral("/v2/download/%1").arg(book) << 400;
    QTest::newRow("mirror dots") << "/mirror/tasix/books/..%2F101.db" << 404;
    QTest::newRow("media id text") << "/v2/media?id=1%20or%201" << 400;
    QTest::newRow("limit negative") << "/v2/media?limit=-1" << 400;
}

void DevServerApiTest::idsAreParsedStrictly() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QCOMPARE(client_->get(path).status, status);
}

// Each row pairs a fault kind with the status the faulted answer must carry. Only the Status kind
// changes the status, to 503.
void DevServerApiTest::endpointFaults_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("status") << int(FaultKind::Status) << 503;
    QTest::newRow("wrong types") << int(FaultKind::WrongTypes) << 200;
    QTest::newRow("no items") << int(FaultKind::NoItems) << 200;
    QTest::newRow("missing inner key") << int(FaultKind::MissingKey) << 200;
    QTest::newRow("malformed") << int(FaultKind::MalformedJson) << 200;
    QTest::newRow("slow") << int(FaultKind::Slow) << 200;
}

// One fault is set on /v2/media. Every field is filled for every row, and each kind reads the ones
// it needs: errorCode for Status, key for MissingKey, delayMs for Slow.
void DevServerApiTest::endpointFaults() {
    QFETCH(int, kind);
    QFETCH(int, status);
    EndpointFault fault;
    fault.path = "/v2/media";
    fault.kind = FaultKind(kind);
    fault.status = status;
    fault.errorCode = 7010;
    fault.delayMs = fault.kind == FaultKind::Slow ? 300 : 0;
    // A dotted key: MissingKey must drop totalCount from inside the _meta object while keeping the
    // rest of the answer.
    fault.key = "_meta.totalCount";
    server_->addFault(fault);

    const Answer answer = client_->get("/v2/media?limit=3&" + purchaseFields, demoToken_);
    QCOMPARE(answer.status, status);
    // The parse error is kept so that MalformedJson can be checked. For the other kinds, object()
    // of a failed parse would be empty and their checks would fail.
    QJsonParseError parse;
    const QJsonObject body = QJsonDocument::fromJson(answer.body, &parse).object();
    switch (FaultKind(kind)) {
    case FaultKind::Status:
        QCOMPARE(body["errorCode"].toInt(), 7010);
        break;
    case FaultKind::WrongTypes:
        QVERIFY(body["items"][0]["id"].isString());
        QVERIFY(body["items"][0]["purchased"].isString());
        QVERIFY(body["items"][0]["iscampaign"].isDouble());
        break;
    case FaultKind::NoItems:
        QVERIFY(parse.error == QJsonParseError::NoError && !body.contains("items"));
        break;
    case FaultKind::MissingKey:
        QVERIFY(body["_meta"].isObject() && !body["_meta"].toObject().contains("totalCount"));
        QCOMPARE(body["items"].toArray().size(), 3);
        break;
    case FaultKind::MalformedJson:
        QVERIFY(parse.error != QJsonParseError::NoError);
        break;
    case FaultKind::Slow:
        QCOMPARE(body["items"].toArray().size(), 3);
        break;
    // No data row uses these kinds, so reaching here means a row was added without checks.
    case FaultKind::Redirect:
    case FaultKind::Endless:
        QFAIL("answers without a body are tested on their own");
    }
    // Other paths are not touched by the switch.
    QCOMPARE(client_->get("/v2/author?limit=2").json()["items"].toArray().size(), 2);
}

// A path of "*" matches every path. times = 1 lets the fault shape exactly one answer, so the
// second identical request gets 200.
void DevServerApiTest::faultWithACountWearsOff() {
    EndpointFault fault;
    fault.path = "*";
    fault.status = 500;
    fault.times = 1;
    server_->addFault(fault);
    QCOMPARE(client_->get("/v2/author?limit=1").status, 500);
    QCOMPARE(client_->get("/v2/author?limit=1").status, 200);
}

// Title index 1 must be an audiobook. Chapters appear only when expand=items is asked for, and
// each chapter's two mirror URLs must serve a file of the reported size.
void DevServerApiTest::audiobookCarriesChaptersOnTheMirrors() {
    const TitleRecord& audiobook = server_->catalogue().titles()[1];
    QVERIFY(audiobook.isAudiobook());
    const QString path = QStringLiteral("/v1/audio/%1?deviceKey=k&expand=items").arg(audiobook.id);
    const QJsonObject answer = client_->get(path).json();
    const QJsonArray items = answer["items"].toArray();
    QCOMPARE(items.size(), audiobook.chapters.size());
    const QJsonObject first = items[0].toObject();
    // A chapter's "second" field carries the chapter's length in seconds from the catalogue.
    QCOMPARE(first["second"].toInt(), audiobook.chapters[0].seconds);
    QVERIFY(first["tas_ix"].isBool());
    QVERIFY(first["aws_url"].toString() != first["tasix_url"].toString());
    QVERIFY(
        !client_->get(QStringLiteral("/v1/audio/%1").arg(audiobook.id)).json().contains("items"));

    // Built with an empty base, so the mirror URLs taken from the answer are fetched as given.
    LoopbackClient files(QString{});
    for (const char* key : {"tasix_url", "aws_url"}) {
        const Answer mp3 = files.get(first[key].toString());
        QCOMPARE(mp3.status, 200);
        QCOMPARE(qint64(mp3.body.size()), qint64(first["file_size"].toInteger()));
    }
}

// Rows give the switch query appended to a mirror book path, the expected status, whether the body
// equals the whole book file, and whether a content-length header is sent.
void DevServerApiTest::mirrorTransfers_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("contentLength");
    QTest::newRow("normal") << "" << 200 << true << true;
    QTest::newRow("no length") << "?nolength" << 200 << true << false;
    QTest::newRow("throttled") << "?throttle=200000" << 200 << true << true;
    QTest::newRow("cut") << "?cut=5000" << 200 << false << true;
    QTest::newRow("redirect") << "?redirect" << 302 << false << true;
    QTest::newRow("404") << "?status=404" << 404 << false << true;
    QTest::newRow("500") << "?status=500" << 500 << false << true;
}

void DevServerApiTest::mirrorTransfers() {
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(bool, complete);
    QFETCH(bool, contentLength);
    const int id = server_->catalogue().titles()[0].id;
    QFile book(server_->bookFile(id));
    QVERIFY(book.open(QIODevice::ReadOnly));
    // The expected bytes are read straight from the book file the server serves.
    const QByteArray expected = book.readAll();

    const Answer answer = client_->get(QStringLiteral("/mirror/tasix/books/%1.db").arg(id) + query);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.hasHeader("content-length"), contentLength);
    QCOMPARE(answer.body == expected, complete);
    // cut=5000 stops after 5000 bytes and closes the connection, which the client reports as
    // RemoteHostClosedError.
    if (query == "?cut=5000")
        QCOMPARE(answer.error, QNetworkReply::RemoteHostClosedError);
    // A redirect from the tasix mirror must point at the same book on the aws mirror.
    if (status == 302)
        QCOMPARE(answer.header("location"),
                 QStringLiteral("/mirror/aws/books/%1.db").arg(id).toUtf8());
}

// A switch set for one file name overrides the server-wide mirror switch, and clearMirrorFaults
// removes both kinds.
void DevServerApiTest::mirrorSwitchesPerServerAndPerFile() {
    const auto& chapters = server_->catalogue().titles()[1].chapters;
    const QString first = QStringLiteral("/mirror/aws/audio/%1.mp3").arg(chapters[0].id);
    const QString second = QStringLiteral("/mirror/aws/audio/%1.mp3").arg(chapters[1].id);
    MirrorFault missing;
    missing.status = 404;
    // The switch is keyed by file name alone, so only the first chapter's file gets 404 and the
    // second still gets 200.
    server_->setMirrorFaultFor(QStringLiteral("%1.mp3").arg(chapters[0].id), missing);
    QCOMPARE(client_->get(first).status, 404);
    QCOMPARE(client_->get(second).status, 200);

    MirrorFault noLength;
    noLength.noContentLength = true;
    server_->setMirrorFault(noLength);
    const Answer whole = client_->get(second);
    QVERIFY(!whole.hasHeader("content-length"));
    // With no content-length, the body is read to the end of the connection and must still be
    // whole.
    QCOMPARE(qint64(whole.body.size()), chapters[1].fileSize);
    QCOMPARE(client_->get(first).status, 404); // the file's own switch wins

    server_->clearMirrorFaults();
    QCOMPARE(client_->get(first).status, 200);
}

// At 2000 bytes a second the transfer is still running when the client aborts it after the first
// readyRead. The server must then still answer new requests and serve the same file.
void DevServerApiTest::clientLeavingMidTransferLeavesTheServerServing() {
    const int id = server_->catalogue().titles()[0].id;
    QNetworkAccessManager network;
    QNetworkReply* slow = network.get(QNetworkRequest(QUrl(
        server_->baseUrl() + QStringLiteral("/mirror/tasix/books/%1.db?throttle=2000").arg(id))));
    QSignalSpy arrived(slow, &QNetworkReply::readyRead);
    // Waits up to ten seconds for the first data, so the abort happens mid-transfer.
    QVERIFY(arrived.wait(10000));
    slow->abort();
    slow->deleteLater();
    QCOMPARE(client_->get("/health").body, QByteArray("ok"));
    QCOMPARE(client_->get(QStringLiteral("/mirror/tasix/books/%1.db").arg(id)).status, 200);
}

// The text contains & and #, so it is percent-encoded to arrive intact. The accepted and the
// refused bot paths are both recorded, in request order.
void DevServerApiTest::botRecordsEveryReport() {
    const QString text = "book name : A & B #1\n    error : db base not found";
    const QString query = "chat_id=-100000000001&parse_mode=html&text=" +
                          QString::fromUtf8(QUrl::toPercentEncoding(text));
    QCOMPARE(client_->get("/botdev-bot-token/sendMessage?" + query).status, 200);
    QCOMPARE(client_->get("/botwrong/sendMessage?" + query).status, 401);
    const QList<BotReport> reports = server_->botReports();
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports[0].text, text);
    // The chat id stays a string, including its leading minus sign.
    QCOMPARE(reports[0].chatId, "-100000000001");
    QCOMPARE(reports[0].parseMode, "html");
    QVERIFY(reports[0].accepted);
    QVERIFY(!reports[1].accepted);
}

// Marking a title as read and reading order history both need a token. The read flag comes back
// only to the user who set it.
void DevServerApiTest::readMarkAndOrderHistoryNeedASignIn() {
    const int id = server_->catalogue().titles()[7].id;
    QCOMPARE(client_->get(QStringLiteral("/v1/user/read/%1").arg(id), "").status, 401);
    QCOMPARE(client_->get("/v2/user/order-history", "").status, 401);
    QCOMPARE(client_->get(QStringLiteral("/v1/user/read/%1").arg(id), demoToken_).status, 200);
    QVERIFY(server_->isRead(server_->config().demoLogin, id));
    const QString one = QStringLiteral("/v2/media?id=%1&fields=id,read").arg(id);
    QCOMPARE(client_->get(one, demoToken_).json()["items"][0]["read"].toBool(), true);
    // The same title reads as unread when no token is sent.
    QCOMPARE(client_->get(one, "").json()["items"][0]["read"].toBool(), false);
}

void DevServerApiTest::keptAliveAnswersAreNotHeldBack() {
    // An answer above about 4 KB used to wait for the client's delayed acknowledgement of its
    // head, some 40 ms each. The server's end of every connection must send each write at once,
    // which its socket's option tells without timing anything.
    RawConnection connection(server_->port());
    // Three requests on one kept-alive connection, each with an answer over 4096 bytes.
    for (int i = 0; i < 3; ++i) {
        connection.send(request("/v2/media?limit=10"));
        const auto answer = connection.readAnswer();
        QVERIFY(answer);
        QVERIFY(answer->body.size() > 4096);
    }
    // Relies on the server's sockets being QObject children of the server. The list must not be
    // empty, or the loop below would check nothing.
    const auto serverEnds = server_->findChildren<QTcpSocket*>();
    QVERIFY(!serverEnds.isEmpty());
    for (QTcpSocket* end : serverEnds)
        QCOMPARE(end->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
}

// Pipelines a throttled file, a quick answer, a slow answer and a quick answer in one write. Each
// answer must come whole and in request order, even when a later one could be ready sooner.
void DevServerApiTest::pipelinedAnswersComeWholeAndInOrder() {
    const int id = server_->catalogue().titles()[0].id;
    QFile book(server_->bookFile(id));
    QVERIFY(book.open(QIODevice::ReadOnly));
    EndpointFault slow;
    slow.path = "/v2/author";
    slow.kind = FaultKind::Slow;
    // The slow fault delays /v2/author by 200 ms, so the /health after it is ready first and must
    // still wait its turn.
    slow.delayMs = 200;
    server_->addFault(slow);

    // A throttled file, then a quick answer, then a slow one, then a quick one: all in one go.
    RawConnection connection(server_->port());
    connection.send(
        request(QStringLiteral("/mirror/tasix/books/%1.db?throttle=100000").arg(id).toUtf8()) +
        request("/health") + request("/v2/author?limit=1") + request("/health"));
    const auto file = connection.readAnswer();
    QVERIFY(file);
    // The throttled body must match the book file byte for byte before the next answer is read
    // from the same stream.
    QCOMPARE(file->body, book.readAll());
    QCOMPARE(connection.readAnswer()->body, QByteArray("ok"));
    const auto authors = connection.readAnswer();
    QVERIFY(authors);
    QCOMPARE(authors->json()["items"].toArray().size(), 1);
    QCOMPARE(connection.readAnswer()->body, QByteArray("ok"));
}

// Rows give the HTTP version, extra request headers, and whether the connection must stay open
// after the answer.
void DevServerApiTest::http10ClosesUnlessAskedToKeepAlive_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("keptAlive");
    QTest::newRow("1.0") << QByteArray("HTTP/1.0") << QByteArray() << false;
    QTest::newRow("1.0 keep-alive")
        << QByteArray("HTTP/1.0") << QByteArray("Connection: Keep-Alive\r\n") << true;
    QTest::newRow("1.1") << QByteArray("HTTP/1.1") << QByteArray() << true;
    QTest::newRow("1.1 close") << QByteArray("HTTP/1.1") << QByteArray("Connection: close\r\n")
                               << false;
}

void DevServerApiTest::http10ClosesUnlessAskedToKeepAlive() {
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, headers);
    QFETCH(bool, keptAlive);
    RawConnection connection(server_->port());
    connection.send(RawConnection::request("GET", "/health", server_->port(), version, headers));
    const auto answer = connection.readAnswer();
    QVERIFY(answer);
    QCOMPARE(answer->body, QByteArray("ok"));
    // When the connection is not kept alive, the answer must say Connection: close and the server
    // must then close.
    if (!keptAlive) {
        QCOMPARE(answer->header("connection").toLower(), QByteArray("close"));
        QVERIFY(connection.waitForClosed());
        return;
    }
    // HTTP/1.0 keeps connections only on request, so its answer must confirm keep-alive. For 1.1
    // this is the default and is not checked.
    if (version == "HTTP/1.0")
        QCOMPARE(answer->header("connection").toLower(), QByteArray("keep-alive"));
    // A second request on the same connection proves it stayed open.
    connection.send(RawConnection::request("GET", "/health", server_->port(), version, headers));
    QCOMPARE(connection.readAnswer()->body, QByteArray("ok"));
}

void DevServerApiTest::headIsAnsweredLikeGetWithoutBody() {
    const QByteArray path = "/v2/author?limit=3";
    RawConnection connection(server_->port());
    // The GET answer gives the length and content type that the HEAD answer must repeat.
    connection.send(request(path));
    const auto get = connection.readAnswer();
    QVERIFY(get);
    // The head and a pipelined request after it: the second answer must follow the head at once.
    connection.send(request(path, "HEAD") + request("/health"));
    // The HEAD answer's content-length describes a body that is not sent, so reading must stop
    // after the head for the /health answer to line up.
    const auto head = connection.readAnswer(true);
    QVERIFY(head);
    QCOMPARE(head->status, 200);
    QCOMPARE(head->header("content-length").toLongLong(), qint64(get->body.size()));
    QCOMPARE(head->header("content-type"), get->header("content-type"));
    const auto next = connection.readAnswer();
    QVERIFY(next);
    QCOMPARE(next->status, 200);
    QCOMPARE(next->body, QByteArray("ok"));
}

// Rows give a fault status, whether addFault accepts it, and whether the answer has a body. 204
// and 304 are accepted without a body, 599 is the highest status accepted, and the interim 100,
// 600 and 0 are refused.
void DevServerApiTest::faultStatusesAreFinalAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("withBody");
    QTest::newRow("204") << 204 << true << false;
    QTest::newRow("304") << 304 << true << false;
    QTest::newRow("599") << 599 << true << true;
    QTest::newRow("interim 100") << 100 << false << true;
    QTest::newRow("600") << 600 << false << true;
    QTest::newRow("0") << 0 << false << true;
}

void DevServerApiTest::faultStatusesAreFinalAnswers() {
    QFETCH(int, status);
    QFETCH(bool, accepted);
    QFETCH(bool, withBody);
    EndpointFault fault;
    fault.path = "/v2/author";
    fault.status = status;
    // addFault reports whether it took the fault. A refused fault leaves the normal 200 answer,
    // with its body.
    QCOMPARE(server_->addFault(fault), accepted);

    RawConnection connection(server_->port());
    connection.send(request("/v2/author?limit=1") + request("/health"));
    const auto answer = connection.readAnswer();
    QVERIFY(answer);
    QCOMPARE(answer->status, accepted ? status : 200);
    QCOMPARE(answer->hasHeader("content-length"), withBody);
    QCOMPARE(!answer->body.isEmpty(), withBody);
    // The connection stays in step: the next answer is read where the first one ends.
    QCOMPARE(connection.readAnswer()->body, QByteArray("ok"));
}

void DevServerApiTest::bodiesOverTheLimitAreRefusedUnread_data() {
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("refused");
    // The limit comes from the configuration: a body of exactly maxBodyBytes is read, and one byte
    // more is refused.
    const qsizetype limit = server_->config().maxBodyBytes;
    QTest::newRow("at the limit") << limit << false;
    QTest::newRow("over the limit") << limit + 1 << true;
}

void DevServerApiTest::bodiesOverTheLimitAreRefusedUnread() {
    QFETCH(qsizetype, length);
    QFETCH(bool, refused);
    // Clears earlier records so that the count below starts from zero.
    server_->clearRequests();
    RawConnection connection(server_->port());
    const QByteArray json = R"({"username":"demo@zelvo.test","password":")";
    // The JSON prefix, the padding and the closing quote and brace (2 bytes) together make exactly
    // length bytes.
    QByteArray body = json + QByteArray(length - json.size() - 2, 'x') + "\"}";
    // Content-Length still declares the full length, but only the first 64 KiB is sent. The server
    // must answer 413 and close without waiting for the rest, and must not record the request.
    if (refused)
        body.truncate(64 * 1024); // the server answers from the head alone
    connection.send(RawConnection::request("POST", "/v2/auth", server_->port(), "HTTP/1.1",
                                           "Content-Type: application/json\r\nContent-Length: " +
                                               QByteArray::number(length) + "\r\n") +
                    body);
    const auto answer = connection.readAnswer();
    QVERIFY(answer);
    if (!refused) {
        QCOMPARE(answer->status, 400); // read whole: the sign-in lacks its device key
        QCOMPARE(server_->requests().size(), 1);
        // A body at the limit is recorded in full.
        QCOMPARE(server_->requests()[0].body.size(), length);
        return;
    }
    QCOMPARE(answer->status, 413);
    QVERIFY(connection.waitForClosed());
    QVERIFY(server_->requests().isEmpty());
}

// Rows are raw heads. Under HTTP/1.1, a missing Host, an empty Host or two Host headers get 400;
// HTTP/1.0 needs no Host.
void DevServerApiTest::hostIsRequiredByHttp11_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("status");
    const QByteArray port = QByteArray::number(server_->port());
    QTest::newRow("1.1 without Host") << QByteArray("GET /health HTTP/1.1\r\n\r\n") << 400;
    QTest::newRow("1.1 empty Host") << QByteArray("GET /health HTTP/1.1\r\nHost:\r\n\r\n") << 400;
    QTest::newRow("two Hosts") << "GET /health HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                                      "\r\nHost: 127.0.0.1:" + port + "\r\n\r\n"
                               << 400;
    QTest::newRow("1.0 without Host") << QByteArray("GET /health HTTP/1.0\r\n\r\n") << 200;
    QTest::newRow("1.1 with Host")
        << "GET /health HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nConnection: close\r\n\r\n"
        << 200;
}

void DevServerApiTest::hostIsRequiredByHttp11() {
    QFETCH(QByteArray, head);
    QFETCH(int, status);
    RawConnection connection(server_->port());
    connection.send(head);
    const auto answer = connection.readAnswer();
    QVERIFY(answer);
    QCOMPARE(answer->status, status);
}

// A server killed while it made a book leaves its "*.part" file; the next start removes it,
// but not one that another server on the same data may still be writing.
void DevServerApiTest::unfinishedFilesOfAKilledServerAreRemoved() {
    // The same seed-specific books folder the shared server uses under data_, which startServer
    // keeps as its data folder.
    const QString books =
        data_.filePath(QStringLiteral("seed-%1/books").arg(server_->config().seed));
    QVERIFY(QDir().mkpath(books));
    const QString left = books + QStringLiteral("/3-p8.db.AbCdEf.part");
    const QString fresh = books + QStringLiteral("/4-p8.db.GhIjKl.part");
    for (const QString& path : {left, fresh}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a book");
    }
    {
        QFile file(left);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Only the left file is backdated, by an hour. The fresh one keeps the current time, so
        // the restarted server must tell them apart by age.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    }

    const auto restarted = startServer([](ServerConfig&) {});

    QVERIFY(restarted);
    QVERIFY(!QFile::exists(left));
    QVERIFY(QFile::exists(fresh));
}

// With idle and request timeouts of 200 ms and 300 ms: a silent connection is closed, a half-sent
// head gets 408 and is closed, and a kept-alive connection is closed once its answer has gone. The
// server still serves new clients afterwards.
void DevServerApiTest::slowAndIdleConnectionsAreClosed() {
    const auto server = startServer([](ServerConfig& config) {
        config.idleTimeoutMs = 200;
        config.requestTimeoutMs = 300;
    });
    QVERIFY(server);
    RawConnection silent(server->port());
    RawConnection halfHead(server->port());
    // The head lacks its closing blank line, so the request never completes and the request
    // timeout applies.
    halfHead.send("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    RawConnection answered(server->port());
    answered.send(RawConnection::request("GET", "/health", server->port()));
    QCOMPARE(answered.readAnswer()->body, QByteArray("ok"));

    QVERIFY(silent.waitForClosed());
    const auto timedOut = halfHead.readAnswer();
    QVERIFY(timedOut);
    QCOMPARE(timedOut->status, 408);
    QVERIFY(halfHead.waitForClosed());
    QVERIFY(answered.waitForClosed());
    QCOMPARE(LoopbackClient(server->baseUrl()).get("/health").body, QByteArray("ok"));
}

// Twelve idle connections exceed maxConnections of 4. A new client must still be answered, and
// idle connections must be closed to make room.
void DevServerApiTest::idleConnectionsMakeRoomForNewClients() {
    const auto server = startServer([](ServerConfig& config) { config.maxConnections = 4; });
    QVERIFY(server);
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 12; ++i)
        idle.push_back(std::make_unique<RawConnection>(server->port()));
    QCOMPARE(LoopbackClient(server->baseUrl()).get("/health").body, QByteArray("ok"));
    const auto closedCount = [&idle] {
        return std::count_if(idle.begin(), idle.end(),
                             [](const auto& connection) { return !connection->isConnected(); });
    };
    // Nine of twelve closed leaves at most three idle connections, which fit with one more client
    // within the limit of 4. The test waits up to ten seconds for this.
    QTRY_VERIFY_WITH_TIMEOUT(closedCount() >= 9, 10000);
}

// Limits the kept request bodies to 64 KiB and the kept bot report text to 32 KiB. Twenty reports
// of about 8000 characters each overflow both limits, so the oldest are dropped and the newest is
// kept.
void DevServerApiTest::recordsKeepABoundedNumberOfBytes() {
    const auto server = startServer([](ServerConfig& config) {
        config.recordedRequestBytes = 64 * 1024;
        config.botReportBytes = 32 * 1024;
    });
    QVERIFY(server);
    LoopbackClient client(server->baseUrl());
    for (int i = 0; i < 20; ++i) {
        const QString text = QString::number(i) + QString(8000, QLatin1Char('r'));
        QCOMPARE(
            client.postForm("/botdev-bot-token/sendMessage", {{"chat_id", "1"}, {"text", text}})
                .status,
            200);
    }
    const QList<BotReport> reports = server->botReports();
    // Fewer than 20 reports remain, at least one does, and the last one is from the final post.
    QVERIFY(reports.size() >= 1 && reports.size() < 20);
    QVERIFY(reports.last().text.startsWith("19"));
    qint64 reportBytes = 0;
    for (const BotReport& report : reports)
        reportBytes += report.text.size() * 2;
    QVERIFY(reportBytes <= 32 * 1024);

    const QList<RecordedRequest> requests = server->requests();
    QVERIFY(requests.size() < 20);
    qint64 requestBytes = 0;
    for (const RecordedRequest& request : requests)
        requestBytes += request.body.size();
    QVERIFY(requestBytes <= 64 * 1024);
    // The last recorded request body is the form-encoded final post.
    QVERIFY(requests.last().body.contains("text=19"));
}

// Three kinds of large work: the whole catalogue listing, a book file, and a cover image.
void DevServerApiTest::largeWorkDoesNotHoldUpOtherRequests_data() {
    QTest::addColumn<QString>("path");
    const TitleRecord& book = server_->catalogue().titles()[2];
    QTest::newRow("whole catalogue") << "/v2/media?limit=9999";
    QTest::newRow("book file") << QStringLiteral("/mirror/aws/books/%1.db").arg(book.id);
    QTest::newRow("cover") << QStringLiteral("/files/covers/%1.png").arg(book.id);
}

void DevServerApiTest::largeWorkDoesNotHoldUpOtherRequests() {
    QFETCH(QString, path);
    // Held work waits: what the server answers meanwhile is answered by its event loop.
    server_->holdWorkers(true);
    QNetworkAccessManager network;
    // The request is sent only once the event loop runs, which happens inside the spy's wait
    // below.
    QNetworkReply* large = network.get(QNetworkRequest(QUrl(server_->baseUrl() + path)));
    QSignalSpy received(server_.get(), &DevServer::requestReceived);
    // Waits until the server has taken the large request while its work is held.
    QVERIFY(received.wait(10000));
    QCOMPARE(client_->get("/health").body, QByteArray("ok"));
    // While the large work is held, /health is still answered and the large reply is still
    // unfinished.
    QVERIFY(!large->isFinished());

    server_->holdWorkers(false);
    QSignalSpy finished(large, &QNetworkReply::finished);
    // isFinished covers a reply that is already done. Otherwise the test waits for finished after
    // the work is released.
    QVERIFY(large->isFinished() || finished.wait(10000));
    QCOMPARE(large->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(!large->readAll().isEmpty());
    large->deleteLater();
}

// Two servers share one data folder and are each asked twice for the same 300-page book at once.
// All four answers must be identical, and only the finished book file may remain in the folder.
void DevServerApiTest::twoServersMakeOneBookAtOnce() {
    QTemporaryDir shared;
    const auto withSharedData = [&shared](ServerConfig& config) {
        config.dataFolder = shared.path();
        config.bookPages = 300;
    };
    const auto first = startServer(withSharedData);
    const auto second = startServer(withSharedData);
    QVERIFY(first && second);
    const int id = first->catalogue().titles()[0].id;
    const QString path = QStringLiteral("/mirror/tasix/books/%1.db").arg(id);
    QNetworkAccessManager network;
    QList<QNetworkReply*> replies;
    // All four requests, alternating between the servers, are issued before any reply is waited
    // on.
    for (const DevServer* server : {first.get(), second.get(), first.get(), second.get()})
        replies.append(network.get(QNetworkRequest(QUrl(server->baseUrl() + path))));
    QByteArray made;
    for (QNetworkReply* reply : replies) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || finished.wait(20000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QByteArray body = reply->readAll();
        QVERIFY(body.startsWith("SQLite format 3"));
        // Each body is compared with the one before it, so all four must be equal.
        QVERIFY(made.isEmpty() || body == made);
        made = body;
        reply->deleteLater();
    }
    const QDir books(shared.filePath(QStringLiteral("seed-%1/books").arg(first->config().seed)));
    // The folder must hold exactly one file, the finished book, with no leftover part file and no
    // second copy.
    QCOMPARE(books.entryList(QDir::Files), QStringList{QFileInfo(first->bookFile(id)).fileName()});
}

// Rows give a rate, an elapsed time in milliseconds and the whole bytes due, which equal rate
// times milliseconds divided by 1000, rounded down. 1 B/s at 999 ms gives 0.999, so 0. 15 B/s at
// 2500 ms gives 37.5, so 37. The last row multiplies 2^30 by 3600000 ms, about 3.9e15 before
// dividing, which is within qint64.
void DevServerApiTest::throttleSendsExactlyTheRate_data() {
    QTest::addColumn<qint64>("bytesPerSecond");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("due");
    QTest::newRow("1 B/s, just before a second") << qint64(1) << qint64(999) << qint64(0);
    QTest::newRow("1 B/s, one second") << qint64(1) << qint64(1000) << qint64(1);
    QTest::newRow("3 B/s") << qint64(3) << qint64(1000) << qint64(3);
    QTest::newRow("15 B/s, not 10") << qint64(15) << qint64(1000) << qint64(15);
    QTest::newRow("15 B/s, 2.5 s") << qint64(15) << qint64(2500) << qint64(37);
    QTest::newRow("1234 B/s, 10 s") << qint64(1234) << qint64(10000) << qint64(12340);
    QTest::newRow("1 GiB/s, an hour")
        << (qint64(1) << 30) << qint64(3600000) << (qint64(1) << 30) * 3600;
}

void DevServerApiTest::throttleSendsExactlyTheRate() {
    QFETCH(qint64, bytesPerSecond);
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, due);
    // Checks the pure arithmetic directly, with no server or timing involved.
    QCOMPARE(Throttle::bytesDue(bytesPerSecond, elapsedMs), due);
}

void DevServerApiTest::slowThrottleDeliversWhole() {
    // A few bytes a second still arrive, each second's share in that second.
    const int id = server_->catalogue().titles()[0].id;
    RawConnection connection(server_->port());
    // At 7 bytes a second, cut=8 stops after eight bytes, and nolength means the answer can only
    // end when the connection closes.
    connection.send(request(
        QStringLiteral("/mirror/aws/books/%1.db?throttle=7&cut=8&nolength").arg(id).toUtf8()));
    const auto answer = connection.readAnswer(); // to the end of the connection
    QVERIFY(answer);
    // The eight bytes are the start of the book file's SQLite header. The eighth byte is due only
    // in the second second.
    QCOMPARE(answer->body, QByteArray("SQLite f"));
}

// Runs the tests with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(DevServerApiTest)
#include "tst_devserver_api.moc"
