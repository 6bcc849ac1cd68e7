#include "ProviderStandIn.h"

#include "LoginRules.h"
#include "ServerLog.h"
#include "ServerState.h"
#include "SiteEndpoints.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

namespace zelvo::devserver {
namespace {

// Ten minutes: a code redeemed after its issue time plus this many seconds is refused.
constexpr int codeLifetimeSeconds = 600;

struct Provider {
    QString name;
    QString pagePath;      // the authorisation page
    QString receivingPath; // the site host's address the consent sends the browser on to
};

// Built once on first call and kept for the program's life, so the pointers providerNamed returns
// stay valid.
const QList<Provider>& providers() {
    static const QList<Provider> all{
        {QStringLiteral("Google"), QStringLiteral("/o/oauth2/auth"),
         QStringLiteral("/qolvira/newapi/google")},
        {QStringLiteral("Facebook"), QStringLiteral("/v2.10/dialog/oauth"),
         QStringLiteral("/qolvira/newapi/facebook")},
        {QStringLiteral("Yandex"), QStringLiteral("/authorize"),
         QStringLiteral("/qolvira/newapi/yandex")},
    };
    return all;
}

// The match is exact and case-sensitive. An unknown or empty name gives nullptr, which consent and
// issueForTests turn into a refusal.
const Provider* providerNamed(const QString& name) {
    for (const Provider& provider : providers()) {
        if (provider.name == name)
            return &provider;
    }
    return nullptr;
}

// Gives `bytes` system-random bytes as base64url text without padding: 18 bytes give 24 characters
// and 24 give 32, all usable unescaped in a URL query.
QString randomText(int bytes) {
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(
        random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Gives the hex SHA-256 of the token's UTF-8, which is 64 characters. tokens_ is keyed by it, so a
// lookup hashes the presented token the same way.
QString hashOf(const QString& token) {
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The title is escaped here but the body is inserted as given, so each caller escapes any request
// text it puts into the body.
QString page(const QString& title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;max-width:480px;margin:40px auto}"
                          "input{font-size:16px;padding:8px;width:100%;margin:12px 0}"
                          "button{background:#00A651;color:#fff;border:0;padding:12px 28px;"
                          "border-radius:8px;font-size:16px}</style></head><body>%2</body></html>")
        .arg(htmlEscaped(title), body);
}

// Logs the reason and answers 400 with a page that shows it, escaped.
HttpReply refused(const QString& why) {
    qCInfo(serverLog).noquote() << "provider stand-in refused:" << why;
    return HttpReply::html(
        page(QStringLiteral("Xato"),
             QStringLiteral("<h2>Xato so'rov</h2><p>") + htmlEscaped(why) + QStringLiteral("</p>")),
        400);
}

// Where the consent sends the browser: the address the request names, which must be this
// provider's receiving address on this server; Yandex names none and uses the registered one.
std::optional<QString> receivingAddress(const HttpRequest& request, const Provider& provider) {
    const QString named = request.queryValue(QStringLiteral("redirect_uri"));
    if (provider.name == QLatin1String("Yandex"))
        return named.isEmpty() ? std::optional(provider.receivingPath) : std::nullopt;
    const QUrl target(named);
    const QByteArray host = request.header("host").value_or(QByteArray());
    if (!target.isValid() || target.scheme() != QLatin1String("http") ||
        target.authority().toUtf8() != host || target.path() != provider.receivingPath ||
        target.hasQuery() || target.hasFragment())
        return std::nullopt;
    return named;
}

// Why the authorisation request cannot be served, if it cannot.
std::optional<QString> refuseRequest(const HttpRequest& request, const Provider& provider) {
    // The checks run in order, and the first one that fails gives the reason shown.
    if (request.queryValue(QStringLiteral("client_id")).isEmpty())
        return QStringLiteral("client_id is missing");
    if (request.queryValue(QStringLiteral("response_type")) != QLatin1String("code"))
        return QStringLiteral("response_type must be code");
    if (request.queryValue(QStringLiteral("state")).isEmpty())
        return QStringLiteral("state is missing");
    if (!receivingAddress(request, provider))
        return QStringLiteral("redirect_uri is not this provider's registered address");
    return std::nullopt;
}

// The value is escaped, so quotes in echoed query text stay inside the attribute value.
QString hidden(const char* name, const QString& value) {
    return QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
        .arg(QLatin1String(name), htmlEscaped(value));
}

// Refuses before showing anything, so the form only carries parameters that passed refuseRequest.
// The login field is prefilled with the provider's lower-case name plus a fixed test domain.
HttpReply consentPage(const HttpRequest& request, const Provider& provider) {
    if (auto why = refuseRequest(request, provider))
        return refused(*why);
    const QString suggested = provider.name.toLower() + QStringLiteral(".user@zelvo.test");
    const QString form =
        QStringLiteral("<h2>%1</h2><p>Zelvo eBook ilovasiga kirishga ruxsat berasizmi?</p>"
                       "<form method=\"get\" action=\"/oauth/consent\">%2%3%4%5%6"
                       "<label>E-pochta<input id=\"login\" name=\"login\" value=\"%7\"></label>"
                       "<button id=\"allow\" type=\"submit\">Ruxsat berish</button></form>")
            .arg(htmlEscaped(provider.name), hidden("provider", provider.name),
                 hidden("client_id", request.queryValue(QStringLiteral("client_id"))),
                 hidden("response_type", QStringLiteral("code")),
                 hidden("redirect_uri", request.queryValue(QStringLiteral("redirect_uri"))),
                 hidden("state", request.queryValue(QStringLiteral("state"))),
                 htmlEscaped(suggested));
    return HttpReply::html(page(provider.name, form));
}

HttpReply consent(ServerState& state, const HttpRequest& request) {
    // The provider comes from the hidden field the consent form sent, not from the path, so an
    // unknown name is refused first.
    const Provider* provider = providerNamed(request.queryValue(QStringLiteral("provider")));
    if (!provider)
        return refused(QStringLiteral("unknown provider"));
    // The hidden fields are checked again because this address can be requested without going
    // through the consent page.
    if (auto why = refuseRequest(request, *provider))
        return refused(*why);
    // Surrounding white space is dropped before the login is validated and bound to the code.
    const QString login = request.queryValue(QStringLiteral("login")).trimmed();
    if (!isValidLogin(login))
        return refused(QStringLiteral("the login is not an e-mail address or a phone number"));
    // The code binds the provider and the login. The state is not stored with it; it only travels
    // in the redirect.
    const QString code = state.providerStandIn.issueCode({provider->name, login});
    QUrl target(*receivingAddress(request, *provider));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("code"), code);
    query.addQueryItem(QStringLiteral("state"), request.queryValue(QStringLiteral("state")));
    target.setQuery(query);
    // A 302 with a small page, for clients that show the body instead of following Location.
    HttpReply reply = HttpReply::html(page(provider->name, QStringLiteral("<p>...</p>")), 302);
    reply.headers.append({"Location", target.toEncoded()});
    return reply;
}

// The site host's receiving address: the provider's code becomes a provider token here, and
// the sign-in is completed for the state value, for the application's poll to find.
HttpReply receive(ServerState& state, const HttpRequest& request, const Provider& provider) {
    // Redeeming removes the code whatever the outcome, so a second visit with the same code is
    // refused.
    const QString stateValue = request.queryValue(QStringLiteral("state"));
    const auto grant =
        state.providerStandIn.redeemCode(provider.name, request.queryValue(QStringLiteral("code")));
    if (stateValue.isEmpty() || !grant)
        return refused(QStringLiteral("the code is not one this provider issued, or was used"));
    // When completion fails (the state was completed before, or the account belongs to another
    // provider), no token is issued.
    if (!SiteEndpoints::completeProviderSignIn(state, stateValue, grant->provider, grant->login))
        return refused(QStringLiteral("this sign-in was completed before, or the account was not "
                                      "made by this provider"));
    state.providerStandIn.issueToken(*grant);
    return HttpReply::html(page(QStringLiteral("Kirish"),
                                QStringLiteral("<h2 id=\"signedIn\">Muvaffaqiyatli kirdingiz</h2>"
                                               "<p>Ilovaga qayting.</p>")));
}

// In test mode: the token a provider's own sign-in service hands an application (for Apple,
// the identity token), for the development program's scripted services.
HttpReply issueForTests(ServerState& state, const HttpRequest& request) {
    // Reads the form fields of the POST body. Apple is accepted here, though it has no consent
    // pages.
    const auto fields = request.formFields();
    const QString provider = fields.value(QStringLiteral("provider"));
    const QString login = fields.value(QStringLiteral("login")).trimmed();
    const bool known = provider == QLatin1String("Apple") || providerNamed(provider);
    if (!known || !isValidLogin(login))
        return HttpReply::json({{QStringLiteral("message"),
                                 QStringLiteral("a known provider and a valid login are needed")}},
                               400);
    // The token is returned in plain text this once; only its hash is kept.
    return HttpReply::json(
        {{QStringLiteral("token"), state.providerStandIn.issueToken({provider, login})}});
}

} // namespace

// The expiry is judged by the UTC wall clock, ten minutes from now.
QString ProviderStandIn::issueCode(const Grant& grant) {
    const QString code = randomText(18);
    codes_.insert(code, {grant, QDateTime::currentDateTimeUtc().addSecs(codeLifetimeSeconds)});
    return code;
}

std::optional<ProviderStandIn::Grant> ProviderStandIn::redeemCode(const QString& provider,
                                                                  const QString& code) {
    const auto found = codes_.find(code);
    if (found == codes_.end())
        return std::nullopt;
    const IssuedCode issued = *found;
    // The code is erased before the provider and expiry checks, so it is also void after a
    // wrong-provider or late attempt. A code whose expiry equals now still passes.
    codes_.erase(found);
    if (issued.grant.provider != provider || issued.expires < QDateTime::currentDateTimeUtc())
        return std::nullopt;
    return issued.grant;
}

QString ProviderStandIn::issueToken(const Grant& grant) {
    const QString token = randomText(24);
    // Only the hash is stored, so a token cannot be read back out of tokens_.
    tokens_.insert(hashOf(token), grant);
    return token;
}

std::optional<ProviderStandIn::Grant> ProviderStandIn::tokenGrant(const QString& token) const {
    const auto found = tokens_.constFind(hashOf(token));
    if (found == tokens_.cend())
        return std::nullopt;
    return *found;
}

// Adds two routes per provider plus the consent step. `state` is captured by reference and must
// outlive the router. The test route depends on testMode as it is when install runs.
void ProviderStandIn::install(Router& router, ServerState& state) {
    for (const Provider& provider : providers()) {
        // Each lambda holds its own copy of the Provider.
        router.add("GET", provider.pagePath,
                   [provider](const HttpRequest& request, const QStringList&) {
                       return consentPage(request, provider);
                   });
        router.add("GET", provider.receivingPath,
                   [&state, provider](const HttpRequest& request, const QStringList&) {
                       return receive(state, request, provider);
                   });
    }
    router.add("GET", QStringLiteral("/oauth/consent"),
               [&state](const HttpRequest& request, const QStringList&) {
                   return consent(state, request);
               });
    if (state.config.testMode) {
        router.add("POST", QStringLiteral("/test/provider-token"),
                   [&state](const HttpRequest& request, const QStringList&) {
                       return issueForTests(state, request);
                   });
    }
}

} // namespace zelvo::devserver
