#include "SiteEndpoints.h"

#include "LoginRules.h"
#include "ServerLog.h"

#include <QJsonObject>

namespace zelvo::devserver {
namespace {

// The title is escaped here but the body goes in as it is, so callers must escape anything in the
// body that came from a request. The two-argument arg fills %1 and %2 in one pass, so a "%2"
// inside the title is not replaced again.
QString page(const QString& title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;max-width:640px;margin:40px auto}"
                          "button{background:#00A651;color:#fff;border:0;padding:12px 28px;"
                          "border-radius:8px;font-size:16px}</style></head><body>%2</body></html>")
        .arg(htmlEscaped(title), body);
}

// Splits on commas, skipping empty pieces, and trims each id. For example "3, 7,,9" gives titles
// 3, 7 and 9 if all exist. One unparseable or unknown id, as in "3,x", empties the whole list, so
// callers treat an empty result as failure.
QList<const TitleRecord*> titlesOf(const ServerState& state, const QString& ids) {
    QList<const TitleRecord*> titles;
    for (const QString& text : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto id = parseId(text.trimmed());
        const TitleRecord* title = id ? state.catalogue.title(*id) : nullptr;
        if (!title)
            return {};
        titles.append(title);
    }
    return titles;
}

// The session is checked before the titles, so a request with neither a valid session nor valid
// ids gets the 401 page, not the 404. An empty ids value also gives the 404.
HttpReply paymentPage(ServerState& state, const QString& session, const QString& ids) {
    const UserRecord* user = state.accounts.userByToken(session);
    const QList<const TitleRecord*> titles = titlesOf(state, ids);
    if (!user)
        return HttpReply::html(
            page(QStringLiteral("To'lov"), QStringLiteral("<h2>Sessiya topilmadi</h2>")), 401);
    if (titles.isEmpty())
        return HttpReply::html(
            page(QStringLiteral("To'lov"), QStringLiteral("<h2>Kitob topilmadi</h2>")), 404);
    QString rows;
    for (const TitleRecord* title : titles)
        rows += QStringLiteral("<li>%1 — %2 so'm</li>")
                    .arg(htmlEscaped(title->title), htmlEscaped(title->pricesum));
    // The hidden fields carry the session and the raw ids text back unchanged, so the confirm
    // route resolves the same titles again rather than trusting anything the page computed.
    const QString form =
        QStringLiteral("<h2>To'lov</h2><ul>%1</ul>"
                       "<form method=\"post\" action=\"/newapi/site/payment/confirm\">"
                       "<input type=\"hidden\" name=\"sessionID\" value=\"%2\">"
                       "<input type=\"hidden\" name=\"ids\" value=\"%3\">"
                       "<button id=\"confirm\" type=\"submit\">Tasdiqlash</button></form>")
            .arg(rows, htmlEscaped(session), htmlEscaped(ids));
    return HttpReply::html(page(QStringLiteral("To'lov"), form));
}

// Reads the fields posted by the form that paymentPage builds. A bad session or any bad id gives
// one shared 400 page, and nothing is purchased.
HttpReply confirmPayment(ServerState& state, const HttpRequest& request) {
    const auto fields = request.formFields();
    UserRecord* user = state.accounts.userByToken(fields.value(QStringLiteral("sessionID")));
    const QList<const TitleRecord*> titles = titlesOf(state, fields.value(QStringLiteral("ids")));
    if (!user || titles.isEmpty())
        return HttpReply::html(
            page(QStringLiteral("To'lov"), QStringLiteral("<h2>Xato so'rov</h2>")), 400);
    // All titles of the request are bought in one call; a partly valid list never reaches here
    // because titlesOf returns nothing for it.
    state.accounts.purchase(*user, titles);
    return HttpReply::html(
        page(QStringLiteral("To'lov"), QStringLiteral("<h2 id=\"paid\">To'lov qabul qilindi</h2>"
                                                      "<p>Ilovaga qayting.</p>")));
}

// Maps the application's numeric service code to a provider name. Any other code, including an
// empty one, gives an empty string, which the handlers treat as an unknown service.
QString providerName(const QString& service) {
    static const QHash<QString, QString> names = {{QStringLiteral("1"), QStringLiteral("Facebook")},
                                                  {QStringLiteral("2"), QStringLiteral("Google")},
                                                  {QStringLiteral("3"), QStringLiteral("Yandex")},
                                                  {QStringLiteral("4"), QStringLiteral("Apple")}};
    return names.value(service);
}

// The relay takes its forms as multipart, as the application sends them.
std::optional<HttpReply> refuseNonMultipart(const HttpRequest& request) {
    if (request.mediaType() == "multipart/form-data")
        return std::nullopt;
    return HttpReply::json(
        {{QStringLiteral("status"), false},
         {QStringLiteral("message"), QStringLiteral("The form must be multipart/form-data")}},
        415);
}

// A sign-in nobody was handed within its state's lifetime ends.
void endExpiredSignIns(ServerState& state) {
    for (const QString& unclaimed : state.providerSignIns.dropExpired())
        state.accounts.revokeToken(unclaimed);
}

// Answers 415 to a non-multipart form and 400 when the state is missing or the service is unknown.
// When no sign-in is ready for the state, the answer is status false with the default status code
// rather than an error.
HttpReply checkState(ServerState& state, const HttpRequest& request) {
    if (auto refused = refuseNonMultipart(request))
        return *refused;
    const auto fields = request.formFields();
    const QString stateValue = fields.value(QStringLiteral("state"));
    if (stateValue.isEmpty() || providerName(fields.value(QStringLiteral("service"))).isEmpty())
        return HttpReply::json({{QStringLiteral("status"), false}}, 400);
    // Every valid poll is counted per state value, whether or not a sign-in is ready, so tests can
    // read how often the application asked.
    ++state.providerPolls[stateValue];
    // Expired sign-ins are ended before the hand-out, so a sign-in past its lifetime is never
    // handed out and its token is revoked instead.
    endExpiredSignIns(state);
    const auto signIn = state.providerSignIns.handOut(stateValue);
    if (!signIn)
        return HttpReply::json({{QStringLiteral("status"), false}});
    return HttpReply::json(
        {{QStringLiteral("status"), true},
         {QStringLiteral("data"), QJsonObject{{QStringLiteral("sessid"), signIn->token},
                                              {QStringLiteral("username"), signIn->username}}}});
}

// Builds the 403 answer that names what failed the check, for example "The form token is not
// valid".
HttpReply notValid(const QString& what) {
    return HttpReply::json(
        {{QStringLiteral("status"), false},
         {QStringLiteral("message"), QStringLiteral("The %1 is not valid").arg(what)}},
        403);
}

// Apple's "token" field is the fixed form token, so the provider token comes from "jwt" for Apple
// and from "token" for the other services. The form-token check runs before the empty-name check,
// but it can only fire when the name is Apple.
HttpReply socialSignUp(ServerState& state, const HttpRequest& request) {
    if (auto refused = refuseNonMultipart(request))
        return *refused;
    const auto fields = request.formFields();
    const QString name = providerName(fields.value(QStringLiteral("service")));
    // Apple's form carries the application's fixed token, and the identity token that Apple's
    // service handed the application as "jwt".
    const bool apple = name == QLatin1String("Apple");
    if (apple && fields.value(QStringLiteral("token")) != state.config.appleFormToken)
        return notValid(QStringLiteral("form token"));
    const QString providerToken =
        fields.value(apple ? QStringLiteral("jwt") : QStringLiteral("token"));
    // Missing provider or missing token is answered with status false at the default status code,
    // unlike the 403 answers for tokens that fail the checks below.
    if (name.isEmpty() || providerToken.isEmpty())
        return HttpReply::json({{QStringLiteral("status"), false}});
    // Only a token the provider stand-in issued speaks for a login, and only for its provider.
    const auto grant = state.providerStandIn.tokenGrant(providerToken);
    const QString claimed = fields.value(QStringLiteral("email"));
    // An email field is optional, but when given it must equal the login the grant was issued for.
    // A grant issued for another provider is refused even if its login matches.
    if (!grant || grant->provider != name || (!claimed.isEmpty() && claimed != grant->login))
        return notValid(QStringLiteral("provider token"));
    const QString username = grant->login;
    // Even with a checked token it never signs in to an account with a password or one that
    // another provider made.
    const auto token = state.accounts.providerSignIn(username, name);
    if (!token)
        return HttpReply::json(
            {{QStringLiteral("status"), false},
             {QStringLiteral("message"), QStringLiteral("Sign in with the provider's page to reach "
                                                        "this account")}},
            403);
    return HttpReply::json(
        {{QStringLiteral("status"), true},
         {QStringLiteral("data"), QJsonObject{{QStringLiteral("session_id"), *token},
                                              {QStringLiteral("username"), username}}}});
}

// Title and body are captured by value, and the page is rebuilt on every request.
void addHtml(Router& router, const QString& path, const QString& title, const QString& body) {
    router.add("GET", path, [title, body](const HttpRequest&, const QStringList&) {
        return HttpReply::html(page(title, body));
    });
}

} // namespace

// Returns the session token, or nothing when the state is no longer open or Accounts refuses the
// account for this provider.
std::optional<QString> SiteEndpoints::completeProviderSignIn(ServerState& state,
                                                             const QString& stateValue,
                                                             const QString& providerName,
                                                             const QString& username) {
    // Expired sign-ins are ended first, as checkState does, so their tokens are revoked before the
    // open check.
    endExpiredSignIns(state);
    const QString login = username.isEmpty()
                              ? QStringLiteral("%1.user@zelvo.test").arg(providerName.toLower())
                              : username;
    if (!state.providerSignIns.isOpen(stateValue)) {
        qCInfo(serverLog) << "refusing a provider sign-in: its state has completed before";
        return std::nullopt;
    }
    const auto token = state.accounts.providerSignIn(login, providerName);
    // The token is stored under the state only when Accounts granted one. A refused account leaves
    // nothing for checkState to hand out.
    if (token)
        state.providerSignIns.complete(stateValue, {*token, login});
    return token;
}

// Every handler captures the state by reference, so the ServerState must outlive the router.
void SiteEndpoints::install(Router& router, ServerState& state) {
    router.add("GET", QStringLiteral("/newapi/site/payment"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return paymentPage(state, request.queryValue(QStringLiteral("sessionID")),
                                      request.queryValue(QStringLiteral("id")));
               });
    // This route differs from the payment page only in taking the ids under "ids" instead of "id".
    // Both go through titlesOf, so either may hold a comma-separated list.
    router.add("GET", QStringLiteral("/newapi/order/buymedias"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return paymentPage(state, request.queryValue(QStringLiteral("sessionID")),
                                      request.queryValue(QStringLiteral("ids")));
               });
    router.add("POST", QStringLiteral("/newapi/site/payment/confirm"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return confirmPayment(state, request);
               });
    router.add("POST", QStringLiteral("/qolvira/newapi/checkstate"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return checkState(state, request);
               });
    router.add("POST", QStringLiteral("/qolvira/newapi/socialsignup"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return socialSignUp(state, request);
               });
    addHtml(router, QStringLiteral("/terms.php"), QStringLiteral("Foydalanish shartlari"),
            QStringLiteral("<h2>Foydalanish shartlari</h2><p>Ushbu ilovadan foydalanish orqali "
                           "siz nashriyot shartlariga rozilik bildirasiz.</p>"));
    addHtml(router, QStringLiteral("/apps"), QStringLiteral("Ilovalar"),
            QStringLiteral("<h2>Ilovalar</h2><p>Ilovani yuklab oling.</p>"));
    // Answers plain "ok" without touching the state.
    router.add("GET", QStringLiteral("/health"),
               [](const HttpRequest&, const QStringList&) { return HttpReply::text("ok"); });
}

} // namespace zelvo::devserver
