#pragma once

#include "HttpResponse.h"
#include "TransportError.h"
#include "platform/SqlResult.h"
#include "records/AudiosModel.h"
#include "records/Authors.h"
#include "records/BaseModel.h"
#include "records/BaseModelContents.h"
#include "records/LoginRequest.h"
#include "records/LoginResponse.h"
#include "records/PaymentsModel.h"
#include "records/RegisterRequest.h"
#include "records/RegisterResponse.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <functional>
#include <optional>

namespace zelvo {

class HttpClient;

// The one place that talks to the publisher's API host and site host. Each owner makes its own
// service and so its own HTTP client, whose default "authorization" header is the service's
// only state: operations that need the user's identity set it to "Bearer <token>" (it then
// stays for later requests) once the stored sign-in has been read, those that must go without
// identity clear it, the others leave it as it is.
//
// Failures: the catalogue operations fail with TransportError or ParseError. The account
// operations hand a TransportError to `onError` first and then fail with it; `register` gives
// nothing after `onError`; `logout` fails with ApiExceptions; `loginSocialMedia` never fails.
class ApiService : public QObject {
    Q_OBJECT
public:
    using OnError = std::function<void(const TransportError&)>;
    // A JSON object of texts, written in this key order.
    using TextFields = QList<QPair<QString, QString>>;

    explicit ApiService(QObject* parent = nullptr);
    ~ApiService() override;

    HttpClient& client() const { return *client_; }

    QCoro::Task<BaseModel> getAll();
    // The same catalogue as rows of the Items table, one result per page, for the
    // synchronisation, which only writes and compares them.
    QCoro::Task<QList<platform::SqlResult>> getAllRows();
    QCoro::Task<BaseModelContents> getAllContent();
    // The same descriptions as rows of the Contents table, one result per page: they are only
    // written, so no record is made of them.
    QCoro::Task<QList<platform::SqlResult>> getAllContentRows();
    QCoro::Task<Authors> getAllAuthors();
    QCoro::Task<BaseModel> getOneBook(qint64 id);
    QCoro::Task<AudiosModel> getAudioInfoList(qint64 id);
    QCoro::Task<bool> saveAsRead(qint64 id);
    QCoro::Task<PaymentsModel> getPayments();

    QCoro::Task<QJsonObject> signIn(LoginRequest request, OnError onError);
    QCoro::Task<std::optional<RegisterResponse>> registerUser(RegisterRequest request,
                                                              OnError onError);
    QCoro::Task<LoginResponse> registerConf(QString username, qint64 code, QString deviceKey,
                                            OnError onError);
    QCoro::Task<LoginResponse> forgetPassword(QString username, OnError onError);
    QCoro::Task<LoginResponse> forgetPasswordConf(QString username, qint64 code, OnError onError);
    QCoro::Task<LoginResponse> resetPassword(QString username, QString password, OnError onError);
    QCoro::Task<HttpResponse> changeLogin(TextFields fields, OnError onError);
    QCoro::Task<HttpResponse> confirmChangeLogin(TextFields fields, OnError onError);
    QCoro::Task<bool> deleteConfirm(QString code, OnError onError);
    QCoro::Task<bool> deleteProfile();
    QCoro::Task<QJsonObject> logout();
    // "Facebook", "Google" or "Yandex"; anything else sends nothing and gives nothing.
    QCoro::Task<std::optional<QJsonObject>> loginSocialMedia(QString serviceName, QString state);

private:
    // Waits until the stored sign-in is known, then sets "Bearer <token>".
    QCoro::Task<> setBearer();
    void clearBearer();
    QCoro::Task<HttpResponse> postAccount(QString path, QByteArray body, OnError onError);
    QCoro::Task<LoginResponse> postWithoutIdentity(QString path, QByteArray body, OnError onError);
    template <class Pages>
    QCoro::Task<typename Pages::Result> getAllPages(QString path, QString fields);

    HttpClient* client_;
};

} // namespace zelvo
