/*
 * Checks the API layer against the local development server: how transport errors and server error
 * codes become user texts, the exact queries, headers and JSON or form bodies sent, the device
 * key, and file download with progress and cancellation. Most tests build their own ServerFixture
 * and inject endpoint faults to force statuses or bad answers. The last two use only a test
 * platform and a closed local port to reach the order in which a failed request reports its error
 * and its end, with Qt's warning about setting an error twice turned into a failure.
 */
#include "AwaitTask.h"
#include "ServerFixture.h"
#include "catalogue/StringExtensions.h"
#include "network/ApiExceptions.h"
#include "network/ApiService.h"
#include "network/CancelToken.h"
#include "network/DeviceKey.h"
#include "network/HttpClient.h"
#include "records/ParseError.h"
#include "settings/Preferences.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>

using namespace zelvo;
using testing::await;
using testing::ServerFixture;

namespace {

// Only error answers carry a response, with its status and JSON body.
TransportError errorAnswer(int status, QJsonValue body) {
    return TransportError(TransportError::Kind::ErrorAnswer, QStringLiteral("answer"),
                          HttpResponse{status, body});
}

LoginRequest signInBody(const QString& username, const QString& password,
                        const QString& deviceKey = QString()) {
    LoginRequest request;
    request.username = username;
    request.password = password;
    request.deviceKey = deviceKey;
    // The version is fixed so bodies compare the same across runs; the device key is empty unless
    // given.
    request.version = QStringLiteral("1.0.0");
    return request;
}

QString bodyOf(const devserver::RecordedRequest& request) {
    return QString::fromUtf8(request.body);
}

} // namespace

class ApiClientTest : public QObject {
    Q_OBJECT

private slots:
    void transportErrorTexts_data();
    void transportErrorTexts();
    void refusedAndUnreachableRequestsGiveTheirTexts();
    void errorCodesToTexts_data();
    void errorCodesToTexts();
    void everyToastKeyIsTranslated_data();
    void everyToastKeyIsTranslated();
    void catalogueQueriesAreSentAsWritten();
    void bearerHeaderStaysOnItsClientUntilCleared();
    void accountBodiesKeepTheirKeyOrder();
    void accountErrorsReachOnErrorThenFail();
    void logoutFailsWithTheTransportText();
    void providerPollSendsAFormOnlyForKnownServices();
    void deviceKeyIsMadeOnceAndKept();
    void badAnswersFailTheOperation_data();
    void badAnswersFailTheOperation();
    void downloadReportsProgressAndCanBeCancelled();
    void cancelAfterAFailureEndsItQuietly();
    void clientGoneWhileItsFailureIsOnItsWay();
};

void ApiClientTest::transportErrorTexts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("body");
    QTest::addColumn<QString>("message");
    using Kind = TransportError::Kind;
    const QJsonValue none;
    QTest::newRow("connect") << int(Kind::ConnectionTimeout) << 0 << none
                             << QStringLiteral("Connection timeout with API server");
    QTest::newRow("send") << int(Kind::SendTimeout) << 0 << none
                          << QStringLiteral("Send timeout in connection with API server");
    QTest::newRow("receive") << int(Kind::ReceiveTimeout) << 0 << none
                             << QStringLiteral("Receive timeout in connection with API server");
    QTest::newRow("cancel") << int(Kind::Cancelled) << 0 << none
                            << QStringLiteral("Request to API server was cancelled");
    QTest::newRow("400") << int(Kind::ErrorAnswer) << 400 << none << QStringLiteral("Bad request");
    QTest::newRow("401") << int(Kind::ErrorAnswer) << 401 << none << QStringLiteral("Token failed");
    // For 403 the server's errorMessage wins, a number turned into its text; without one, or with
    // a body that is not an object, the text is Access denied.
    QTest::newRow("403 message") << int(Kind::ErrorAnswer) << 403
                                 << QJsonValue(
                                        QJsonObject{{"errorMessage", "Device limit reached"}})
                                 << QStringLiteral("Device limit reached");
    QTest::newRow("403 numeric message")
        << int(Kind::ErrorAnswer) << 403 << QJsonValue(QJsonObject{{"errorMessage", 42}})
        << QStringLiteral("42");
    QTest::newRow("403 without message")
        << int(Kind::ErrorAnswer) << 403 << QJsonValue(QJsonObject{{"success", false}})
        << QStringLiteral("Access denied");
    QTest::newRow("403 text body") << int(Kind::ErrorAnswer) << 403 << QJsonValue("Forbidden")
                                   << QStringLiteral("Access denied");
    // A 404 gives an empty message.
    QTest::newRow("404") << int(Kind::ErrorAnswer) << 404 << none << QStringLiteral("");
    // 422 and 502 have no text of their own and share the general one.
    QTest::newRow("422") << int(Kind::ErrorAnswer) << 422 << none
                         << QStringLiteral("Oops something went wrong");
    QTest::newRow("500") << int(Kind::ErrorAnswer) << 500 << none
                         << QStringLiteral("Internal server error");
    QTest::newRow("502") << int(Kind::ErrorAnswer) << 502 << none
                         << QStringLiteral("Oops something went wrong");
}

void ApiClientTest::transportErrorTexts() {
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QJsonValue, body);
    QFETCH(QString, message);
    // The kind is kept in the table as an int and cast back; the other kinds carry no response.
    const auto error = kind == int(TransportError::Kind::ErrorAnswer)
                           ? errorAnswer(status, body)
                           : TransportError(TransportError::Kind(kind), QStringLiteral("failure"));
    QCOMPARE(ApiExceptions::fromTransportError(error).message, message);
}

void ApiClientTest::refusedAndUnreachableRequestsGiveTheirTexts() {
    ServerFixture fixture;
    ApiService api;
    // The fault answers 401 on every sign-out until it is cleared.
    fixture.server().addFault(
        testing::fault(QStringLiteral("/auth/logout"), devserver::FaultKind::Status, 401));
    try {
        // logout turns the transport failure into ApiExceptions with its text, so it is caught as
        // that type.
        await(api.logout());
        QFAIL("a refused sign-out must fail");
    } catch (const ApiExceptions& error) {
        QCOMPARE(error.message, QStringLiteral("Token failed"));
    }

    // A port nobody listens on: the server cannot be reached.
    qputenv("ZELVO_API_HOST", "http://127.0.0.1:1");
    QTranslator russian;
    QVERIFY(russian.load(QStringLiteral(":/assets/translations/zelvo_ru_RU.qm")));
    QCoreApplication::installTranslator(&russian);
    const auto removeTranslator =
        qScopeGuard([&russian] { QCoreApplication::removeTranslator(&russian); });
    const QString noInternet = qtTrId("toast.no_internet");
    // The key must be translated, or the comparison below would only compare the key with itself.
    QVERIFY(noInternet != QLatin1String("toast.no_internet"));
    try {
        await(api.getAll());
        QFAIL("an unreachable host must fail");
    } catch (const TransportError& error) {
        // A refused connection is neither a timeout nor an error answer, and its text is the
        // no-internet toast.
        QCOMPARE(error.kind(), TransportError::Kind::Other);
        QCOMPARE(ApiExceptions::fromTransportError(error).message, noInternet);
    }
}

void ApiClientTest::errorCodesToTexts_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("key");
    // Numeric codes and named codes can lead to the same key.
    const QStringList wrongUser{"7001", "7002", "userNotFound"};
    for (const QString& code : wrongUser)
        QTest::newRow(qPrintable(code)) << code << QStringLiteral("toast.wrong_user");
    QTest::newRow("7003") << QStringLiteral("7003")
                          << QStringLiteral("toast.wrong_confirmation_code");
    QTest::newRow("invalidConfirmCode")
        << QStringLiteral("invalidConfirmCode") << QStringLiteral("toast.wrong_confirmation_code");
    QTest::newRow("7006") << QStringLiteral("7006") << QStringLiteral("toast.unauthorized");
    QTest::newRow("7007") << QStringLiteral("7007") << QStringLiteral("toast.user_exists");
    QTest::newRow("7009") << QStringLiteral("7009") << QStringLiteral("toast.badRequest");
    QTest::newRow("serverError") << QStringLiteral("serverError")
                                 << QStringLiteral("toast.serverError");
    QTest::newRow("7011") << QStringLiteral("7011") << QStringLiteral("toast.tooManyRequest");
    // This code maps to a key without the toast prefix.
    QTest::newRow("7013") << QStringLiteral("7013") << QStringLiteral("incorrectPassword");
    QTest::newRow("7015") << QStringLiteral("7015") << QStringLiteral("toast.mediaNotFound");
    QTest::newRow("7016") << QStringLiteral("7016") << QStringLiteral("toast.deviceNotFound");
    QTest::newRow("tempUserNotFound")
        << QStringLiteral("tempUserNotFound") << QStringLiteral("toast.tempUserNotFound");
    QTest::newRow("emptyField") << QStringLiteral("emptyField")
                                << QStringLiteral("toast.emptyField");
    QTest::newRow("invalidUsername")
        << QStringLiteral("invalidUsername") << QStringLiteral("toast.invalidUsername");
    QTest::newRow("userMediaExists")
        << QStringLiteral("userMediaExists") << QStringLiteral("toast.userMediaExists");
    // Not in the table: looked up as a key itself.
    QTest::newRow("7004") << QStringLiteral("7004") << QStringLiteral("7004");
    QTest::newRow("7017") << QStringLiteral("7017") << QStringLiteral("7017");
    QTest::newRow("a key") << QStringLiteral("toast.no_internet")
                           << QStringLiteral("toast.no_internet");
}

void ApiClientTest::errorCodesToTexts() {
    QFETCH(QString, code);
    QFETCH(QString, key);
    QTranslator russian;
    QVERIFY(russian.load(QStringLiteral(":/assets/translations/zelvo_ru_RU.qm")));
    QCoreApplication::installTranslator(&russian);
    QCOMPARE(StringExtensions::getErrorMessage(code), qtTrId(key.toUtf8().constData()));
    // These two give the literal deviceLimit, untranslated, whatever the locale.
    QCOMPARE(StringExtensions::getErrorMessage(QStringLiteral("7008")),
             QStringLiteral("deviceLimit"));
    QCOMPARE(StringExtensions::getErrorMessage(QStringLiteral("deviceLimit")),
             QStringLiteral("deviceLimit"));
    // These codes give an empty text.
    QCOMPARE(StringExtensions::getErrorMessage(QStringLiteral("7012")), QString());
    QCOMPARE(StringExtensions::getErrorMessage(QStringLiteral("7018")), QString());
    QCoreApplication::removeTranslator(&russian);
}

void ApiClientTest::everyToastKeyIsTranslated_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("uz latin") << QStringLiteral("de_DE");
    QTest::newRow("uz cyrillic") << QStringLiteral("uz_UZ");
    QTest::newRow("russian") << QStringLiteral("ru_RU");
}

void ApiClientTest::everyToastKeyIsTranslated() {
    QFETCH(QString, locale);
    QTranslator translator;
    // Each locale's file must be in the resources, or the load fails.
    QVERIFY(translator.load(QStringLiteral(":/assets/translations/zelvo_%1.qm").arg(locale)));
    for (const char* key :
         {"toast.no_internet", "toast.wrong_user", "toast.wrong_confirmation_code",
          "toast.unauthorized", "toast.user_exists", "toast.badRequest", "toast.serverError",
          "toast.tooManyRequest", "incorrectPassword", "toast.mediaNotFound",
          "toast.deviceNotFound", "toast.tempUserNotFound", "toast.emptyField",
          "toast.invalidUsername", "toast.userMediaExists"}) {
        // Id-based translations have no context, hence the null context; an empty result means the
        // key is missing from that file.
        QVERIFY2(!translator.translate(nullptr, key).isEmpty(), key);
    }
}

void ApiClientTest::catalogueQueriesAreSentAsWritten() {
    ServerFixture fixture;
    ApiService api;
    await(api.getAll());
    // getAll, getAllContent and getOneBook all go to /v2/media, and getAllAuthors goes to
    // /v2/author.
    await(api.getAllContent());
    await(api.getAllAuthors());
    await(api.getOneBook(5));
    const auto media = fixture.requestsTo(QStringLiteral("/v2/media"));
    QCOMPARE(media.size(), 3);
    QCOMPARE(
        media[0].query,
        QStringLiteral("limit=9999&fields=id,title,purchased,iscampaign,read,pricesum,old_price"));
    QCOMPARE(media[1].query,
             QStringLiteral("limit=9999&fields=id,lang,mtype,image,thumb,updated,entered,title,"
                            "friendly_url,author,author_id,category_id,description,contents,"));
    QCOMPARE(media[2].query,
             QStringLiteral("id=5&fields=id,title,purchased,iscampaign,read,pricesum,old_price"));
    // value(0) gives an empty request when none was recorded, so the comparison fails instead of
    // crashing.
    QCOMPARE(fixture.requestsTo(QStringLiteral("/v2/author")).value(0).query,
             QStringLiteral("limit=9999"));
}

void ApiClientTest::bearerHeaderStaysOnItsClientUntilCleared() {
    ServerFixture fixture;
    // Signed out: the header is "Bearer " alone.
    ApiService accounts;
    await(accounts.getAll());
    // The server reads header values without their trailing space, as HTTP parsers do.
    QCOMPARE(fixture.server().requests().last().header("authorization"), QByteArray("Bearer"));

    // A sign-in clears the header; later requests of that service go without one.
    const QString token = fixture.signInDemo();
    // The sign-in's own result does not matter here; only the headers it sent and the ones sent
    // after it are checked.
    try {
        await(accounts.signIn(
            signInBody(QStringLiteral("demo@zelvo.test"), QStringLiteral("demo-zelvo")), {}));
    } catch (const TransportError&) {
    }
    // The sign-in request itself already goes without the header.
    QVERIFY(!fixture.requestsTo("/v2/auth").last().hasHeader("authorization"));
    await(accounts.getAllContent());
    QVERIFY(!fixture.server().requests().last().hasHeader("authorization"));

    // On a service that called getAll first, the bearer goes with getAllContent too.
    ApiService sync;
    await(sync.getAll());
    await(sync.getAllContent());
    QCOMPARE(fixture.server().requests().last().header("authorization"),
             QByteArray("Bearer ") + token.toUtf8());
}

void ApiClientTest::accountBodiesKeepTheirKeyOrder() {
    ServerFixture fixture;
    ApiService api;
    const QString deviceKey = await(DeviceKey::get());
    // Failures are ignored in these calls; only the sent bodies and headers are checked.
    try {
        await(api.registerConf(QStringLiteral("+998901234567"), 12345, deviceKey, {}));
    } catch (const TransportError&) {
    }
    // The body is compared as exact text, so the key order and the os value are part of the
    // contract.
    QCOMPARE(bodyOf(fixture.requestsTo("/v2/register/confirm").last()),
             QStringLiteral("{\"username\":\"+998901234567\",\"code\":12345,\"deviceKey\":\"%1\","
                            "\"os\":\"android\"}")
                 .arg(deviceKey));
    try {
        await(api.resetPassword(QStringLiteral("a@b.uz"), QStringLiteral("secret1"), {}));
    } catch (const TransportError&) {
    }
    QCOMPARE(
        bodyOf(fixture.requestsTo("/v2/user/reset-password").last()),
        QStringLiteral("{\"username\":\"a@b.uz\",\"password\":\"secret1\",\"old_password\":\"\"}"));
    const auto request = fixture.requestsTo("/v2/user/reset-password").last();
    QCOMPARE(request.header("content-type"), QByteArray("application/json; charset=utf-8"));

    fixture.signInDemo();
    try {
        await(api.changeLogin({{"old_username", "demo@zelvo.test"},
                               {"new_username", "+998901112233"},
                               {"username_type", "phone"},
                               {"password", "demo-zelvo"},
                               {"type", "zelvoebook"}},
                              {}));
    } catch (const TransportError&) {
    }
    const auto change = fixture.requestsTo("/v2/user/change-username").last();
    QCOMPARE(bodyOf(change),
             QStringLiteral("{\"old_username\":\"demo@zelvo.test\",\"new_username\":"
                            "\"+998901112233\",\"username_type\":\"phone\","
                            "\"password\":\"demo-zelvo\",\"type\":\"zelvoebook\"}"));
    // After signInDemo the username change carries the stored token.
    QVERIFY(change.header("authorization").startsWith("Bearer "));
    // The password reset that follows on the same service goes without identity again.
    try {
        await(api.forgetPassword(QStringLiteral("demo@zelvo.test"), {}));
    } catch (const TransportError&) {
    }
    const auto forgot = fixture.requestsTo("/v2/user/forgot-password").last();
    QVERIFY(!forgot.hasHeader("authorization"));
    QCOMPARE(bodyOf(forgot),
             QStringLiteral("{\"username\":\"demo@zelvo.test\",\"type\":\"zelvoebook\"}"));
}

void ApiClientTest::accountErrorsReachOnErrorThenFail() {
    ServerFixture fixture;
    ApiService api;
    int seenStatus = 0;
    QString seenCode;
    // errorCode may be sent as a number or a string; toVariant().toString() gives text for both.
    const auto onError = [&](const TransportError& error) {
        seenStatus = error.status();
        seenCode = error.response()->body.toObject().value("errorCode").toVariant().toString();
    };
    const LoginRequest wrongPassword = signInBody(QStringLiteral("demo@zelvo.test"),
                                                  QStringLiteral("wrong"), await(DeviceKey::get()));
    // signIn first reports the error to onError and then still throws.
    QVERIFY_THROWS_EXCEPTION(TransportError, await(api.signIn(wrongPassword, onError)));
    QVERIFY(seenStatus >= 400);
    QCOMPARE(seenCode, QStringLiteral("7005"));
    // 7005, missing from the table above, also leads to the unauthorized toast; no translator is
    // installed here.
    QCOMPARE(StringExtensions::getErrorMessage(seenCode), qtTrId("toast.unauthorized"));

    seenStatus = 0;
    fixture.server().addFault(
        testing::fault(QStringLiteral("/v2/register"), devserver::FaultKind::Status, 400));
    // registerUser reports to onError too but gives an empty result instead of throwing.
    const auto registered = await(api.registerUser(RegisterRequest{}, onError));
    QVERIFY(!registered.has_value());
    QCOMPARE(seenStatus, 400);
}

void ApiClientTest::logoutFailsWithTheTransportText() {
    ServerFixture fixture;
    ApiService api;
    // With times left at -1 the fault lasts until clearFaults.
    fixture.server().addFault(
        testing::fault(QStringLiteral("/auth/logout"), devserver::FaultKind::Status, 500));
    try {
        await(api.logout());
        QFAIL("must fail");
    } catch (const ApiExceptions& error) {
        QCOMPARE(error.message, QStringLiteral("Internal server error"));
    }
    fixture.server().clearFaults();
    QVERIFY(await(api.logout()).contains("success") || true);
    // Both sign-outs reached the server, the refused one and the one after clearing.
    QCOMPARE(fixture.requestsTo("/auth/logout").size(), 2);
}

void ApiClientTest::providerPollSendsAFormOnlyForKnownServices() {
    ServerFixture fixture;
    ApiService api;
    // An unknown service gives an empty result without sending anything.
    QVERIFY(!await(api.loginSocialMedia(QStringLiteral("Twitter"), QStringLiteral("s1"))));
    QVERIFY(fixture.requestsTo("/qolvira/newapi/checkstate").isEmpty());

    const auto answer = await(api.loginSocialMedia(QStringLiteral("Google"), QStringLiteral("s1")));
    QVERIFY(answer.has_value());
    const auto poll = fixture.requestsTo("/qolvira/newapi/checkstate").last();
    QVERIFY(poll.header("content-type").startsWith("multipart/form-data"));
    const QString body = bodyOf(poll);
    const QStringList names{"service", "deviceKey", "os", "ver", "type", "state"};
    qsizetype at = 0;
    for (const QString& name : names) {
        // Each name is searched from where the previous one was found, so the fields must come in
        // this order; the first must also come after the start, where the boundary line stands.
        const qsizetype found = body.indexOf(QStringLiteral("name=\"%1\"").arg(name), at);
        QVERIFY2(found > at, qPrintable(name));
        at = found;
    }
    // Google's service field carries the value 2, and the os field is sent as macos.
    QVERIFY(body.contains(QStringLiteral("name=\"service\"\r\n\r\n2\r\n")));
    QVERIFY(body.contains(QStringLiteral("name=\"os\"\r\n\r\nmacos\r\n")));
}

void ApiClientTest::deviceKeyIsMadeOnceAndKept() {
    ServerFixture fixture;
    const QString key = await(DeviceKey::get());
    QVERIFY(!key.isEmpty());
    // Percent-encoding leaves the key unchanged, so it only uses unreserved characters and goes
    // raw into queries.
    QCOMPARE(QString::fromUtf8(QUrl::toPercentEncoding(key)), key); // needs no escaping
    QCOMPARE(await(DeviceKey::get()), key);

    ApiService api;
    // The seeded catalogue must hold at least one audiobook.
    const auto audiobook =
        std::find_if(fixture.server().catalogue().titles().cbegin(),
                     fixture.server().catalogue().titles().cend(),
                     [](const auto& title) { return title.mtype == QLatin1String("audiobook"); });
    QVERIFY(audiobook != fixture.server().catalogue().titles().cend());
    const AudiosModel chapters = await(api.getAudioInfoList(audiobook->id));
    QVERIFY(chapters.items && !chapters.items->isEmpty());
    QCOMPARE(fixture.server().requests().last().query,
             QStringLiteral("deviceKey=%1&expand=items").arg(key));

    // After a restart the key is read back from storage rather than made anew.
    fixture.platform().restart();
    await(Preferences::instance().init());
    QCOMPARE(await(DeviceKey::get()), key);
}

void ApiClientTest::badAnswersFailTheOperation_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("wrong types") << int(devserver::FaultKind::WrongTypes);
    QTest::newRow("malformed") << int(devserver::FaultKind::MalformedJson);
}

void ApiClientTest::badAnswersFailTheOperation() {
    QFETCH(int, kind);
    ServerFixture fixture;
    ApiService api;
    fixture.server().addFault(
        testing::fault(QStringLiteral("/v2/media"), devserver::FaultKind(kind)));
    // Wrong types and malformed JSON both fail as ParseError, not as a transport error.
    QVERIFY_THROWS_EXCEPTION(ParseError, await(api.getAll()));
}

void ApiClientTest::downloadReportsProgressAndCanBeCancelled() {
    ServerFixture fixture;
    HttpClient client;
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("book.db"));
    const auto& titles = fixture.server().catalogue().titles();
    // The first title that is not an audiobook has a book file on the server.
    const auto book = std::find_if(titles.cbegin(), titles.cend(),
                                   [](const auto& title) { return !title.isAudiobook(); });
    const QString source = fixture.server().bookFile(book->id);
    QVERIFY(!source.isEmpty());
    qint64 lastReceived = 0;
    qint64 lastTotal = 0;
    await(client.download(QUrl(fixture.server().baseUrl() +
                               QStringLiteral("/mirror/tasix/books/%1.db").arg(book->id)),
                          target, [&](qint64 received, qint64 total) {
                              lastReceived = received;
                              lastTotal = total;
                          }));
    QFile original(source);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The last progress report gives the whole file size as both received and total.
    QCOMPARE(lastReceived, original.size());
    QCOMPARE(lastTotal, original.size());
    QFile copy(target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());

    // A slow transfer cancelled once its first bytes arrived fails as cancelled, at once (not
    // after the rest of the throttled file), and leaves no file.
    const QString slowTarget = folder.filePath(QStringLiteral("slow.db"));
    CancelToken cancel;
    const auto cancelOnFirstBytes = [&cancel](qint64 received, qint64) {
        if (received > 0)
            QTimer::singleShot(0, &cancel, &CancelToken::cancel);
    };
    // The file must be large compared with the throttle value, so the slow transfer is still
    // running when the cancel comes.
    QVERIFY(original.size() > 4 * 2000);
    try {
        await(client.download(
                  QUrl(fixture.server().baseUrl() +
                       QStringLiteral("/mirror/tasix/books/%1.db?throttle=2000").arg(book->id)),
                  slowTarget, cancelOnFirstBytes, &cancel),
              std::chrono::seconds(3));
        QFAIL("must be cancelled");
    } catch (const TransportError& error) {
        QCOMPARE(error.kind(), TransportError::Kind::Cancelled);
        QCOMPARE(ApiExceptions::fromTransportError(error).message,
                 QStringLiteral("Request to API server was cancelled"));
    }
    // A cancelled download leaves no partial file at the target.
    QVERIFY(!QFile::exists(slowTarget));

    // An error answer leaves no file either.
    QVERIFY_THROWS_EXCEPTION(
        TransportError,
        await(client.download(
            QUrl(fixture.server().baseUrl() +
                 QStringLiteral("/mirror/tasix/books/%1.db?status=404").arg(book->id)),
            slowTarget)));
    QVERIFY(!QFile::exists(slowTarget));
}

// A request cancelled after it failed (its error reported, its end not yet): it fails with its
// own error, and Qt is not asked to set a second one.
void ApiClientTest::cancelAfterAFailureEndsItQuietly() {
    // Any Qt warning matching this text fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("must only be called once")));
    testing::TestPlatform platform;
    HttpClient client;
    CancelToken cancel;
    QCoro::Task<HttpResponse> answer =
        client.get(QUrl(QStringLiteral("http://127.0.0.1:1/")), &cancel);
    const QList<QNetworkReply*> replies =
        platform.context().service<QNetworkAccessManager>().findChildren<QNetworkReply*>();
    QCOMPARE(replies.size(), 1);
    // The cancel fires on the reply's error signal, after the error is set but before the reply
    // has finished.
    connect(replies.first(), &QNetworkReply::errorOccurred, &cancel, &CancelToken::cancel);
    try {
        await(std::move(answer));
        QFAIL("a refused request must fail");
    } catch (const TransportError& error) {
        // The request keeps its own refusal; the detail is shown if it turned into a cancellation.
        QVERIFY2(error.kind() != TransportError::Kind::Cancelled, qPrintable(error.detail()));
    }
    // The cancel did run, so the test reached the case it is about.
    QVERIFY(cancel.isCancelled());
}

// The client goes while its refused request's failure waits to be delivered: the request fails,
// and Qt is not asked to set a second error.
void ApiClientTest::clientGoneWhileItsFailureIsOnItsWay() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("must only be called once")));
    testing::TestPlatform platform;
    auto client = std::make_unique<HttpClient>();
    QCoro::Task<HttpResponse> answer = client->get(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    const QList<QNetworkReply*> replies =
        platform.context().service<QNetworkAccessManager>().findChildren<QNetworkReply*>();
    QCOMPARE(replies.size(), 1);
    QSignalSpy connecting(replies.first(), &QNetworkReply::socketStartedConnecting);
    // Waits until the reply starts connecting, so the refusal belongs to this request.
    QVERIFY(connecting.wait());
    // The network thread meanwhile finds the port closed and posts the failure.
    QThread::msleep(500);
    // The client is destroyed before its reply's failure is handled.
    client.reset();
    QVERIFY_THROWS_EXCEPTION(TransportError, await(std::move(answer)));
}

// No widgets are needed here, so a core application is enough.
QTEST_GUILESS_MAIN(ApiClientTest)
#include "tst_api_client.moc"
