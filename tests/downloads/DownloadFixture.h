#pragma once

#include "AwaitTask.h"
#include "DevServer.h"
#include "TestPlatform.h"
#include "records/AudioItem.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zelvo::testing {

// One test's world for downloads: a fresh application object with its folders set, and the
// local publisher server on loopback as API host and mirrors.
class DownloadFixture {
public:
    DownloadFixture();
    ~DownloadFixture();

    TestPlatform platform;
    devserver::DevServer& server() { return *server_; }

    // Catalogue records of the server's titles, as the library would hand them over.
    Items book(bool tasIx = true) const;
    QList<Items> books(int count) const;
    const devserver::TitleRecord& audiobook(int minimumChapters = 1) const;
    QList<AudioItem> chaptersOf(const devserver::TitleRecord& title) const;

    QString bookPath(const Items& item) const;
    QString bookFolder() const;
    QString audioFolder() const;
    // Requests that reached the server whose path starts with the given text.
    int requestCount(const QString& pathStart) const;

private:
    QTemporaryDir serverData_;
    std::unique_ptr<devserver::DevServer> server_;
};

// The text of the failure the task ended with; empty when it succeeded.
QString failureOf(QCoro::Task<> task);

// Runs the event loop until the condition holds or the time is up; the condition's last value.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

} // namespace zelvo::testing
