#pragma once

#include "BoundedLog.h"
#include "Catalogue.h"
#include "FaultSwitches.h"
#include "OwnAddress.h"
#include "ServerConfig.h"
#include "TestApi.h"

#include <QHostAddress>
#include <QObject>
#include <chrono>
#include <memory>

namespace zelvo::devserver {

class AccountsFile;
class AsyncReply;
class HttpFrontend;
class Router;
struct HttpRequest;
struct ServerState;

// The local publisher server: one HTTP server on loopback that answers as the API host, the
// site host, the two file mirrors and the chat bot. Tests start it in-process on port 0 and
// steer it through the methods below; the program zelvo-devserver runs it for the
// application.
class DevServer : public QObject {
    Q_OBJECT
public:
    explicit DevServer(ServerConfig config, QObject* parent = nullptr);
    ~DevServer() override;

    // Listens on a loopback address only; 0 picks a free port. Gives the port, or 0 when the
    // address is not loopback or the port cannot be bound.
    quint16 listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>": the base of every address the server hands out.
    QString baseUrl() const { return baseUrl_; }
    const ServerConfig& config() const;
    const Catalogue& catalogue() const;

    // Faults of the API host, the site host and the bot (see FaultKind). A status fault takes
    // a final status a client can read, 200 to 599; any other is refused (false) and logged.
    bool addFault(const EndpointFault& fault);
    void clearFaults();
    // Faults of the mirrors: for every file, or for one file named "<id>.db" / "<id>.mp3".
    void setMirrorFault(const MirrorFault& fault);
    void setMirrorFaultFor(const QString& fileName, const MirrorFault& fault);
    void clearMirrorFaults();

    // While held, work handed to the worker threads (lists, generated files, password hashing)
    // waits, so a test can see that the server answers other requests meanwhile.
    void holdWorkers(bool held);

    // Accounts.
    void addUser(const QString& login, const QString& password, const QString& firstName,
                 const QString& lastName);
    bool hasUser(const QString& login) const;
    // A fresh sign-in token for the user, as if they had signed in on a new device.
    QString tokenFor(const QString& login);
    // The last confirmation code sent to this login (fixed in test mode).
    QString confirmationCode(const QString& login) const;
    void setDeviceLimit(int limit);
    // Marks titles bought by the user, with an order in the history, as the payment page does.
    void purchase(const QString& login, const QList<int>& titleIds);
    bool isPurchased(const QString& login, int titleId) const;
    bool isRead(const QString& login, int titleId) const;

    // Completes a provider sign-in for the poll's state value, as the provider's receiving
    // address does; the next check-state poll with it answers "status" true. Gives the sign-in
    // token handed out, or empty text when the state has completed before or the account is
    // not one the provider may reach.
    QString completeProviderSignIn(const QString& stateValue,
                                   const QString& providerName = QStringLiteral("Google"),
                                   const QString& login = QString());
    int providerPollCount(const QString& stateValue) const;
    // A provider token for the login, as the provider's own sign-in hands one to an app; the
    // social sign-up accepts only tokens issued here or by the stand-in's pages.
    QString issueProviderToken(const QString& providerName, const QString& login);

    // Moves the server's clock on, as if that much time had passed: account limits per hour,
    // code lifetimes and provider states run out by it.
    void passTime(std::chrono::seconds duration);

    // What reached the server.
    QList<BotReport> botReports() const;
    void clearBotReports();
    QList<RecordedRequest> requests() const { return requests_.entries(); }
    // Connections accepted since the start: clients that share connections open few.
    qint64 acceptedConnections() const;
    void clearRequests() { requests_.clear(); }

    // The generated files, made when missing (empty text for an unknown id).
    QString bookFile(int titleId) const;
    QString chapterFile(int chapterId) const;

signals:
    void botReportReceived(const zelvo::devserver::BotReport& report);
    void requestReceived(const zelvo::devserver::RecordedRequest& request);

private:
    AsyncReply dispatch(const HttpRequest& request);
    std::optional<HttpReply> refuseForeign(const HttpRequest& request) const;
    void record(const HttpRequest& request);
    void createDemoAccount();
    void saveAccountsWhenChanged();

    std::unique_ptr<ServerState> state_;
    std::unique_ptr<Router> router_;
    HttpFrontend* frontend_ = nullptr;
    quint16 port_ = 0;
    QString baseUrl_;
    OwnAddress ownAddress_;
    BoundedLog<RecordedRequest> requests_;
    std::unique_ptr<AccountsFile> accountsFile_;
};

} // namespace zelvo::devserver
