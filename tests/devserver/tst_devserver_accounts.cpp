/*
 * Drives a DevServer through loopback HTTP and through its direct helpers to check account flows:
 * sign-in, registration, password reset, login change, deletion, provider sign-ins, limits on
 * codes and devices, request checks and the accounts file. initTestCase starts one server in test
 * mode with the fixed code 01234. The test functions share that server through server_ and
 * client_, so users and limits left by one test are seen by the tests after it. Tests that need a
 * clean accounts file or another configuration copy server_->config() and start their own
 * DevServer on a QTemporaryDir. RawConnection is used where exact request bytes or many open
 * sockets matter.
 */
#include "AccountBodies.h"
#include "AccountsFile.h"
#include "DevServer.h"
#include "LoopbackClient.h"
#include "PasswordHash.h"
#include "RawConnection.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvo::devserver;
using testing::Answer;
using testing::LoopbackClient;
using testing::RawConnection;
using testing::registerBody;
using testing::signInBody;

// QtTest runs these private slots in declaration order against the one shared server, so a test
// that changes a server-wide setting, such as setDeviceLimit, sets it back to 3 before it ends.
class DevServerAccountsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signInAnswersThePayloadOrAnErrorCode_data();
    void signInAnswersThePayloadOrAnErrorCode();
    void deviceLimitRefusesANewDevice();
    void registrationIsConfirmedByTheNumericCode();
    void passwordResetNeedsTheConfirmedCode();
    void loginChangeComparesTheCodeAsTyped();
    void deletionAndLogoutEndTheToken();
    void providerPollAnswersOnceTheSignInIsCompleted();
    void storedPasswordsAreSaltedHashes();
    void accountsFileKeepsSignInsAcrossRestarts();
    void manySignInsDoNotHoldUpOtherRequests();
    void socialSignUpNeverTakesOverAnAccount();
    void appleFormNeedsTheFixedTokenAndAnAppleIdentityToken_data();
    void appleFormNeedsTheFixedTokenAndAnAppleIdentityToken();
    void testModeIssuesProviderTokens();
    void codesAreVoidAfterFiveWrongTries_data();
    void codesAreVoidAfterFiveWrongTries();
    void codeFarmingEndsWithinTheFirstLimit();
    void resetAndLoginChangeEndOtherSignIns();
    void signOutFreesItsDeviceSlot();
    void foreignPagesAndContentTypesAreRefused_data();
    void foreignPagesAndContentTypesAreRefused();
    void loginChangeAcceptsEveryPhoneForm_data();
    void loginChangeAcceptsEveryPhoneForm();
    void damagedAccountsFileIsKeptAside_data();
    void damagedAccountsFileIsKeptAside();
    void accountsAreKeptPerCatalogue();

private:
    // The social sign-up form as the application sends it; Apple's carries the fixed token and
    // the identity token as "jwt".
    Answer socialSignUp(const QString& service, const QString& providerToken,
                        const QString& email = QString(), const QString& formToken = QString()) {
        // Service "4" takes the Apple layout: the fixed form token goes in "token" and the
        // provider token goes in "jwt". Every other service sends the provider token itself as
        // "token".
        const bool apple = service == "4";
        QList<QPair<QString, QString>> fields{{"service", service},
                                              {"deviceKey", "device-1"},
                                              {"os", "macos"},
                                              {"ver", "1.0.0"},
                                              {"type", "zelvoebook"}};
        if (!apple)
            fields.append({"token", providerToken});
        else
            fields.append(
                {"token", formToken.isNull() ? server_->config().appleFormToken : formToken});
        // An empty e-mail is left out of the form, not sent blank, so the "without e-mail" row
        // really sends no such field.
        if (!email.isEmpty())
            fields.append({"email", email});
        if (apple)
            fields.append({"jwt", providerToken});
        return client_->postMultipart("/qolvira/newapi/socialsignup", fields);
    }

    // Returns an empty string when the answer has no payload, because indexing a missing JSON
    // value gives undefined and toString of that is empty. signOutFreesItsDeviceSlot tests for
    // that with isEmpty.
    QString signIn(const QString& login, const QString& password, const QString& device) {
        const QJsonObject answer =
            client_->post("/v2/auth", signInBody(login, password, device)).json();
        return answer["payload"]["token"].toString();
    }

    // data_ is declared before server_, so it is destroyed after the server and the server's data
    // folder is still there while the server shuts down.
    QTemporaryDir data_;
    std::unique_ptr<DevServer> server_;
    // Declared last, so it is destroyed first, before the server it talks to.
    std::unique_ptr<LoopbackClient> client_;
};

void DevServerAccountsTest::initTestCase() {
    ServerConfig config;
    // Ten titles: accountsFileKeepsSignInsAcrossRestarts buys titles()[9], the last of them.
    config.titleCount = 10;
    config.dataFolder = data_.path();
    // Test mode is what opens /test/provider-token. testModeIssuesProviderTokens shows a 404 for
    // that path once this is false.
    config.testMode = true;
    config.fixedCode = "01234"; // a leading zero shows how each flow compares codes
    server_ = std::make_unique<DevServer>(config);
    // A zero from listen fails the whole run here, before any test uses the server.
    QVERIFY(server_->listen() != 0);
    client_ = std::make_unique<LoopbackClient>(server_->baseUrl());
}

// Each row pairs a sign-in with its HTTP status and error code. An invalid QVariant marks the
// successful case, which is then checked through its payload.
void DevServerAccountsTest::signInAnswersThePayloadOrAnErrorCode_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QVariant>("errorCode");
    QTest::newRow("demo") << "demo@zelvo.test"
                          << "demo-zelvo" << 200 << QVariant();
    QTest::newRow("wrong password") << "demo@zelvo.test"
                                    << "demo-zelvx" << 422 << QVariant(7005);
    QTest::newRow("unknown user") << "nobody@zelvo.test"
                                  << "whatever" << 404 << QVariant(7001);
    // Here errorCode is a name, not a number. The comparison at 125 handles both kinds.
    QTest::newRow("empty password") << "demo@zelvo.test"
                                    << "" << 400 << QVariant("emptyField");
}

void DevServerAccountsTest::signInAnswersThePayloadOrAnErrorCode() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QVariant, errorCode);
    const Answer answer = client_->post("/v2/auth", signInBody(login, password, "device-a"));
    QCOMPARE(answer.status, status);
    const QJsonObject body = answer.json();
    if (errorCode.isValid()) {
        // toVariant().toString() turns a numeric code such as 7005 and a named one such as
        // "emptyField" into text, so one comparison serves every row.
        QCOMPARE(body["errorCode"].toVariant().toString(), errorCode.toString());
        QVERIFY(!body.contains("payload"));
        return;
    }
    const QJsonObject payload = body["payload"].toObject();
    QCOMPARE(payload["username"].toString(), login);
    QCOMPARE(payload["first_name"].toString(), "Demo");
    QVERIFY(payload.contains("last_name"));
    // A sign-in token is 64 characters long. The next line checks that it also opens an
    // authenticated path.
    QCOMPARE(payload["token"].toString().size(), 64);
    QCOMPARE(client_->get("/v2/user/order-history", payload["token"].toString()).status, 200);
}

void DevServerAccountsTest::deviceLimitRefusesANewDevice() {
    server_->addUser("+998901112233", "secret1", "Limit", "User");
    server_->setDeviceLimit(2);
    // Signing in again from d1 takes no new slot, so all three sign-ins fit under a limit of two
    // devices.
    for (const char* device : {"d1", "d2", "d1"})
        QCOMPARE(client_->post("/v2/auth", signInBody("+998901112233", "secret1", device)).status,
                 200);
    // d3 would be a third device, so it is refused with 403 and code 7008, and the answer carries
    // a readable message.
    const Answer refused = client_->post("/v2/auth", signInBody("+998901112233", "secret1", "d3"));
    QCOMPARE(refused.status, 403);
    QCOMPARE(refused.json()["errorCode"].toInt(), 7008);
    QVERIFY(!refused.json()["errorMessage"].toString().isEmpty());
    server_->setDeviceLimit(3);
}

// Registration keeps the account pending until it is confirmed. The code must travel as a JSON
// number, so 01234 has to be sent as 1234.
void DevServerAccountsTest::registrationIsConfirmedByTheNumericCode() {
    const QString login = "new@zelvo.test";
    QJsonObject mismatched = registerBody(login, "secret1");
    mismatched["confirm_password"] = "secret2";
    // When confirm_password differs from the password, the answer is 7009.
    QCOMPARE(client_->post("/v2/register", mismatched).json()["errorCode"].toInt(), 7009);
    // Registering a login that already exists gives 7007.
    QCOMPARE(client_->post("/v2/register", registerBody("demo@zelvo.test", "secret1"))
                 .json()["errorCode"]
                 .toInt(),
             7007);

    const Answer registered = client_->post("/v2/register", registerBody(login, "secret1"));
    QCOMPARE(registered.status, 200);
    QCOMPARE(registered.json()["success"].toBool(), true);
    QCOMPARE(server_->confirmationCode(login), "01234");
    // A pending registration is not yet a user, even though confirmationCode already holds its
    // code.
    QVERIFY(!server_->hasUser(login));

    const auto confirm = [this, &login](const QJsonValue& code) {
        return client_->post(
            "/v2/register/confirm",
            {{"username", login}, {"code", code}, {"deviceKey", "device-1"}, {"os", "android"}});
    };
    QCOMPARE(confirm(9999).json()["errorCode"].toInt(), 7003);
    QCOMPARE(confirm("01234").json()["errorCode"].toInt(), 7003); // the code travels as a number
    const Answer confirmed = confirm(1234);                       // 01234 without its leading zero
    QCOMPARE(confirmed.status, 200);
    const QJsonObject body = confirmed.json();
    QCOMPARE(body["success"].toBool(), true);
    QCOMPARE(body["username"].toString(), login);
    QVERIFY(!body["token"].toString().isEmpty());
    QVERIFY(server_->hasUser(login));
    QCOMPARE(client_->post("/v2/auth", signInBody(login, "secret1", "device-1")).status, 200);
    // Once the registration is confirmed, the pending entry is gone, so the same confirmation now
    // finds no temporary user.
    QCOMPARE(confirm(1234).json()["errorCode"].toString(), "tempUserNotFound");
}

void DevServerAccountsTest::passwordResetNeedsTheConfirmedCode() {
    server_->addUser("reset@zelvo.test", "old-secret", "Reset", "User");
    // old_password is left empty. The reset works only after /v2/user/confirm has accepted the
    // code.
    const auto reset = [this] {
        return client_->post(
            "/v2/user/reset-password",
            {{"username", "reset@zelvo.test"}, {"password", "new-secret"}, {"old_password", ""}});
    };
    // A forgot-password request for a login that does not exist answers 7001 and sends no code.
    QCOMPARE(client_
                 ->post("/v2/user/forgot-password",
                        {{"username", "ghost@zelvo.test"}, {"type", "zelvoebook"}})
                 .json()["errorCode"]
                 .toInt(),
             7001);
    QCOMPARE(client_
                 ->post("/v2/user/forgot-password",
                        {{"username", "reset@zelvo.test"}, {"type", "zelvoebook"}})
                 .json()["success"]
                 .toBool(),
             true);
    QVERIFY(reset().status >= 400); // not before the code is confirmed
    // Wrong codes in this flow answer 7003. The right code is sent as the number 1234, as in
    // registration.
    QCOMPARE(client_->post("/v2/user/confirm", {{"username", "reset@zelvo.test"}, {"code", 4321}})
                 .json()["errorCode"]
                 .toInt(),
             7003);
    QCOMPARE(client_->post("/v2/user/confirm", {{"username", "reset@zelvo.test"}, {"code", 1234}})
                 .json()["success"]
                 .toBool(),
             true);
    QCOMPARE(reset().json()["success"].toBool(), true);
    // After the reset, the old password is answered like any wrong password (7005), and the new
    // one signs in.
    QCOMPARE(client_->post("/v2/auth", signInBody("reset@zelvo.test", "old-secret", "r"))
                 .json()["errorCode"]
                 .toInt(),
             7005);
    QCOMPARE(client_->post("/v2/auth", signInBody("reset@zelvo.test", "new-secret", "r")).status,
             200);
}

void DevServerAccountsTest::loginChangeComparesTheCodeAsTyped() {
    server_->addUser("change@zelvo.test", "secret1", "Change", "User");
    // tokenFor hands out a session token directly, with no HTTP sign-in.
    const QString token = server_->tokenFor("change@zelvo.test");
    const QJsonObject request{{"old_username", "change@zelvo.test"},
                              {"new_username", "+998907654321"},
                              {"username_type", "phone"},
                              {"password", "secret1"},
                              {"type", "zelvoebook"}};
    // With an empty token the request is refused with 401 before the password is checked.
    QCOMPARE(client_->post("/v2/user/change-username", request, "").status, 401);
    QJsonObject wrongPassword = request;
    wrongPassword["password"] = "secret2";
    // A token alone is not enough: the current password must match, and a wrong one answers 7013.
    QCOMPARE(
        client_->post("/v2/user/change-username", wrongPassword, token).json()["errorCode"].toInt(),
        7013);
    QCOMPARE(client_->post("/v2/user/change-username", request, token).status, 200);
    // The confirmation code goes to the new login, not the old one.
    QCOMPARE(server_->confirmationCode("+998907654321"), "01234");

    const auto confirm = [this, &token](const QString& code) {
        return client_->post(
            "/v2/user/confirm-change-username",
            {{"old_username", "change@zelvo.test"}, {"username_type", "email"}, {"code", code}},
            token);
    };
    QCOMPARE(confirm("1234").json()["errorCode"].toInt(), 7003); // leading zero matters here
    QCOMPARE(confirm("01234").status, 200);
    // On confirmation the account moves to the new login and the old login no longer exists.
    QVERIFY(server_->hasUser("+998907654321"));
    QVERIFY(!server_->hasUser("change@zelvo.test"));
}

void DevServerAccountsTest::deletionAndLogoutEndTheToken() {
    server_->addUser("leave@zelvo.test", "secret1", "Leave", "User");
    // Two tokens for one account let the test show that logout ends only the token it is given.
    const QString token = server_->tokenFor("leave@zelvo.test");
    const QString second = server_->tokenFor("leave@zelvo.test");
    QCOMPARE(client_->get("/auth/logout", second).status, 200);
    QCOMPARE(client_->get("/v2/user/order-history", second).status, 401);
    QCOMPARE(client_->get("/auth/logout", second).status, 200); // an unknown token still signs out
    // The first token still works after the second one has signed out.
    QCOMPARE(client_->get("/v2/user/order-history", token).status, 200);

    // The delete request only starts deletion. The account stays until confirm-delete accepts the
    // code.
    QCOMPARE(client_->deleteResource("/v2/user/delete", token).status, 200);
    QCOMPARE(client_->post("/v2/user/confirm-delete", {{"code", "99999"}}, token)
                 .json()["errorCode"]
                 .toInt(),
             7003);
    // Deletion takes the code as the string "1234", without its leading zero. This is the same
    // form QString::number gives in codesAreVoidAfterFiveWrongTries.
    QCOMPARE(client_->post("/v2/user/confirm-delete", {{"code", "1234"}}, token).status, 200);
    QVERIFY(!server_->hasUser("leave@zelvo.test"));
    // The token stops working once its account is gone.
    QCOMPARE(client_->get("/v2/user/order-history", token).status, 401);
}

void DevServerAccountsTest::providerPollAnswersOnceTheSignInIsCompleted() {
    const QString state = "6f1c3a52-8d0e-4f7b-9a5e-2b7c1d9e0f11";
    const QList<QPair<QString, QString>> poll = {{"service", "2"},       {"deviceKey", "device-1"},
                                                 {"os", "macos"},        {"ver", "1.0.0"},
                                                 {"type", "zelvoebook"}, {"state", state}};
    const Answer before = client_->postMultipart("/qolvira/newapi/checkstate", poll);
    QCOMPARE(before.status, 200);
    // Before the sign-in is completed, the poll still answers 200, but with status false.
    QCOMPARE(before.json()["status"].toBool(), false);

    // completeProviderSignIn stands in for the provider's page finishing and returns the session
    // token the poll then hands out.
    const QString token =
        server_->completeProviderSignIn(state, "Google", "google.person@zelvo.test");
    const QJsonObject after = client_->postMultipart("/qolvira/newapi/checkstate", poll).json();
    QCOMPARE(after["status"].toBool(), true);
    QCOMPARE(after["data"]["sessid"].toString(), token);
    QCOMPARE(after["data"]["username"].toString(), "google.person@zelvo.test");
    // Both polls for this state are counted: the one before completion and the one after, which
    // makes 2.
    QCOMPARE(server_->providerPollCount(state), 2);
    QCOMPARE(client_->get("/v2/user/order-history", token).status, 200);

    QList<QPair<QString, QString>> otherState = poll;
    // Only the state changes, so a completed sign-in is handed out to its own state alone.
    otherState.last().second = "another-state";
    QCOMPARE(
        client_->postMultipart("/qolvira/newapi/checkstate", otherState).json()["status"].toBool(),
        false);
}

void DevServerAccountsTest::storedPasswordsAreSaltedHashes() {
    const PasswordHash first = PasswordHash::make("same-password", 3);
    const PasswordHash second = PasswordHash::make("same-password", 3);
    // Each make draws its own salt, so the same password with the same count gives a different
    // salt and a different hash.
    QVERIFY(first.salt != second.salt && first.hash != second.hash);
    QVERIFY(!first.hash.contains("same-password"));
    QVERIFY(first.matches("same-password") && !first.matches("same-passwore"));
    QVERIFY(!PasswordHash().matches("")); // accounts without a password never match
    // The iteration count is part of the check. The same salt and hash read with 4 instead of 3 no
    // longer match.
    PasswordHash otherCount = first;
    otherCount.iterations = 4;
    QVERIFY(!otherCount.matches("same-password"));
}

// Across a restart with another hashing count, from a file of before the count was kept.
void DevServerAccountsTest::accountsFileKeepsSignInsAcrossRestarts() {
    // A folder of its own, so the shared server's accounts file is never touched.
    QTemporaryDir folder;
    ServerConfig config = server_->config();
    config.dataFolder = folder.path();
    config.accountsFile = folder.filePath("accounts.json");
    QString token;
    int bought = 0;
    {
        ServerConfig earlier = config;
        // The first server hashes with the default count, and the restart at 342 is configured
        // with 7. Sign-in must still match hashes made with the earlier count.
        earlier.passwordIterations = PasswordHash::defaultIterations;
        DevServer first(earlier);
        QVERIFY(first.listen() != 0);
        LoopbackClient client(first.baseUrl());
        const Answer signedIn =
            client.post("/v2/auth", signInBody("demo@zelvo.test", "demo-zelvo", "device-a"));
        token = signedIn.json()["payload"].toObject()["token"].toString();
        // The last of the ten titles, bought through the payment page with the session token.
        bought = first.catalogue().titles()[9].id;
        QCOMPARE(client
                     .postForm("/newapi/site/payment/confirm",
                               {{"sessionID", token}, {"ids", QString::number(bought)}})
                     .status,
                 200);
    }
    QFile saved(config.accountsFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file has no read permission for group or others.
    QCOMPARE(saved.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions{});
    const QByteArray text = saved.readAll();
    // Neither the session token nor the password appears in the file as plain text.
    QVERIFY(!text.contains(token.toUtf8()) && !text.contains("demo-zelvo"));
    saved.close();
    QVERIFY(text.contains("\"iterations\""));
    QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The copy is needed because text is const. Renaming the "iterations" key makes the file look
    // like one written before the count was stored.
    saved.write(QByteArray(text).replace("\"iterations\"", "\"unknown\""));
    saved.close();

    config.passwordIterations = 7;
    DevServer second(config);
    QVERIFY(second.listen() != 0);
    LoopbackClient client(second.baseUrl());
    // The sign-in succeeds only if entries without the count are checked with the count the first
    // server used, not the 7 configured here.
    QCOMPARE(
        client.post("/v2/auth", signInBody("demo@zelvo.test", "demo-zelvo", "device-a")).status,
        200);
    const QString one = QStringLiteral("/v2/media?id=%1&fields=id,purchased").arg(bought);
    // Both the purchase and the old token survive the restart. The token from the first run still
    // reads the purchased flag.
    QCOMPARE(client.get(one, token).json()["items"][0]["purchased"].toInt(), 1);
    QCOMPARE(client.get("/v2/user/order-history", token).json()["items"].toArray().size(), 3);
}

void DevServerAccountsTest::manySignInsDoNotHoldUpOtherRequests() {
    server_->addUser("crowd@zelvo.test", "secret1", "Crowd", "User");
    const QByteArray body =
        QJsonDocument(signInBody("crowd@zelvo.test", "secret1", "shared-device"))
            .toJson(QJsonDocument::Compact);
    // The request is built by hand so that the 200 sockets can each send it and stay open without
    // waiting for an answer.
    const QByteArray signIn =
        RawConnection::request("POST", "/v2/auth", server_->port(), "HTTP/1.1",
                               "Content-Type: application/json\r\nContent-Length: " +
                                   QByteArray::number(body.size()) + "\r\n") +
        body;
    // Password checks wait on the held workers, so every sign-in stays in the making.
    server_->holdWorkers(true);
    // requestReceived shows each request has been read, even though no answer has been written
    // yet.
    QSignalSpy received(server_.get(), &DevServer::requestReceived);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < 200; ++i) {
        crowd.push_back(std::make_unique<RawConnection>(server_->port()));
        crowd.back()->send(signIn);
    }
    // Waits up to 20 seconds until all 200 sign-ins have arrived and are held.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 200, 20000);
    // With every sign-in held, a health check and an authenticated read still get answers, so held
    // password checks do not stall other requests.
    QCOMPARE(client_->get("/health").body, QByteArray("ok"));
    QCOMPARE(client_->get("/v2/user/order-history", server_->tokenFor("crowd@zelvo.test")).status,
             200);
    // None of the held sign-ins has answered yet.
    QVERIFY(std::none_of(crowd.begin(), crowd.end(),
                         [](const auto& connection) { return connection->hasUnreadBytes(); }));

    server_->holdWorkers(false);
    // Once the workers are released, each of the 200 connections gets a 200 answer with a token.
    for (const auto& connection : crowd) {
        const auto answer = connection->readAnswer();
        QVERIFY(answer);
        QCOMPARE(answer->status, 200);
        QVERIFY(!answer->json()["payload"].toObject()["token"].toString().isEmpty());
    }
}

void DevServerAccountsTest::socialSignUpNeverTakesOverAnAccount() {
    // A new account, and the same provider signing in to it again with its own token.
    const QString appleToken = server_->issueProviderToken("Apple", "apple.person@zelvo.test");
    // The issued token names Apple and this login, so the first sign-up makes the account and
    // returns a session_id that works.
    const Answer made = socialSignUp("4", appleToken, "apple.person@zelvo.test");
    QCOMPARE(made.json()["status"].toBool(), true);
    const QJsonObject madeBody = made.json();
    const QString token = madeBody["data"]["session_id"].toString();
    QCOMPARE(client_->get("/v2/user/order-history", token).status, 200);
    // The same token without an e-mail signs in to the account it made.
    QCOMPARE(socialSignUp("4", appleToken).json()["status"].toBool(), true);

    // A made-up token reaches no account, not even one the provider made.
    const Answer madeUp = socialSignUp("4", "provider-token", "apple.person@zelvo.test");
    QCOMPARE(madeUp.status, 403);
    QVERIFY(!madeUp.body.contains("session_id"));
    // A real token names its own login and provider only.
    QCOMPARE(socialSignUp("4", appleToken, "other.person@zelvo.test").status, 403);
    // An Apple token sent as service "2" is refused, because the token is bound to its provider.
    QCOMPARE(socialSignUp("2", appleToken, "apple.person@zelvo.test").status, 403);
    // An account with a password, even with a token for its login.
    const QString demoToken = server_->issueProviderToken("Apple", "demo@zelvo.test");
    // An account with a password is never taken over by a provider sign-up, even with a token
    // issued for its login.
    QCOMPARE(socialSignUp("4", demoToken, "demo@zelvo.test").status, 403);
    // Another provider's account, even one without a password.
    server_->completeProviderSignIn("state-1", "Google", "google.person2@zelvo.test");
    const QString crossToken = server_->issueProviderToken("Apple", "google.person2@zelvo.test");
    // The account here was made by Google, so an Apple token for the same login is refused.
    QCOMPARE(socialSignUp("4", crossToken, "google.person2@zelvo.test").status, 403);
    // The provider's own page follows the same rule.
    QCOMPARE(server_->completeProviderSignIn("state-2", "Apple", "demo@zelvo.test"), QString());
    QCOMPARE(server_->completeProviderSignIn("state-3", "Apple", "google.person2@zelvo.test"),
             QString());
}

void DevServerAccountsTest::appleFormNeedsTheFixedTokenAndAnAppleIdentityToken_data() {
    QTest::addColumn<QString>("issuer");    // who issued the identity token
    QTest::addColumn<QString>("email");     // the e-mail field, none when empty
    QTest::addColumn<QString>("formToken"); // the "token" field; null: the fixed one
    QTest::addColumn<int>("status");
    const QString login = "apple.form@zelvo.test";
    QTest::newRow("with its e-mail") << "Apple" << login << QString() << 200;
    QTest::newRow("without e-mail") << "Apple" << QString() << QString() << 200;
    QTest::newRow("another login's e-mail") << "Apple"
                                            << "other@zelvo.test" << QString() << 403;
    // A different fixed token of the same shape is not accepted in place of the configured one.
    QTest::newRow("another fixed token")
        << "Apple" << login << "z00000000000000000000000000000000.0.zelv.AnotherFormToken_0001"
        << 403;
    // An empty but non-null string, so socialSignUp sends an empty "token" field instead of the
    // configured one.
    QTest::newRow("no fixed token") << "Apple" << login << "" << 403;
    QTest::newRow("Google's token as identity") << "Google" << login << QString() << 403;
}

void DevServerAccountsTest::appleFormNeedsTheFixedTokenAndAnAppleIdentityToken() {
    QFETCH(QString, issuer);
    QFETCH(QString, email);
    QFETCH(QString, formToken);
    QFETCH(int, status);
    // Checks the length of the configured fixed token before any row relies on it.
    QCOMPARE(server_->config().appleFormToken.size(), 63);
    const QString identity = server_->issueProviderToken(issuer, "apple.form@zelvo.test");
    const Answer answer = socialSignUp("4", identity, email, formToken);
    QCOMPARE(answer.status, status);
    // The JSON status flag follows the HTTP status: true only on a 200.
    QCOMPARE(answer.json()["status"].toBool(), status == 200);
    if (status == 200)
        QCOMPARE(answer.json()["data"].toObject()["username"].toString(),
                 QString("apple.form@zelvo.test"));
    // The fixed token alone, as the provider token of another service, reaches nothing.
    QCOMPARE(socialSignUp("2", server_->config().appleFormToken).status, 403);
}

void DevServerAccountsTest::testModeIssuesProviderTokens() {
    const Answer issued = client_->postForm(
        "/test/provider-token", {{"provider", "Facebook"}, {"login", "fb.issued@zelvo.test"}});
    QCOMPARE(issued.status, 200);
    // Service "1" takes the Facebook token issued above, and the sign-up names the login that the
    // token was issued for.
    const Answer signedIn = socialSignUp("1", issued.json()["token"].toString());
    QCOMPARE(signedIn.json()["data"].toObject()["username"].toString(),
             QString("fb.issued@zelvo.test"));
    // A provider the server does not know gets a 400, and no token.
    QCOMPARE(client_
                 ->postForm("/test/provider-token",
                            {{"provider", "Nowhere"}, {"login", "fb.issued@zelvo.test"}})
                 .status,
             400);

    // Outside test mode there is no such path.
    ServerConfig config = server_->config();
    config.testMode = false;
    // The plain server gets no accounts file path, so it does not share the file of the server it
    // was copied from.
    config.accountsFile.clear();
    DevServer plain(config);
    QVERIFY(plain.listen() != 0);
    LoopbackClient plainClient(plain.baseUrl());
    // Without test mode the path does not exist at all, so the answer is a 404 and not a refusal.
    QCOMPARE(plainClient
                 .postForm("/test/provider-token",
                           {{"provider", "Facebook"}, {"login", "fb.issued@zelvo.test"}})
                 .status,
             404);
}

void DevServerAccountsTest::codesAreVoidAfterFiveWrongTries_data() {
    QTest::addColumn<QString>("flow");
    // One row for each flow that sends a code. Each row gets its own login, so the try counts of
    // one row do not reach another.
    for (const char* flow : {"registration", "reset", "login change", "deletion"})
        QTest::newRow(flow) << QString(flow);
}

void DevServerAccountsTest::codesAreVoidAfterFiveWrongTries() {
    QFETCH(QString, flow);
    const QString login = "tries." + QString(flow).remove(' ') + "@zelvo.test";
    // Every flow except registration starts from an existing, signed-in account.
    if (flow != "registration")
        server_->addUser(login, "secret1", "Tries", "User");
    const QString token = flow == "registration" ? QString() : server_->tokenFor(login);
    std::function<Answer()> start;
    std::function<Answer(int)> confirm; // the code as the application sends it in this flow
    if (flow == "registration") {
        // The lambdas capture login and token by reference. Both are locals that outlive every
        // call below.
        start = [&] { return client_->post("/v2/register", registerBody(login, "secret1")); };
        confirm = [&](int code) {
            return client_->post("/v2/register/confirm",
                                 {{"username", login}, {"code", code}, {"deviceKey", "d"}});
        };
    } else if (flow == "reset") {
        start = [&] { return client_->post("/v2/user/forgot-password", {{"username", login}}); };
        confirm = [&](int code) {
            // The reset flow sends the code as a JSON number, like registration.
            return client_->post("/v2/user/confirm", {{"username", login}, {"code", code}});
        };
    } else if (flow == "login change") {
        start = [&] {
            return client_->post("/v2/user/change-username",
                                 {{"old_username", login},
                                  {"new_username", "changed." + login},
                                  {"password", "secret1"}},
                                 token);
        };
        // The login-change flow compares the code as typed, so it is padded to five digits. For
        // example, 1234 becomes "01234" and 1235 becomes "01235".
        confirm = [&](int code) {
            return client_->post("/v2/user/confirm-change-username",
                                 {{"old_username", login},
                                  {"code", QStringLiteral("%1").arg(code, 5, 10, QChar('0'))}},
                                 token);
        };
    } else {
        start = [&] { return client_->deleteResource("/v2/user/delete", token); };
        // Deletion takes the plain digits as a string. For example, 1234 becomes "1234".
        confirm = [&](int code) {
            return client_->post("/v2/user/confirm-delete", {{"code", QString::number(code)}},
                                 token);
        };
    }
    const int right = 1234; // the fixed code 01234
    QCOMPARE(start().status, 200);
    // Guesses 1235 to 1238 are four wrong tries, each answered with 7003.
    for (int wrong = 1; wrong <= 4; ++wrong)
        QCOMPARE(confirm(right + wrong).json()["errorCode"].toInt(), 7003);
    // The fifth wrong try, 1239, voids the code. It answers 429 with 7011 and the name
    // tooManyRequest.
    const Answer fifth = confirm(right + 5);
    QCOMPARE(fifth.status, 429);
    QCOMPARE(fifth.json()["errorCode"].toInt(), 7011);
    QCOMPARE(fifth.json()["errorName"].toString(), "tooManyRequest");
    QCOMPARE(confirm(right).json()["errorCode"].toInt(), 7011); // void, even the right code
    QCOMPARE(start().status, 200);                              // a new code counts afresh
    QCOMPARE(confirm(right).status, 200);
}

// Asking for a fresh code after every four wrong guesses once tried the whole code space; the
// codes sent to a login and the wrong tries across its codes are now counted per hour.
void DevServerAccountsTest::codeFarmingEndsWithinTheFirstLimit() {
    const QString login = QStringLiteral("farmed@zelvo.test");
    server_->addUser(login, "secret1", "Farmed", "User");
    const int right = 1234; // the fixed code 01234
    int codesSent = 0;
    int wrongTries = 0;
    bool stopped = false;
    // Each cycle asks for a fresh code and makes four wrong guesses, at most 50 cycles. A guess is
    // right + cycle*4 + guess, so it is never 1234. For example, cycle 0 tries 1235 to 1238 and
    // cycle 1 tries 1239 to 1242.
    for (int cycle = 0; cycle < 50 && !stopped; ++cycle) {
        const Answer asked = client_->post("/v2/user/forgot-password", {{"username", login}});
        // A refused request for a fresh code also counts as the limit being reached.
        if (asked.status == 429) {
            stopped = true;
            break;
        }
        QCOMPARE(asked.status, 200);
        ++codesSent;
        for (int guess = 1; guess <= 4 && !stopped; ++guess) {
            const Answer tried = client_->post(
                "/v2/user/confirm", {{"username", login}, {"code", right + cycle * 4 + guess}});
            stopped = tried.status == 429;
            // Only tries answered without 429 count as wrong tries. The try that hits the limit
            // does not.
            wrongTries += stopped ? 0 : 1;
        }
    }
    QVERIFY(stopped);
    // The limit must end the loop by the fifth code and the tenth wrong try at most.
    QVERIFY2(codesSent <= 5 && wrongTries <= 10,
             qPrintable(QStringLiteral("%1 codes, %2 wrong tries").arg(codesSent).arg(wrongTries)));
    // Past the limit even the right code is refused, and so is a fresh one.
    const Answer rightCode =
        client_->post("/v2/user/confirm", {{"username", login}, {"code", right}});
    QCOMPARE(rightCode.json()["errorName"].toString(), "tooManyRequest");
    QCOMPARE(client_->post("/v2/user/forgot-password", {{"username", login}}).status, 429);
}

void DevServerAccountsTest::resetAndLoginChangeEndOtherSignIns() {
    server_->addUser("others@zelvo.test", "secret1", "Others", "User");
    // Two sign-ins from two devices. The login change through the first must end the second.
    const QString first = signIn("others@zelvo.test", "secret1", "o1");
    const QString second = signIn("others@zelvo.test", "secret1", "o2");
    QCOMPARE(client_
                 ->post("/v2/user/change-username",
                        {{"old_username", "others@zelvo.test"},
                         {"new_username", "others.new@zelvo.test"},
                         {"password", "secret1"}},
                        first)
                 .status,
             200);
    QCOMPARE(client_
                 ->post("/v2/user/confirm-change-username",
                        {{"old_username", "others@zelvo.test"}, {"code", "01234"}}, first)
                 .status,
             200);
    // The sign-in that made the change stays valid, and every other one ends.
    QCOMPARE(client_->get("/v2/user/order-history", first).status, 200);
    QCOMPARE(client_->get("/v2/user/order-history", second).status, 401);

    QCOMPARE(
        client_->post("/v2/user/forgot-password", {{"username", "others.new@zelvo.test"}}).status,
        200);
    QCOMPARE(
        client_->post("/v2/user/confirm", {{"username", "others.new@zelvo.test"}, {"code", 1234}})
            .status,
        200);
    // The reset here passes no old_password. After it, even the sign-in that made the login change
    // is ended.
    QCOMPARE(client_
                 ->post("/v2/user/reset-password",
                        {{"username", "others.new@zelvo.test"}, {"password", "secret2"}})
                 .status,
             200);
    QCOMPARE(client_->get("/v2/user/order-history", first).status, 401);
}

void DevServerAccountsTest::signOutFreesItsDeviceSlot() {
    server_->addUser("slots@zelvo.test", "secret1", "Slots", "User");
    // Two slots: s1 and s2 fill them, so s3 is refused with 7008 until s1 signs out.
    server_->setDeviceLimit(2);
    const QString first = signIn("slots@zelvo.test", "secret1", "s1");
    QVERIFY(!signIn("slots@zelvo.test", "secret1", "s2").isEmpty());
    QCOMPARE(client_->post("/v2/auth", signInBody("slots@zelvo.test", "secret1", "s3"))
                 .json()["errorCode"]
                 .toInt(),
             7008);
    QCOMPARE(client_->get("/auth/logout", first).status, 200);
    QVERIFY(!signIn("slots@zelvo.test", "secret1", "s3").isEmpty());
    // The limit is set back to 3 so the tests after this one are not held to two devices.
    server_->setDeviceLimit(3);
}

void DevServerAccountsTest::foreignPagesAndContentTypesAreRefused_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("host"); // "<port>" stands for the server's port
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    // This body has no device key, so a request that passes the origin and type checks still ends
    // in a 400.
    const QByteArray json = R"({"username":"demo@zelvo.test","password":"demo-zelvo"})";
    const QByteArray typeJson = "Content-Type: application/json\r\n";
    QTest::newRow("own address") << QByteArray("/health") << QByteArray("127.0.0.1:<port>")
                                 << QByteArray() << QByteArray() << 200;
    QTest::newRow("localhost") << QByteArray("/health") << QByteArray("LOCALHOST:<port>")
                               << QByteArray() << QByteArray() << 200;
    // A Host with no port is accepted for the server's own address.
    QTest::newRow("no port") << QByteArray("/health") << QByteArray("127.0.0.1") << QByteArray()
                             << QByteArray() << 200;
    // A Host naming another machine, or the right address with another port, gets 421 before the
    // path is handled.
    QTest::newRow("foreign name") << QByteArray("/health") << QByteArray("evil.example:<port>")
                                  << QByteArray() << QByteArray() << 421;
    QTest::newRow("other port") << QByteArray("/health") << QByteArray("127.0.0.1:1")
                                << QByteArray() << QByteArray() << 421;
    // A browser Origin from another site is refused with 403, even with a valid JSON body.
    QTest::newRow("foreign origin") << QByteArray("/v2/auth") << QByteArray("127.0.0.1:<port>")
                                    << typeJson + "Origin: http://evil.example\r\n"
                                    << json << 403;
    QTest::newRow("own origin") << QByteArray("/v2/auth") << QByteArray("127.0.0.1:<port>")
                                << typeJson + "Origin: http://127.0.0.1:<port>\r\n"
                                << json << 400; // no device key, but not refused for its origin
    // Sign-in accepts JSON only. Plain text and form bodies get 415.
    QTest::newRow("plain text") << QByteArray("/v2/auth") << QByteArray("127.0.0.1:<port>")
                                << QByteArray("Content-Type: text/plain\r\n") << json << 415;
    QTest::newRow("form") << QByteArray("/v2/auth") << QByteArray("127.0.0.1:<port>")
                          << QByteArray("Content-Type: application/x-www-form-urlencoded\r\n")
                          << QByteArray("username=demo%40zelvo.test") << 415;
    // A body with no Content-Type at all is also refused with 415.
    QTest::newRow("no type") << QByteArray("/v2/user/confirm-delete")
                             << QByteArray("127.0.0.1:<port>") << QByteArray()
                             << QByteArray(R"({"code":"01234"})") << 415;
    // The poll is only accepted as multipart. The same fields URL-encoded get 415.
    QTest::newRow("poll as form") << QByteArray("/qolvira/newapi/checkstate")
                                  << QByteArray("127.0.0.1:<port>")
                                  << QByteArray(
                                         "Content-Type: application/x-www-form-urlencoded\r\n")
                                  << QByteArray("service=2&state=s") << 415;
}

void DevServerAccountsTest::foreignPagesAndContentTypesAreRefused() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, host);
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    const QByteArray port = QByteArray::number(server_->port());
    // The rows with no body are the /health checks sent as GET. Every row with a body is a POST.
    const QByteArray method = body.isEmpty() ? "GET" : "POST";
    RawConnection connection(server_->port());
    // QFETCH gives local copies, so replacing "<port>" in place changes no row data. A GET still
    // sends Content-Length: 0.
    connection.send(method + ' ' + path + " HTTP/1.1\r\nHost: " + host.replace("<port>", port) +
                    "\r\n" + headers.replace("<port>", port) +
                    "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    const auto answer = connection.readAnswer();
    QVERIFY(answer);
    QCOMPARE(answer->status, status);
}

void DevServerAccountsTest::loginChangeAcceptsEveryPhoneForm_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("accepted");
    // The forms the application's isPhone accepts, with the "+" it puts in front.
    QTest::newRow("twelve digits") << "+998901234567" << true;
    QTest::newRow("spaced groups") << "+998 901 1234567" << true;
    QTest::newRow("parentheses and hyphen") << "+(998) 901-1234" << true;
    QTest::newRow("full stops") << "+998.901.12345" << true;
    QTest::newRow("without plus") << "9989012345" << true;
    // Groups of two, a number of nine digits and letters are refused.
    QTest::newRow("groups of two") << "+99 89 01 23 45" << false;
    QTest::newRow("too short") << "+998901234" << false;
    QTest::newRow("letters") << "+998-901-abcd" << false;
}

void DevServerAccountsTest::loginChangeAcceptsEveryPhoneForm() {
    QFETCH(QString, login);
    QFETCH(bool, accepted);
    // The same account serves every row. Only new_username changes between rows.
    server_->addUser("phone@zelvo.test", "secret1", "Phone", "User");
    const Answer answer = client_->post("/v2/user/change-username",
                                        {{"old_username", "phone@zelvo.test"},
                                         {"new_username", login},
                                         {"username_type", "phone"},
                                         {"password", "secret1"},
                                         {"type", "zelvoebook"}},
                                        server_->tokenFor("phone@zelvo.test"));
    // A refused phone form gets 400 with the named code invalidUsername, and no confirmation code
    // is sent.
    QCOMPARE(answer.status, accepted ? 200 : 400);
    if (!accepted)
        QCOMPARE(answer.json()["errorCode"].toString(), "invalidUsername");
}

void DevServerAccountsTest::damagedAccountsFileIsKeptAside_data() {
    QTest::addColumn<QByteArray>("content"); // empty: a folder stands in the file's place
    QTest::newRow("not JSON") << QByteArray("{\"version\": 1, \"users\": [");
    QTest::newRow("two users with one id")
        << QByteArray(R"({"version": 1, "users": [{"id": 4, "username": "a@zelvo.test"},)"
                      R"( {"id": 4, "username": "b@zelvo.test"}]})");
    // A stored sign-in that points at user 9, which is not in the users list.
    QTest::newRow("sign-in of nobody")
        << QByteArray(R"({"version": 1, "users": [], "tokenHashes": {"ab": {"user": 9}}})");
    // An entry whose hash has an iteration count of zero.
    QTest::newRow("hash of no iterations")
        << QByteArray(R"({"version": 1, "users": [{"id": 4, "username": "a@zelvo.test",)"
                      R"( "iterations": 0}]})");
    // A file recorded for another catalogue, told apart by its seed and title fields.
    QTest::newRow("other catalogue")
        << QByteArray(R"({"version": 1, "seed": 99, "titles": 10, "users": []})");
    // An empty row means a folder stands where the file should be, so the path exists but cannot
    // be read as a file.
    QTest::newRow("unreadable") << QByteArray();
}

void DevServerAccountsTest::damagedAccountsFileIsKeptAside() {
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    ServerConfig config = server_->config();
    config.dataFolder = folder.path();
    config.accountsFile = folder.filePath("accounts.json");
    if (content.isEmpty()) {
        // Making a directory named accounts.json gives a path that exists but cannot be opened as
        // a file.
        QVERIFY(QDir(folder.path()).mkdir("accounts.json"));
    } else {
        QFile file(config.accountsFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }

    DevServer server(config);
    QVERIFY(server.listen() != 0);
    LoopbackClient client(server.baseUrl());
    // Whatever the damage, the server still starts with fresh accounts, and the demo sign-in
    // works.
    QCOMPARE(client.post("/v2/auth", signInBody("demo@zelvo.test", "demo-zelvo", "d")).status, 200);
    // The damaged file is moved to the same path with ".corrupt" added, and it is not deleted.
    const QString aside = config.accountsFile + ".corrupt";
    QVERIFY(QFileInfo::exists(aside));
    // The kept copy matches the written bytes exactly. The folder row has no bytes to compare.
    if (!content.isEmpty()) {
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
    }
    // The fresh accounts are saved in the file's place and read back by the next start.
    QFile saved(config.accountsFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file's place holds a readable file again, with at least the demo user.
    QVERIFY(QJsonDocument::fromJson(saved.readAll())["users"].toArray().size() >= 1);
}

void DevServerAccountsTest::accountsAreKeptPerCatalogue() {
    QTemporaryDir folder;
    ServerConfig small = server_->config();
    small.dataFolder = folder.path();
    small.accountsFile = AccountsFile::defaultPath(small);
    ServerConfig larger = small;
    larger.titleCount = small.titleCount + 5;
    larger.accountsFile = AccountsFile::defaultPath(larger);
    QVERIFY(small.accountsFile != larger.accountsFile);

    // These servers never listen. They use only the direct helpers, and each one is destroyed
    // before the next is built from the same folder.
    const int bought = [&small] {
        DevServer server(small);
        server.addUser("shelf@zelvo.test", "secret1", "Shelf", "User");
        const int id = server.catalogue().titles().last().id;
        server.purchase("shelf@zelvo.test", {id});
        return id;
    }();
    {
        DevServer other(larger);
        // The larger catalogue reads its own file, so it does not see the user made under the
        // small one.
        QVERIFY(!other.hasUser("shelf@zelvo.test"));
    }
    DevServer again(small);
    // A new server on the small catalogue reads the small file back, together with the purchase.
    QVERIFY(again.isPurchased("shelf@zelvo.test", bought));
}

// The test needs no GUI, so it runs on a QCoreApplication.
QTEST_GUILESS_MAIN(DevServerAccountsTest)
#include "tst_devserver_accounts.moc"
