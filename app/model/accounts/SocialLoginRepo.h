#pragma once

#include "network/HttpClient.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <optional>

namespace zelvo {

// Posts the social sign-up form to the site host: a provider's token for the application's own
// sign-in. The form is multipart, goes out without the sign-in header, through the
// application's one network manager.
class SocialLoginRepo : public QObject {
    Q_OBJECT
public:
    static constexpr const char* path = "/qolvira/newapi/socialsignup";
    static constexpr const char* googleService = "2";
    static constexpr const char* facebookService = "1";
    static constexpr const char* appleService = "4";

    explicit SocialLoginRepo(QObject* parent = nullptr);

    // The form of Google and Facebook: the provider's token and the service code. The answer
    // object of a 2xx answer; of any other answer, one whose "status" is false. Throws
    // TransportError when the site host cannot be reached, ParseError for an unreadable answer.
    QCoro::Task<QJsonObject> login(QString providerToken, QString service);
    // The Apple form: the build's fixed token, the e-mail address when the credential gave one,
    // and the credential's identity token. Answers and throws as `login`.
    QCoro::Task<QJsonObject> loginApple(std::optional<QString> email, QString identityToken);

private:
    QCoro::Task<HttpClient::FormFields> commonFields(QString service);
    QCoro::Task<QJsonObject> post(HttpClient::FormFields fields);

    HttpClient* client_;
};

} // namespace zelvo
