/*
 * Assembles the development server: it generates the catalogue from the config, moves both into a
 * shared ServerState, installs each group of endpoints on one Router and puts an HTTP front end
 * before dispatch. Each request is recorded, optionally logged and checked for a foreign Host or
 * Origin, then answered by an injected fault or routed, with a JSON 404 when no route matches.
 * Once the answer is ready, changed accounts are saved and the fault may reshape it. The other
 * methods let a caller drive the state directly: users, tokens, purchases, faults, the clock and
 * worker holds.
 */
#include "DevServer.h"

#include "AccountEndpoints.h"
#include "AccountsFile.h"
#include "AsyncReply.h"
#include "BotEndpoints.h"
#include "CatalogueEndpoints.h"
#include "CatalogueGenerator.h"
#include "HttpFrontend.h"
#include "MirrorEndpoints.h"
#include "Router.h"
#include "ServerLog.h"
#include "ServerState.h"
#include "SiteEndpoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

namespace zelvo::devserver {
namespace {

// Only a path whose first segment starts with "bot" is rewritten: "/botXYZ/getUpdates" is logged
// as "/bot<token>/getUpdates".
QString loggedPath(const QString& path) {
    // The bot's token is part of its path; keep it out of the log.
    static const QRegularExpression botToken(QStringLiteral("^/bot[^/]*/"));
    QString shown = path;
    return shown.replace(botToken, QStringLiteral("/bot<token>/"));
}

} // namespace

DevServer::DevServer(ServerConfig config, QObject* parent)
    : QObject(parent), requests_(config.recordedRequestCount, config.recordedRequestBytes) {
    // An empty data folder falls back to a fixed folder under the system temp directory.
    if (config.dataFolder.isEmpty())
        config.dataFolder = QDir::temp().filePath(QStringLiteral("zelvo-devserver-data"));
    // The catalogue is generated from the config before the config is moved into the state.
    Catalogue catalogue = CatalogueGenerator::generate(config);
    state_ = std::make_unique<ServerState>(std::move(config), std::move(catalogue));
    // Bot reports that reach the state are re-emitted as a Qt signal on this object.
    state_->onBotReport = [this](const BotReport& report) { emit botReportReceived(report); };
    router_ = std::make_unique<Router>();
    CatalogueEndpoints::install(*router_, *state_);
    AccountEndpoints::install(*router_, *state_);
    SiteEndpoints::install(*router_, *state_);
    ProviderStandIn::install(*router_, *state_);
    MirrorEndpoints::install(*router_, *state_);
    BotEndpoints::install(*router_, *state_);
    const ServerConfig& settings = state_->config;
    HttpFrontend::Settings frontend;
    frontend.connection.limits = {settings.maxHeadBytes, settings.maxBodyBytes};
    frontend.connection.idleTimeoutMs = settings.idleTimeoutMs;
    frontend.connection.requestTimeoutMs = settings.requestTimeoutMs;
    frontend.maxConnections = settings.maxConnections;
    // The front end is parented to this, but the destructor deletes it explicitly so that it goes
    // before the workers are finished.
    frontend_ = new HttpFrontend([this](const HttpRequest& request) { return dispatch(request); },
                                 frontend, this);
    // Saved accounts load before the demo account is made, and addUser leaves a login that already
    // exists as it is.
    if (!state_->config.accountsFile.isEmpty()) {
        accountsFile_ = std::make_unique<AccountsFile>(state_->config.accountsFile, state_->config);
        accountsFile_->load(state_->accounts);
    }
    if (state_->config.demoAccount)
        createDemoAccount();
}

DevServer::~DevServer() {
    delete frontend_; // no connection waits for an answer any more
    // Work in flight reads the catalogue and the data folder; let it end before they go.
    state_->answerWorkers.finishAll();
    state_->passwordWorkers.finishAll();
}

quint16 DevServer::listen(const QHostAddress& address, quint16 port) {
    // Only loopback addresses are accepted; a refusal or a failed listen returns 0 and leaves the
    // base URL unchanged.
    if (!address.isLoopback()) {
        qCWarning(serverLog).noquote() << "refusing to listen on" << address.toString()
                                       << "- the server binds to loopback only";
        return 0;
    }
    port_ = frontend_->listen(address, port);
    if (port_ == 0)
        return 0;
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    baseUrl_ = QStringLiteral("http://%1:%2").arg(host).arg(port_);
    // Host and Origin checks and the addresses in JSON answers all use the port actually bound.
    ownAddress_ = OwnAddress(address, port_);
    state_->json = CatalogueJson(baseUrl_);
    return port_;
}

const ServerConfig& DevServer::config() const {
    return state_->config;
}
const Catalogue& DevServer::catalogue() const {
    return state_->catalogue;
}

void DevServer::createDemoAccount() {
    const ServerConfig& config = state_->config;
    addUser(config.demoLogin, config.demoPassword, QStringLiteral("Demo"),
            QStringLiteral("Foydalanuvchi"));
    QList<int> owned;
    int books = 0;
    int audiobooks = 0;
    // The first three books and the first three audiobooks in catalogue order are owned, skipping
    // Karakalpak and campaign titles; fewer are taken if the catalogue runs short.
    for (const TitleRecord& title : state_->catalogue.titles()) {
        if (title.lang == QLatin1String("qq") || title.campaign)
            continue;
        int& count = title.isAudiobook() ? audiobooks : books;
        if (count < 3) {
            ++count;
            owned.append(title.id);
        }
    }
    // Two orders, so the order history shows more than one row.
    purchase(config.demoLogin, owned.mid(0, 2));
    // The rest, up to four ids, go in the second order.
    purchase(config.demoLogin, owned.mid(2));
}

AsyncReply DevServer::dispatch(const HttpRequest& request) {
    record(request);
    if (state_->config.logRequests)
        qCInfo(serverLog).noquote() << request.method << loggedPath(request.path);
    if (auto refused = refuseForeign(request))
        return *refused;
    std::optional<EndpointFault> fault;
    // Mirror downloads never take endpoint faults.
    if (!request.path.startsWith(QLatin1String("/mirror/")))
        fault = state_->faults.takeEndpointFault(request.path);
    // Status and Redirect faults answer without reaching the router, as does an Endless fault with
    // a status other than 200; any other fault lets the route run and reshapes its answer below.
    if (fault && fault->kind == FaultKind::Status)
        return FaultSwitches::statusAnswer(*fault);
    if (fault && fault->kind == FaultKind::Redirect)
        return FaultSwitches::redirectAnswer(*fault, request);
    if (fault && fault->kind == FaultKind::Endless && fault->status != 200)
        return FaultSwitches::reshape(*fault, FaultSwitches::statusAnswer(*fault));
    std::optional<AsyncReply> reply = router_->dispatch(request);
    // No route matched: a JSON 404 with success false.
    if (!reply)
        reply = HttpReply::json({{QStringLiteral("success"), false},
                                 {QStringLiteral("errorMessage"), QStringLiteral("Not found")}},
                                404);
    // Accounts are saved only once the answer is ready, since a reply may finish after dispatch
    // has returned and its handler may change them.
    return reply->then([this, fault](HttpReply answer) {
        saveAccountsWhenChanged();
        return fault ? FaultSwitches::reshape(*fault, std::move(answer)) : answer;
    });
}

std::optional<HttpReply> DevServer::refuseForeign(const HttpRequest& request) const {
    // Host is checked first and a mismatch gets 421; a missing Host is compared as an empty value.
    if (!ownAddress_.isOwnHost(request.header("host").value_or(QByteArray()))) {
        qCInfo(serverLog).noquote() << "refusing a request for host" << *request.header("host");
        return HttpReply::text("not this server's address", 421);
    }
    const auto origin = request.header("origin");
    // A request without Origin passes, while an Origin from another site gets 403.
    if (origin && !ownAddress_.isOwnOrigin(*origin)) {
        qCInfo(serverLog).noquote() << "refusing a request from the web page origin" << *origin;
        return HttpReply::text("requests from other sites' pages are refused", 403);
    }
    return std::nullopt;
}

void DevServer::saveAccountsWhenChanged() {
    if (accountsFile_)
        accountsFile_->saveWhenChanged(state_->accounts);
}

void DevServer::record(const HttpRequest& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    // The query is stored fully percent-encoded.
    recorded.query = request.query.toString(QUrl::FullyEncoded);
    recorded.headers = request.headers;
    recorded.body = request.body;
    requests_.append(recorded);
    emit requestReceived(recorded);
}

qint64 DevServer::acceptedConnections() const {
    return frontend_->acceptedCount();
}

bool DevServer::addFault(const EndpointFault& fault) {
    return state_->faults.addEndpointFault(fault);
}
void DevServer::clearFaults() {
    state_->faults.clearEndpointFaults();
}
void DevServer::setMirrorFault(const MirrorFault& fault) {
    state_->faults.setMirrorFault(fault);
}
void DevServer::setMirrorFaultFor(const QString& fileName, const MirrorFault& fault) {
    state_->faults.setMirrorFaultFor(fileName, fault);
}
void DevServer::clearMirrorFaults() {
    state_->faults.clearMirrorFaults();
}

void DevServer::holdWorkers(bool held) {
    // Both worker pools are held or released together.
    state_->answerWorkers.hold(held);
    state_->passwordWorkers.hold(held);
}

void DevServer::addUser(const QString& login, const QString& password, const QString& firstName,
                        const QString& lastName) {
    // An existing login is left as it is, password included.
    if (!state_->accounts.userByName(login))
        state_->accounts.createUser(login, password, firstName, lastName);
    saveAccountsWhenChanged();
}

bool DevServer::hasUser(const QString& login) const {
    return state_->accounts.userByName(login) != nullptr;
}

QString DevServer::tokenFor(const QString& login) {
    const UserRecord* user = state_->accounts.userByName(login);
    // An unknown login gives an empty token.
    const QString token = user ? state_->accounts.issueToken(*user) : QString();
    saveAccountsWhenChanged();
    return token;
}

QString DevServer::confirmationCode(const QString& login) const {
    return state_->accounts.lastCode(login);
}

void DevServer::setDeviceLimit(int limit) {
    state_->accounts.setDeviceLimit(limit);
}

void DevServer::purchase(const QString& login, const QList<int>& titleIds) {
    UserRecord* user = state_->accounts.userByName(login);
    // An unknown login buys nothing.
    if (!user)
        return;
    QList<const TitleRecord*> titles;
    for (const int id : titleIds)
        titles.append(state_->catalogue.title(id));
    state_->accounts.purchase(*user, titles);
    saveAccountsWhenChanged();
}

bool DevServer::isPurchased(const QString& login, int titleId) const {
    const UserRecord* user = state_->accounts.userByName(login);
    return user && user->purchased.contains(titleId);
}

bool DevServer::isRead(const QString& login, int titleId) const {
    const UserRecord* user = state_->accounts.userByName(login);
    return user && user->read.contains(titleId);
}

QString DevServer::completeProviderSignIn(const QString& stateValue, const QString& providerName,
                                          const QString& login) {
    const auto token =
        SiteEndpoints::completeProviderSignIn(*state_, stateValue, providerName, login);
    saveAccountsWhenChanged();
    // An empty string when the sign-in gives no token.
    return token.value_or(QString());
}

void DevServer::passTime(std::chrono::seconds duration) {
    state_->clock.advance(duration);
}

QString DevServer::issueProviderToken(const QString& providerName, const QString& login) {
    return state_->providerStandIn.issueToken({providerName, login});
}

int DevServer::providerPollCount(const QString& stateValue) const {
    return state_->providerPolls.value(stateValue);
}

QList<BotReport> DevServer::botReports() const {
    return state_->botReports.entries();
}
void DevServer::clearBotReports() {
    state_->botReports.clear();
}

QString DevServer::bookFile(int titleId) const {
    const TitleRecord* title = state_->catalogue.title(titleId);
    // Empty for an unknown id or for an audiobook, which has no book database.
    return title && !title->isAudiobook() ? state_->files.bookDatabase(*title) : QString();
}

QString DevServer::chapterFile(int chapterId) const {
    const auto found = state_->catalogue.chapter(chapterId);
    // Empty when no chapter has the id.
    return found ? state_->files.chapterAudio(*found->second) : QString();
}

} // namespace zelvo::devserver
