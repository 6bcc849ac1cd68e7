/*
 * Wraps the server's API for the application. Each operation builds an address on the API or site
 * host, sets the stored sign-in as a bearer header on the shared client when the operation needs
 * identity, awaits the request and parses the answer into a record type. Lists go through
 * getAllPages, whose pages are parsed off the user-interface thread and then joined either into
 * one record answer or into a list of table rows per page. Account posts pass through postAccount,
 * which logs a failure and calls the caller's callback before rethrowing. The service can be
 * destroyed while a coroutine is suspended, so operations hold a QPointer to it and check it after
 * each await.
 */
#include "ApiService.h"

#include "ApiExceptions.h"
#include "BackgroundParsing.h"
#include "ClientIdentity.h"
#include "DeviceKey.h"
#include "HttpClient.h"
#include "NetworkLogging.h"
#include "base/AppContext.h"
#include "records/JsonObjectWriter.h"
#include "records/ParseError.h"
#include "settings/BuildSettings.h"
#include "settings/Preferences.h"

#include <QPointer>
#include <vector>

namespace zelvo {
namespace {

// Set as a default header of the shared client by setBearer and removed by clearBearer.
const QByteArray authorizationHeader = QByteArrayLiteral("authorization");
const QString purchaseFields =
    QStringLiteral("fields=id,title,purchased,iscampaign,read,pricesum,old_price");

// The text is appended to the host as it is, so each caller's pathAndQuery starts with '/'.
QUrl apiUrl(const QString& pathAndQuery) {
    return QUrl(BuildSettings::apiHost() + pathAndQuery);
}

// The records asked for per page, as the first request has always asked; and how many pages
// one list may take and how many are asked for at once.
constexpr qint64 pageSize = 9999;
// With step 9999, the 1000-page limit caps a list at 9999000 records; a list needing more pages
// fails.
constexpr qint64 maxListPages = 1000;
// Up to four page requests are started per round and then awaited in order.
constexpr qint64 pagesAtOnce = 4;

// e.g. offset 19998 with purchaseFields gives "?limit=9999&offset=19998&fields=id,..."; offset 0
// leaves out "offset".
QUrl pageAddress(const QString& path, const QString& fields, qint64 offset) {
    QString query = QStringLiteral("?limit=%1").arg(pageSize);
    if (offset > 0)
        query += QStringLiteral("&offset=%1").arg(offset);
    if (!fields.isEmpty())
        query += QLatin1Char('&') + fields;
    return apiUrl(path + query);
}

// A list read as records: its pages joined into one answer.
template <class Answer> struct RecordPages {
    using Page = ParsedPage<Answer>;
    using Result = Answer;
    using Records = typename decltype(Answer::items)::value_type;

    // The page's pieces are decoded and parsed into the answer type off this thread; what
    // describes the page, here its path.
    static QCoro::Task<Page> parse(QList<QByteArray> pieces, QString what) {
        return parseInBackground<Answer>(std::move(pieces), std::move(what));
    }
    // The records of the page, or none when it has no "items".
    static std::optional<qsizetype> size(const Page& page) {
        if (!page.answer.items)
            return std::nullopt;
        return page.answer.items->size();
    }
    static Result alone(Page page) { return std::move(page.answer); }
    // The pages are joined off the user-interface thread: moving tens of thousands of records
    // into a grown list would hold it for many frames.
    static QCoro::Task<Result> join(Page first, std::vector<Page> later) {
        std::vector<Records> records;
        records.reserve(later.size());
        for (Page& page : later)
            records.push_back(std::move(*page.answer.items));
        // Releases the emptied pages before the background join.
        later.clear();
        return joinInBackground(std::move(first.answer), std::move(records));
    }
};

// A list read as rows of its records' table, one result per page.
template <class Answer> struct RowPages {
    using Page = ScannedRows;
    using Result = QList<platform::SqlResult>;

    static QCoro::Task<Page> parse(QList<QByteArray> pieces, QString what) {
        return parseRowsInBackground<Answer>(std::move(pieces), std::move(what));
    }
    static std::optional<qsizetype> size(const Page& page) {
        // A page that parsed to no rows reports no size, which getAllPages treats like a record
        // page without "items".
        if (!page.rows)
            return std::nullopt;
        return page.rows->rowCount;
    }
    // Gives an empty list when the single page had no rows.
    static Result alone(Page page) {
        Result pages;
        if (page.rows)
            pages.append(std::move(*page.rows));
        return pages;
    }
    static QCoro::Task<Result> join(Page first, std::vector<Page> later) {
        Result pages = alone(std::move(first));
        for (Page& page : later)
            pages.append(std::move(*page.rows));
        // Each page stays its own result, so joining is only appending and needs no background
        // work.
        co_return pages;
    }
};

// One page, its body decoded and parsed off the user-interface thread.
template <class Pages>
QCoro::Task<typename Pages::Page> fetchPage(QPointer<HttpClient> client, QUrl address) {
    // The client is held through a QPointer, so a closed service becomes a cancellation instead of
    // a call on a destroyed client.
    if (!client)
        throw TransportError(TransportError::Kind::Cancelled, QStringLiteral("client closed"));
    auto getting = client->getUndecoded(address);
    // The body is fetched undecoded so that decoding and parsing both happen in Pages::parse, off
    // this thread.
    HttpResponse response = co_await std::move(getting);
    auto parsing = Pages::parse(std::move(response.undecoded), address.path());
    co_return co_await std::move(parsing);
}

const QString descriptionFields =
    QStringLiteral("fields=id,lang,mtype,image,thumb,updated,entered,title,friendly_url,author,"
                   "author_id,category_id,description,contents,");

QUrl siteUrl(const QString& pathAndQuery) {
    return QUrl(BuildSettings::siteHost() + pathAndQuery);
}

QJsonObject objectOf(const HttpResponse& response) {
    // An answer that is not a JSON object, such as an array, throws ParseError.
    if (!response.body.isObject())
        throw ParseError(QStringLiteral("answer: expected a JSON object"));
    return response.body.toObject();
}

bool isSuccess(const HttpResponse& response) {
    return response.status >= 200 && response.status < 300;
}

// Each pair becomes one text member, written in the order the fields hold them.
QByteArray textObject(const ApiService::TextFields& fields) {
    JsonObjectWriter writer;
    for (const auto& [key, value] : fields)
        writer.text(key.toUtf8().constData(), value);
    return writer.finish();
}

// Maps a provider name to the code the check endpoint takes; any other name gives an empty code,
// and loginSocialMedia then returns nullopt without a request.
QString socialServiceCode(const QString& serviceName) {
    if (serviceName == QLatin1String("Facebook"))
        return QStringLiteral("1");
    if (serviceName == QLatin1String("Google"))
        return QStringLiteral("2");
    if (serviceName == QLatin1String("Yandex"))
        return QStringLiteral("3");
    return {};
}

// The service went with its owner while a request waited.
TransportError serviceClosed() {
    return TransportError(TransportError::Kind::Cancelled, QStringLiteral("service closed"));
}

} // namespace

// client_ is a child of the service and goes with it, so suspended coroutines check their QPointer
// before they use it.
ApiService::ApiService(QObject* parent) : QObject(parent), client_(new HttpClient(this)) {}

ApiService::~ApiService() = default;

QCoro::Task<> ApiService::setBearer() {
    QPointer<ApiService> self(this);
    // A stored sign-in still being read must not go out as "Bearer " with no token: the server
    // would answer for nobody, and the synchronisation would store every title as not bought.
    co_await Preferences::instance().storedSignInRead();
    // The wait may resume after the service is destroyed, so self is checked before client_ is
    // touched.
    if (!self)
        throw TransportError(TransportError::Kind::Cancelled,
                             QStringLiteral("The request's owner closed"));
    const QString token = Preferences::instance().getToken();
    // The header is replaced on each call, so a token changed since the last request is used.
    client_->setDefaultHeader(authorizationHeader, QStringLiteral("Bearer %1").arg(token).toUtf8());
}

void ApiService::clearBearer() {
    client_->removeDefaultHeader(authorizationHeader);
}

// getAll and getAllRows set the bearer first; the content and author lists do not call setBearer.
QCoro::Task<BaseModel> ApiService::getAll() {
    co_await setBearer();
    co_return co_await getAllPages<RecordPages<BaseModel>>(QStringLiteral("/v2/media"),
                                                           purchaseFields);
}

QCoro::Task<QList<platform::SqlResult>> ApiService::getAllRows() {
    co_await setBearer();
    co_return co_await getAllPages<RowPages<BaseModel>>(QStringLiteral("/v2/media"),
                                                        purchaseFields);
}

QCoro::Task<BaseModelContents> ApiService::getAllContent() {
    co_return co_await getAllPages<RecordPages<BaseModelContents>>(QStringLiteral("/v2/media"),
                                                                   descriptionFields);
}

QCoro::Task<QList<platform::SqlResult>> ApiService::getAllContentRows() {
    co_return co_await getAllPages<RowPages<BaseModelContents>>(QStringLiteral("/v2/media"),
                                                                descriptionFields);
}

QCoro::Task<Authors> ApiService::getAllAuthors() {
    co_return co_await getAllPages<RecordPages<Authors>>(QStringLiteral("/v2/author"), QString());
}

// The first page is asked for as "<path>?limit=9999&<fields>"; while the answer's
// "_meta.totalCount" says more records exist than came, the rest is asked for with "offset" in
// pages of the same size, a few at a time, and joined into one answer in order. Any failing page
// fails the whole list.
template <class Pages>
QCoro::Task<typename Pages::Result> ApiService::getAllPages(QString path, QString fields) {
    using Page = typename Pages::Page;
    QPointer<ApiService> self(this);
    auto firstPage = fetchPage<Pages>(client_, pageAddress(path, fields, 0));
    Page first = co_await std::move(firstPage);
    // A first page without "items" has no size and is returned alone, as is an empty page or one
    // that already holds the total.
    const qsizetype received = Pages::size(first).value_or(0);
    const qint64 total = first.totalCount.value_or(0);
    if (!Pages::size(first) || received == 0 || total <= received)
        co_return Pages::alone(std::move(first));
    // A server that gives fewer than asked per page is followed at its own page size.
    const qint64 step = received;
    // Ceiling division: a total of 25000 with step 9999 gives 3 pages, at offsets 0, 9999 and
    // 19998.
    const qint64 pages = (total + step - 1) / step;
    // e.g. step 10 with a total of 20000 gives 2000 pages, over the limit, so the list fails
    // before any further request.
    if (pages > maxListPages) {
        throw ParseError(QStringLiteral("%1: %2 records in pages of %3 are too many pages")
                             .arg(path)
                             .arg(total)
                             .arg(step));
    }
    std::vector<Page> later;
    qsizetype joinedSize = received;
    bool reachedTheEnd = false;
    // Starts at page 1 because page 0 is already held; each round covers up to four pages, and a
    // short page ends the rounds.
    for (qint64 page = 1; page < pages && !reachedTheEnd; page += pagesAtOnce) {
        // Checked each round because the awaits below may resume after the service is gone.
        if (!self)
            throw TransportError(TransportError::Kind::Cancelled,
                                 QStringLiteral("%1: the service closed").arg(path));
        std::vector<QCoro::Task<Page>> fetching;
        // All tasks of a round are created before the first is awaited, so the round's requests
        // are under way together.
        for (qint64 next = page; next < std::min(pages, page + pagesAtOnce); ++next)
            fetching.push_back(fetchPage<Pages>(client_, pageAddress(path, fields, next * step)));
        for (auto& fetch : fetching) {
            // Awaiting in creation order keeps later in offset order, so the joined answer keeps
            // the server's order; a throw here fails the whole list.
            Page fetched = co_await std::move(fetch);
            const std::optional<qsizetype> size = Pages::size(fetched);
            if (!size)
                throw ParseError(QStringLiteral("%1: a later page has no \"items\"").arg(path));
            // A short page is the last one, whatever the count said.
            reachedTheEnd = reachedTheEnd || *size < step;
            joinedSize += *size;
            later.push_back(std::move(fetched));
        }
    }
    // A count that differs from the announced total is only logged; the joined list is still
    // returned.
    if (joinedSize != total) {
        qCInfo(logNetwork).noquote()
            << path << "gave" << joinedSize << "records of" << total << "announced";
    }
    auto joining = Pages::join(std::move(first), std::move(later));
    typename Pages::Result joined = co_await std::move(joining);
    co_return joined;
}

QCoro::Task<BaseModel> ApiService::getOneBook(qint64 id) {
    const QPointer<ApiService> self(this);
    co_await setBearer();
    if (!self)
        throw serviceClosed();
    const auto response =
        co_await client_->get(apiUrl(QStringLiteral("/v2/media?id=%1&").arg(id) + purchaseFields));
    co_return BaseModel::fromJson(objectOf(response));
}

QCoro::Task<AudiosModel> ApiService::getAudioInfoList(qint64 id) {
    const QPointer<ApiService> self(this);
    // Getting the device key may suspend, so self is checked and then used for the client.
    const QString deviceKey = co_await DeviceKey::get();
    if (!self)
        throw TransportError(TransportError::Kind::Cancelled, QStringLiteral("service closed"));
    const auto response = co_await self->client_->get(
        apiUrl(QStringLiteral("/v1/audio/%1?deviceKey=%2&expand=items").arg(id).arg(deviceKey)));
    // objectOf throws ParseError when the answer is not a JSON object.
    co_return AudiosModel::fromJson(objectOf(response));
}

QCoro::Task<bool> ApiService::saveAsRead(qint64 id) {
    const QPointer<ApiService> self(this);
    co_await setBearer();
    if (!self)
        throw serviceClosed();
    const auto response = co_await client_->get(apiUrl(QStringLiteral("/v1/user/read/%1").arg(id)));
    // Only the status decides the result; the body is not read.
    co_return isSuccess(response);
}

QCoro::Task<PaymentsModel> ApiService::getPayments() {
    const QPointer<ApiService> self(this);
    co_await setBearer();
    if (!self)
        throw serviceClosed();
    const auto response = co_await client_->get(apiUrl(QStringLiteral("/v2/user/order-history")));
    // The order history must be a JSON object, else objectOf throws ParseError.
    co_return PaymentsModel::fromJson(objectOf(response));
}

QCoro::Task<HttpResponse> ApiService::postAccount(QString path, QByteArray body, OnError onError) {
    // Only a failing transfer reaches onError; it is rethrown afterwards, so the caller's await
    // still fails.
    try {
        co_return co_await client_->post(apiUrl(path), body);
    } catch (const TransportError& error) {
        qCInfo(logNetwork).noquote() << path << "failed:" << error.detail();
        if (onError)
            onError(error);
        throw;
    }
}

// The account operations that answer with a LoginResponse all go without identity.
QCoro::Task<LoginResponse> ApiService::postWithoutIdentity(QString path, QByteArray body,
                                                           OnError onError) {
    // Removes the bearer so this request goes without identity; it stays removed from the client's
    // defaults until setBearer sets it again.
    clearBearer();
    const auto response =
        co_await postAccount(std::move(path), std::move(body), std::move(onError));
    co_return LoginResponse::fromJson(objectOf(response));
}

QCoro::Task<QJsonObject> ApiService::signIn(LoginRequest request, OnError onError) {
    // Sign-in also goes without identity; the answer object is returned unparsed.
    clearBearer();
    const auto response =
        co_await postAccount(QStringLiteral("/v2/auth"), request.toJson(), std::move(onError));
    co_return objectOf(response);
}

QCoro::Task<std::optional<RegisterResponse>> ApiService::registerUser(RegisterRequest request,
                                                                      OnError onError) {
    HttpResponse response;
    try {
        // A failing transfer gives nullopt after onError has run; a body that is not an object
        // still throws ParseError.
        response = co_await postAccount(QStringLiteral("/v2/register"), request.toJson(),
                                        std::move(onError));
    } catch (const TransportError&) {
        co_return std::nullopt;
    }
    co_return RegisterResponse::fromJson(objectOf(response));
}

QCoro::Task<LoginResponse> ApiService::registerConf(QString username, qint64 code,
                                                    QString deviceKey, OnError onError) {
    // The code goes as a JSON integer and the other members as texts.
    const QByteArray body = JsonObjectWriter()
                                .text("username", username)
                                .integer("code", code)
                                .text("deviceKey", deviceKey)
                                .text("os", QStringLiteral("android"))
                                .finish();
    co_return co_await postWithoutIdentity(QStringLiteral("/v2/register/confirm"), body,
                                           std::move(onError));
}

QCoro::Task<LoginResponse> ApiService::forgetPassword(QString username, OnError onError) {
    const QByteArray body = JsonObjectWriter()
                                .text("username", username)
                                .text("type", QStringLiteral("zelvoebook"))
                                .finish();
    co_return co_await postWithoutIdentity(QStringLiteral("/v2/user/forgot-password"), body,
                                           std::move(onError));
}

QCoro::Task<LoginResponse> ApiService::forgetPasswordConf(QString username, qint64 code,
                                                          OnError onError) {
    const QByteArray body =
        JsonObjectWriter().text("username", username).integer("code", code).finish();
    co_return co_await postWithoutIdentity(QStringLiteral("/v2/user/confirm"), body,
                                           std::move(onError));
}

QCoro::Task<LoginResponse> ApiService::resetPassword(QString username, QString password,
                                                     OnError onError) {
    const QByteArray body = JsonObjectWriter()
                                .text("username", username)
                                .text("password", password)
                                .text("old_password", QString(""))
                                .finish();
    co_return co_await postWithoutIdentity(QStringLiteral("/v2/user/reset-password"), body,
                                           std::move(onError));
}

QCoro::Task<HttpResponse> ApiService::changeLogin(TextFields fields, OnError onError) {
    const QPointer<ApiService> self(this);
    co_await setBearer();
    if (!self)
        throw serviceClosed();
    // The fields go as a JSON object of texts built by textObject.
    co_return co_await postAccount(QStringLiteral("/v2/user/change-username"), textObject(fields),
                                   std::move(onError));
}

QCoro::Task<HttpResponse> ApiService::confirmChangeLogin(TextFields fields, OnError onError) {
    const QPointer<ApiService> self(this);
    co_await setBearer();
    if (!self)
        throw serviceClosed();
    co_return co_await postAccount(QStringLiteral("/v2/user/confirm-change-username"),
                                   textObject(fields), std::move(onError));
}

QCoro::Task<bool> ApiService::deleteConfirm(QString code, OnError onError) {
    const QPointer<ApiService> self(this);
    co_await setBearer();
    if (!self)
        throw serviceClosed();
    const QByteArray body = JsonObjectWriter().text("code", code).finish();
    const auto response =
        co_await postAccount(QStringLiteral("/v2/user/confirm-delete"), body, std::move(onError));
    // Only the status decides the result; the body is ignored.
    co_return isSuccess(response);
}

QCoro::Task<bool> ApiService::deleteProfile() {
    const QPointer<ApiService> self(this);
    co_await setBearer();
    if (!self)
        throw serviceClosed();
    // Sent as a delete request; success is a 2xx status.
    const auto response =
        co_await client_->deleteResource(apiUrl(QStringLiteral("/v2/user/delete")));
    co_return isSuccess(response);
}

QCoro::Task<QJsonObject> ApiService::logout() {
    const QPointer<ApiService> self(this);
    co_await setBearer();
    if (!self)
        throw serviceClosed();
    try {
        const auto response = co_await client_->get(apiUrl(QStringLiteral("/auth/logout")));
        // A body that is not an object gives an empty QJsonObject rather than a ParseError.
        co_return response.body.toObject();
    } catch (const TransportError& error) {
        qCInfo(logNetwork).noquote() << "Sign-out request failed:" << error.detail();
        // The transport error becomes its short display text, so callers catch ApiExceptions here,
        // not TransportError.
        throw ApiExceptions::fromTransportError(error);
    }
}

QCoro::Task<std::optional<QJsonObject>> ApiService::loginSocialMedia(QString serviceName,
                                                                     QString state) {
    const QString service = socialServiceCode(serviceName);
    // An unknown provider name ends here, with no request sent.
    if (service.isEmpty())
        co_return std::nullopt;
    const QPointer<ApiService> self(this);
    try {
        // Supplies the device key and version sent in the form.
        const ClientIdentity identity = co_await ClientIdentity::read();
        if (!self)
            co_return std::nullopt;
        const HttpClient::FormFields fields{
            {QStringLiteral("service"), service},
            {QStringLiteral("deviceKey"), identity.deviceKey},
            {QStringLiteral("os"), QStringLiteral("macos")},
            {QStringLiteral("ver"), identity.version},
            {QStringLiteral("type"), QStringLiteral("zelvoebook")},
            {QStringLiteral("state"), state},
        };
        const auto response = co_await self->client_->postForm(
            siteUrl(QStringLiteral("/qolvira/newapi/checkstate")), fields);
        // Any status other than 200, including any other 2xx, gives nullopt.
        if (response.status != 200)
            co_return std::nullopt;
        co_return response.body.toObject();
    } catch (const std::exception& error) {
        qCInfo(logNetwork) << "Provider sign-in check failed:" << error.what();
        co_return std::nullopt;
    }
}

} // namespace zelvo
