#pragma once

#include "AwaitTask.h"
#include "DevServer.h"
#include "TestPlatform.h"
#include "records/Items.h"

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

namespace zelvo {
class AppSettingsNotifier;
class NavigationStack;
class ReaderPageDesktop;
} // namespace zelvo

namespace zelvo::testing {

// A window like the application's: a navigation stack whose root stands for the main window,
// and the application object's appearance state.
class ReaderHost : public QWidget {
public:
    ReaderHost();
    AppSettingsNotifier* settings = nullptr;
    NavigationStack* stack = nullptr;
};

// One test's reader world: a fresh application object, the local publisher server (API host
// and chat bot), loaded preferences, a window, and book files from the server's generator in
// the book folder. Books have 20 pages; every 25th has `largeBookPages`.
class ReaderFixture {
public:
    explicit ReaderFixture(int largeBookPages = 200);
    ~ReaderFixture();

    TestPlatform platform;
    devserver::DevServer& server() { return *server_; }
    QString bookFolder() const;
    QString bookPath(const Items& item) const;

    // A book of at least that many pages, its file put where a download puts it.
    Items installBook(int minimumPages = 1);
    // Pushes the reader for the book over the window and waits until its pages are read.
    ReaderPageDesktop* open(const Items& book);
    ReaderPageDesktop* reader() const;
    // Stores a sign-in token of a user the server knows.
    void signIn();

    std::unique_ptr<ReaderHost> host;
    QString login = QStringLiteral("reader@zelvo.test");

private:
    QTemporaryDir serverData_;
    std::unique_ptr<devserver::DevServer> server_;
};

} // namespace zelvo::testing
