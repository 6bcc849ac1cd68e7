/*
 * Stands in for the Google, Facebook and Apple sign-in services. Each one answers at once with the
 * login it was built with, and fetches a token from the local server instead of from the provider.
 * All three share one helper. It posts the provider name and the login as a form to the site
 * host's test path. It throws PlatformError when that call fails or returns no token, so a server
 * outside test mode fails there and not later. registerScriptedProviders builds all three from one
 * login and adds them to the plugin registry.
 */
#include "ScriptedProviderServices.h"

#include "platform/PlatformError.h"
#include "platform/PluginRegistry.h"
#include "settings/BuildSettings.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <memory>

namespace zelvo::preview {
namespace {

// The token the provider's own service would hand over for the login.
QCoro::Task<QString> issuedToken(QString provider, QString login) {
    // The manager lives in the coroutine frame, so it stays alive across the co_await below until
    // the reply has finished.
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(BuildSettings::siteHost() + QStringLiteral("/test/provider-token")));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("provider"), provider);
    form.addQueryItem(QStringLiteral("login"), login);
    // The reply is owned here and deleted when the coroutine returns or throws, so neither an
    // error nor a success leaves it behind.
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
    co_await qCoro(reply.get()).waitForFinished();
    // A body that is not JSON parses to an empty object, so its token comes out empty and is
    // refused below, just like a missing "token" key.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    const QString token = answer.value(QStringLiteral("token")).toString();
    // Both tests are needed: a reply can carry a network error with a usable body, or succeed with
    // a body that has no token.
    if (reply->error() != QNetworkReply::NoError || token.isEmpty())
        throw platform::PlatformError(
            QStringLiteral("The local server issued no %1 token (is it in test mode?): %2")
                .arg(provider, reply->errorString()));
    co_return token;
}

} // namespace

QCoro::Task<> ScriptedGoogleSignIn::signOut() {
    co_return;
}

// No prompt and no network: the account is made from the login alone, and the server is only asked
// when authentication() runs.
QCoro::Task<std::optional<ScriptedGoogleSignIn::Account>> ScriptedGoogleSignIn::signIn() {
    co_return Account{login_, login_};
}

QCoro::Task<ScriptedGoogleSignIn::Authentication> ScriptedGoogleSignIn::authentication(Account) {
    const QString token = co_await issuedToken(QStringLiteral("Google"), login_);
    co_return Authentication{token, std::nullopt};
}

QCoro::Task<ScriptedFacebookLogin::Result> ScriptedFacebookLogin::logIn(QStringList) {
    const QString token = co_await issuedToken(QStringLiteral("Facebook"), login_);
    // The call always reports success. A server failure reaches the caller as the exception thrown
    // by issuedToken, never as a failure status.
    co_return Result{Status::success, AccessToken{token, login_}, QString()};
}

QCoro::Task<ScriptedAppleSignIn::Credential>
ScriptedAppleSignIn::getAppleIdCredential(QList<Scope>) {
    const QString token = co_await issuedToken(QStringLiteral("Apple"), login_);
    co_return Credential{login_, token};
}

void registerScriptedProviders(platform::PluginRegistry& registry, const QString& login) {
    // main calls this after the generated plugins are registered, so these are added later than
    // the host's own provider plugins.
    registry.add<platform::GoogleSignInPlugin>(std::make_unique<ScriptedGoogleSignIn>(login));
    registry.add<platform::FacebookLoginPlugin>(std::make_unique<ScriptedFacebookLogin>(login));
    registry.add<platform::AppleSignInPlugin>(std::make_unique<ScriptedAppleSignIn>(login));
}

} // namespace zelvo::preview
