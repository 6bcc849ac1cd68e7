/*
 * Tests the development server's account limits over real HTTP. It covers the wrong sign-ins one
 * login may spend, how long waiting registrations, password resets and provider sign-in states
 * live, and which accounts a provider's consent may reach. init builds a test-mode server that
 * allows at most three waiting registrations, plus a LoopbackClient on its address. Time moves
 * only through passTime, so expiry is tested without real waiting. sideBySide holds the server's
 * workers while raw connections deliver every request, then releases them, to test requests that
 * overlap.
 */
#include "AccountBodies.h"
#include "DevServer.h"
#include "LoopbackClient.h"
#include "RawConnection.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace zelvo::devserver;
using namespace std::chrono_literals;
using testing::Answer;
using testing::LoopbackClient;
using testing::RawConnection;
using testing::registerBody;
using testing::signInBody;

// What one login may try, how long what waits for a code lives, and whom a provider's word
// reaches. Each test has a server of its own, so its budgets and its clock start afresh.
class DevServerAccountLimitsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wrongPasswordsRunOutForTheirLoginOnly();
    void guessesSentSideBySideAreEachCounted();
    void aWaitingRegistrationKeepsItsFirstDetails();
    void oversizedRegistrationsAreRefused_data();
    void oversizedRegistrationsAreRefused();
    void waitingRegistrationsExpireAndAreBounded();
    void aConfirmedResetIsUsedOnceAndSoon();
    void providerPagesReachOnlyTheirOwnAccounts();
    void providerStatesCompleteOnceAndExpire();

private:
    Answer signIn(const QString& login, const QString& password) {
        return client_->post("/v2/auth", signInBody(login, password, "device-1"));
    }
    // Sends code 12345. The tests expect it to confirm any registration still waiting, and to get
    // tempUserNotFound when none waits.
    Answer confirmRegistration(const QString& login) {
        return client_->post("/v2/register/confirm",
                             {{"username", login}, {"code", 12345}, {"deviceKey", "device-1"}});
    }
    // Asks for the outcome of a provider sign-in by its state. The answer has status false when
    // nothing is there to hand out, and otherwise data holding sessid and username.
    Answer poll(const QString& state) {
        return client_->postMultipart("/qolvira/newapi/checkstate",
                                      {{"service", "2"}, {"state", state}});
    }
    // The answers' statuses, and how many had each, to requests sent side by side while the
    // password work waits.
    QMap<int, int> sideBySide(const QByteArray& path, const QList<QJsonObject>& bodies);
    // The provider's consent for the login, and the browser sent on to the receiving address.
    Answer consentThrough(const QString& provider, const QString& receivingPath,
                          const QString& login, const QString& state);

    // One folder serves every test's server, since the test object lives for the whole run;
    // QTemporaryDir removes it when the object is destroyed.
    QTemporaryDir data_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<LoopbackClient> client_;
};

void DevServerAccountLimitsTest::init() {
    ServerConfig config;
    config.titleCount = 10;
    config.dataFolder = data_.path();
    config.testMode = true;
    // This is the bound that waitingRegistrationsExpireAndAreBounded runs into.
    config.maxWaitingRegistrations = 3;
    server_ = std::make_unique<DevServer>(config);
    // A listen() result of 0 counts as failure. The client is made afterwards, from baseUrl().
    QVERIFY(server_->listen() != 0);
    client_ = std::make_unique<LoopbackClient>(server_->baseUrl());
}

void DevServerAccountLimitsTest::cleanup() {
    // The client, and with it its network manager, goes before the server it talks to.
    client_.reset();
    server_.reset();
}

Answer DevServerAccountLimitsTest::consentThrough(const QString& provider,
                                                  const QString& receivingPath,
                                                  const QString& login, const QString& state) {
    QUrlQuery query;
    query.addQueryItem("provider", provider);
    query.addQueryItem("client_id", "client");
    query.addQueryItem("response_type", "code");
    query.addQueryItem("redirect_uri", server_->baseUrl() + receivingPath);
    query.addQueryItem("state", state);
    query.addQueryItem("login", login);
    const Answer consent = client_->get("/oauth/consent?" + query.toString(QUrl::FullyEncoded));
    // A consent the server refuses comes back as it is, for example a 400; only a 302 is followed.
    if (consent.status != 302)
        return consent;
    const QUrl target(QString::fromUtf8(consent.header("location")));
    // The client does not follow redirects itself, so the Location is requested by path and query.
    // receivingPath is on this server, so the client's base address still fits.
    return client_->get(target.path() + '?' + target.query(QUrl::FullyEncoded));
}

QMap<int, int> DevServerAccountLimitsTest::sideBySide(const QByteArray& path,
                                                      const QList<QJsonObject>& bodies) {
    // With the workers held, every request is received before any is answered, so all of them wait
    // for the password work at once.
    server_->holdWorkers(true);
    QSignalSpy received(server_.get(), &DevServer::requestReceived);
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (const QJsonObject& body : bodies) {
        const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
        // One connection per body, so the server sees separate requests arriving together rather
        // than a pipeline.
        connections.push_back(std::make_unique<RawConnection>(server_->port()));
        connections.back()->send(
            RawConnection::request("POST", path, server_->port(), "HTTP/1.1",
                                   "Content-Type: application/json\r\nContent-Length: " +
                                       QByteArray::number(json.size()) + "\r\n") +
            json);
    }
    // A timeout only warns; the workers are released anyway and the status counts show what
    // happened.
    if (!QTest::qWaitFor([&] { return received.size() == bodies.size(); }, 20000))
        qWarning("not every request reached the server");
    server_->holdWorkers(false);
    QMap<int, int> statuses;
    for (const auto& connection : connections) {
        const auto answer = connection->readAnswer();
        // A connection with no answer by its deadline is counted under status 0.
        ++statuses[answer ? answer->status : 0];
    }
    return statuses;
}

// Ten wrong passwords use up the login's budget. The eleventh try gets 429 even with the right
// password, while another login still signs in. The hold is still there after 30 minutes and gone
// after 61 in all.
void DevServerAccountLimitsTest::wrongPasswordsRunOutForTheirLoginOnly() {
    const QString login = "guessed@zelvo.test";
    server_->addUser(login, "secret1", "Guessed", "User");
    for (int i = 0; i < 20; ++i) // right passwords spend nothing
        QCOMPARE(signIn(login, "secret1").status, 200);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(signIn(login, QString("wrong-%1").arg(i)).json()["errorCode"].toInt(), 7005);
    for (const char* password : {"wrong-10", "secret1"}) {
        const Answer refused = signIn(login, password);
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.json()["errorName"].toString(), "tooManyRequest");
    }
    QCOMPARE(signIn("demo@zelvo.test", "demo-zelvo").status, 200); // another login is not held
    server_->passTime(30min);
    QCOMPARE(signIn(login, "secret1").status, 429);
    server_->passTime(31min);
    QCOMPARE(signIn(login, "secret1").status, 200);
}

// Guesses that wait side by side for their password checks all pass the first look at the
// budget; only as many as it holds may learn their answer.
void DevServerAccountLimitsTest::guessesSentSideBySideAreEachCounted() {
    server_->addUser("crowd@zelvo.test", "secret1", "Crowd", "User");
    const QList<QJsonObject> guesses(20, signInBody("crowd@zelvo.test", "wrong-1", "d"));
    // Twenty identical wrong guesses on separate connections: ten are judged as wrong passwords
    // with 422 and ten are refused with 429. That is the same ten the budget allows one at a time.
    QCOMPARE(sideBySide("/v2/auth", guesses), (QMap<int, int>{{422, 10}, {429, 10}}));
}

void DevServerAccountLimitsTest::aWaitingRegistrationKeepsItsFirstDetails() {
    const QString login = "first.comer@zelvo.test";
    QCOMPARE(client_->post("/v2/register", registerBody(login, "secret1")).status, 200);
    // The same login with another password is refused with 409 and 7007 while the first
    // registration waits.
    QJsonObject second = registerBody(login, "taken-over");
    second["first_name"] = "Mallory";
    const Answer refused = client_->post("/v2/register", second);
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.json()["errorCode"].toInt(), 7007);
    // The first registrant again, as after a lost code: a new code, the first details kept.
    QJsonObject again = registerBody(login, "secret1");
    again["first_name"] = "Changed";
    // The same password with a changed name is accepted, but the confirmed account keeps the name
    // sent first, and only the first password signs in.
    QCOMPARE(client_->post("/v2/register", again).status, 200);

    const Answer confirmed = confirmRegistration(login);
    QCOMPARE(confirmed.status, 200);
    QCOMPARE(confirmed.json()["first_name"].toString(), "Ali");
    QCOMPARE(signIn(login, "taken-over").json()["errorCode"].toInt(), 7005);
    QCOMPARE(signIn(login, "secret1").status, 200);

    // Two first registrations whose passwords are hashed side by side: one waits, one is refused.
    const QString raced = "raced@zelvo.test";
    // Both reach the password hashing together, and exactly one becomes the waiting registration.
    QCOMPARE(sideBySide("/v2/register",
                        {registerBody(raced, "secret1"), registerBody(raced, "secret2")}),
             (QMap<int, int>{{200, 1}, {409, 1}}));
}

void DevServerAccountLimitsTest::oversizedRegistrationsAreRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("errorCode"); // empty: accepted
    const QString tooLong = "7009";
    // Login lengths include the domain suffix, so 254 is the longest accepted and 255 is refused
    // as invalidUsername. Names and city stop at 200 characters and the password at 1024; anything
    // longer is refused with 7009.
    QTest::newRow("login of 5000") << "username" << 5000 << "invalidUsername";
    QTest::newRow("login of 255") << "username" << 255 << "invalidUsername";
    QTest::newRow("login of 254") << "username" << 254 << QString();
    QTest::newRow("first name of 150 000") << "first_name" << 150000 << tooLong;
    QTest::newRow("last name of 201") << "last_name" << 201 << tooLong;
    QTest::newRow("city of 201") << "city" << 201 << tooLong;
    QTest::newRow("names of 200") << "first_name last_name city" << 200 << QString();
    QTest::newRow("password of 1025") << "password confirm_password" << 1025 << tooLong;
    QTest::newRow("password of 1024") << "password confirm_password" << 1024 << QString();
}

void DevServerAccountLimitsTest::oversizedRegistrationsAreRefused() {
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(QString, errorCode);
    QJsonObject body = registerBody("sized@zelvo.test", "secret1");
    const QString domain = "@zelvo.test";
    // A row may name several fields separated by spaces. The login gets that many characters in
    // all: 254 gives 243 letters a and then the 11-character domain suffix. Other fields get that
    // many x characters.
    for (const QString& key : field.split(' ')) {
        body[key] = key == "username" ? QString(length - domain.size(), 'a') + domain
                                      : QString(length, 'x');
    }
    const Answer answer = client_->post("/v2/register", body);
    if (errorCode.isEmpty()) {
        QCOMPARE(answer.status, 200);
        QCOMPARE(confirmRegistration(body["username"].toString()).status, 200);
        return;
    }
    QCOMPARE(answer.status, 400);
    // toVariant().toString() gives the same string form for a numeric code such as 7009 and a
    // named one such as invalidUsername.
    QCOMPARE(answer.json()["errorCode"].toVariant().toString(), errorCode);
    // A refused registration leaves nothing waiting to confirm.
    QCOMPARE(confirmRegistration(body["username"].toString()).json()["errorCode"].toString(),
             "tempUserNotFound");
}

void DevServerAccountLimitsTest::waitingRegistrationsExpireAndAreBounded() {
    const auto registerAs = [this](const QString& login, const QString& password) {
        return client_->post("/v2/register", registerBody(login, password)).status;
    };
    for (const char* login : {"w1@zelvo.test", "w2@zelvo.test", "w3@zelvo.test"})
        QCOMPARE(registerAs(login, "secret1"), 200);
    QCOMPARE(registerAs("w4@zelvo.test", "secret1"), 429); // three may wait here
    // At 29 minutes the first code still holds; confirming it frees a place, so the fourth login
    // may wait.
    server_->passTime(29min);
    QCOMPARE(confirmRegistration("w1@zelvo.test").status, 200);
    QCOMPARE(registerAs("w4@zelvo.test", "secret1"), 200);
    // At 31 minutes the second and third registrations, made at the start, have expired, while the
    // fourth, made at 29, still waits.
    server_->passTime(2min);
    // The others' codes have run out, and their registrations with them.
    QCOMPARE(confirmRegistration("w2@zelvo.test").json()["errorCode"].toString(),
             "tempUserNotFound");
    // An expired registration no longer holds its login, so the third registers again with a new
    // password. With only two waiting, a fifth still fits under the bound of three.
    QCOMPARE(registerAs("w3@zelvo.test", "another-secret"), 200);
    QCOMPARE(registerAs("w5@zelvo.test", "secret1"), 200);
    QCOMPARE(confirmRegistration("w3@zelvo.test").status, 200);
    QCOMPARE(signIn("w3@zelvo.test", "another-secret").status, 200);
}

void DevServerAccountLimitsTest::aConfirmedResetIsUsedOnceAndSoon() {
    const QString login = "reset.late@zelvo.test";
    server_->addUser(login, "old-secret", "Reset", "User");
    const auto ask = [&] {
        return client_->post("/v2/user/forgot-password", {{"username", login}}).status;
    };
    const auto confirm = [&] {
        return client_->post("/v2/user/confirm", {{"username", login}, {"code", 12345}});
    };
    const auto reset = [&](const QString& password) {
        return client_->post("/v2/user/reset-password",
                             {{"username", login}, {"password", password}, {"old_password", ""}});
    };
    QCOMPARE(ask(), 200);
    server_->passTime(31min);
    QCOMPARE(confirm().json()["errorCode"].toInt(), 7001); // the code has run out

    // A confirmed code allows a reset for less than 11 minutes; after 11 the reset is refused with
    // 7001.
    QCOMPARE(ask(), 200);
    QCOMPARE(confirm().status, 200);
    server_->passTime(11min);
    QCOMPARE(reset("taken-over").json()["errorCode"].toInt(), 7001);

    // A reset that has been used once is refused the second time, even straight after.
    QCOMPARE(ask(), 200);
    QCOMPARE(confirm().status, 200);
    QCOMPARE(reset("new-secret").status, 200);
    QCOMPARE(reset("taken-over").json()["errorCode"].toInt(), 7001);
    QCOMPARE(signIn(login, "new-secret").status, 200);
}

void DevServerAccountLimitsTest::providerPagesReachOnlyTheirOwnAccounts() {
    const QString google = "/qolvira/newapi/google";
    const QString facebook = "/qolvira/newapi/facebook";
    // An account with a password.
    QCOMPARE(consentThrough("Google", google, "demo@zelvo.test", "s-1").status, 400);
    // A refused consent leaves nothing to hand out for its state.
    QCOMPARE(poll("s-1").json()["status"].toBool(), false);
    // A new account, then the same provider again, then another provider.
    QCOMPARE(consentThrough("Google", google, "g.reader@zelvo.test", "s-2").status, 200);
    // The sessid handed out works as a bearer token for the order history.
    const QString token = poll("s-2").json()["data"].toObject()["sessid"].toString();
    QCOMPARE(client_->get("/v2/user/order-history", token).status, 200);
    // A second consent through the same provider reaches the account that provider made; another
    // provider's consent for it is refused.
    QCOMPARE(consentThrough("Google", google, "g.reader@zelvo.test", "s-3").status, 200);
    QCOMPARE(poll("s-3").json()["data"].toObject()["username"].toString(), "g.reader@zelvo.test");
    QCOMPARE(consentThrough("Facebook", facebook, "g.reader@zelvo.test", "s-4").status, 400);
    QCOMPARE(poll("s-4").json()["status"].toBool(), false);
}

void DevServerAccountLimitsTest::providerStatesCompleteOnceAndExpire() {
    // completeProviderSignIn stands in for the provider's consent without HTTP. It gives the
    // session token, or an empty string once the state has been used.
    const QString first = server_->completeProviderSignIn("s-1", "Google", "one@zelvo.test");
    QVERIFY(!first.isEmpty());
    // A second consent for the state does not replace the first.
    QCOMPARE(server_->completeProviderSignIn("s-1", "Google", "two@zelvo.test"), QString());
    // A used state is refused through HTTP as well.
    QCOMPARE(consentThrough("Google", "/qolvira/newapi/google", "two@zelvo.test", "s-1").status,
             400);
    const QJsonObject handed = poll("s-1").json()["data"].toObject();
    QCOMPARE(handed["sessid"].toString(), first);
    QCOMPARE(handed["username"].toString(), "one@zelvo.test");
    QCOMPARE(poll("s-1").json()["status"].toBool(), false); // handed out once
    // The refused second consent made no account.
    QVERIFY(!server_->hasUser("two@zelvo.test"));

    // A sign-in nobody asks for within ten minutes ends.
    const QString unclaimed = server_->completeProviderSignIn("s-2", "Google", "three@zelvo.test");
    // The token works until the state expires. After that poll has nothing and the token gets 401,
    // so an unclaimed sign-in loses its session too.
    QCOMPARE(client_->get("/v2/user/order-history", unclaimed).status, 200);
    server_->passTime(11min);
    QCOMPARE(poll("s-2").json()["status"].toBool(), false);
    QCOMPARE(client_->get("/v2/user/order-history", unclaimed).status, 401);
}

// No GUI application is needed, since the server and clients use only the core event loop and
// networking.
QTEST_GUILESS_MAIN(DevServerAccountLimitsTest)
#include "tst_devserver_account_limits.moc"
