/*
 * Posts the social sign-up form. commonFields reads the client identity and starts the form with
 * the service, device key, system, version and type fields. login and loginApple append their own
 * fields, and post sends the form to the site host. post turns an error answer into an object
 * whose status is false and lets every other transport failure through. A repo destroyed while the
 * identity is read throws a cancelled TransportError instead of posting.
 */
#include "SocialLoginRepo.h"

#include "AccountsLogging.h"
#include "network/ClientIdentity.h"
#include "network/TransportError.h"
#include "settings/BuildSettings.h"

#include <QPointer>

namespace zelvo {

SocialLoginRepo::SocialLoginRepo(QObject* parent)
    : QObject(parent), client_(new HttpClient(this)) {}

QCoro::Task<QJsonObject> SocialLoginRepo::login(QString providerToken, QString service) {
    QPointer<SocialLoginRepo> self(this);
    HttpClient::FormFields fields = co_await commonFields(service);
    // Appended after the common fields, so the form's order is service, deviceKey, os, ver, type,
    // token.
    fields.append({QStringLiteral("token"), providerToken});
    // Checked after the identity await, since the repo can be destroyed meanwhile and post uses
    // its client.
    if (!self)
        throw TransportError(TransportError::Kind::Cancelled, QStringLiteral("left before sent"));
    const QJsonObject answer = co_await post(std::move(fields));
    co_return answer;
}

QCoro::Task<QJsonObject> SocialLoginRepo::loginApple(std::optional<QString> email,
                                                     QString identityToken) {
    QPointer<SocialLoginRepo> self(this);
    HttpClient::FormFields fields = co_await commonFields(QString::fromLatin1(appleService));
    // Here the token field carries the build's fixed value; the identity token goes in the jwt
    // field.
    fields.append({QStringLiteral("token"), BuildSettings::appleFormToken()});
    // An absent or empty e-mail leaves the field out entirely.
    if (email && !email->isEmpty())
        fields.append({QStringLiteral("email"), *email});
    fields.append({QStringLiteral("jwt"), identityToken});
    if (!self)
        throw TransportError(TransportError::Kind::Cancelled, QStringLiteral("left before sent"));
    const QJsonObject answer = co_await post(std::move(fields));
    co_return answer;
}

QCoro::Task<HttpClient::FormFields> SocialLoginRepo::commonFields(QString service) {
    const ClientIdentity identity = co_await ClientIdentity::read();
    co_return HttpClient::FormFields{
        {QStringLiteral("service"), service},
        {QStringLiteral("deviceKey"), identity.deviceKey},
        {QStringLiteral("os"), QStringLiteral("macos")},
        {QStringLiteral("ver"), identity.version},
        {QStringLiteral("type"), QStringLiteral("zelvoebook")},
    };
}

QCoro::Task<QJsonObject> SocialLoginRepo::post(HttpClient::FormFields fields) {
    const QUrl address(BuildSettings::siteHost() + QLatin1String(path));
    try {
        const HttpResponse response = co_await client_->postForm(address, std::move(fields));
        // A body that is not a JSON object gives an empty object, which applySuccessRule rejects
        // for lacking a true status.
        co_return response.body.toObject();
    } catch (const TransportError& error) {
        // Only an error answer is turned into a value; a cancel or an unreachable host is rethrown
        // to the caller.
        if (error.kind() != TransportError::Kind::ErrorAnswer)
            throw;
        qCInfo(logAccounts) << "The social sign-up was answered with status" << error.status();
    }
    // Reached only from the error-answer branch, so callers see a refused sign-up with no further
    // detail.
    co_return QJsonObject{{QStringLiteral("status"), false}};
}

} // namespace zelvo
