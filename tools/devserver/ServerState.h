#pragma once

#include "Accounts.h"
#include "BoundedLog.h"
#include "Catalogue.h"
#include "CatalogueJson.h"
#include "FaultSwitches.h"
#include "FileStore.h"
#include "HttpRequest.h"
#include "ListAnswerCache.h"
#include "ProviderSignIns.h"
#include "ProviderStandIn.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "TestApi.h"
#include "WorkerPool.h"

#include <QHash>
#include <functional>

namespace zelvo::devserver {

// What the endpoints share: the catalogue, the accounts, the generated files and the
// switches and records the tests read.
struct ServerState {
    ServerState(ServerConfig settings, Catalogue generated)
        : config(std::move(settings)), catalogue(std::move(generated)),
          accounts({config.testMode, config.fixedCode, config.deviceLimit, config.codesPerHour,
                    config.wrongCodeTriesPerHour, config.wrongPasswordsPerHour,
                    config.maxWaitingRegistrations, config.passwordIterations},
                   clock),
          files(config.dataFolder, config.seed), json(QString()),
          botReports(config.botReportCount, config.botReportBytes), providerSignIns(clock),
          answerWorkers(config.workerThreads), passwordWorkers(config.workerThreads) {}

    // The signed-in user of the request's bearer token, or none.
    UserRecord* userOf(const HttpRequest& request) {
        const auto token = request.bearerToken();
        return token ? accounts.userByToken(*token) : nullptr;
    }

    ServerConfig config;
    ServerClock clock; // before everything that keeps time by it
    Catalogue catalogue;
    Accounts accounts;
    FileStore files;
    CatalogueJson json;
    ListAnswerCache listAnswers;
    FaultSwitches faults;
    BoundedLog<BotReport> botReports;
    int botMessages = 0;
    ProviderSignIns providerSignIns;
    QHash<QString, int> providerPolls;
    ProviderStandIn providerStandIn;
    std::function<void(const BotReport&)> onBotReport;
    // Large answers and generated files are made on the first, password hashes on the second,
    // so neither kind of work queues behind the other.
    WorkerPool answerWorkers;
    WorkerPool passwordWorkers;
};

} // namespace zelvo::devserver
