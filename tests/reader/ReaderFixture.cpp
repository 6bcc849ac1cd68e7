/*
 * Sets up a reader test around a local server with 60 titles and a shown window holding a
 * navigation stack. The constructor points both API hosts at the server, then initialises paths,
 * database and preferences in turn before fonts and the window. installBook copies a generated
 * book into the book folder under its database name. open pushes a reader page onto the stack and
 * reader finds it again. The destructor removes the window before letting pending work finish.
 */
#include "ReaderFixture.h"

#include "ServerRecords.h"
#include "SettleNetwork.h"
#include "catalogue/BookExtensions.h"
#include "downloads/PathHelper.h"
#include "kit/NavigationStack.h"
#include "library/DbSingleton.h"
#include "reader/ReaderFonts.h"
#include "reader/ReaderPageDesktop.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Preferences.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace zelvo::testing {

ReaderHost::ReaderHost() {
    settings = &AppSettingsNotifier::instance();
    // The plain root widget stands under any reader that is pushed, so the reader is never the
    // root.
    stack = new NavigationStack(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack);
    stack->setRoot(new QWidget(stack));
    resize(1400, 900);
}

ReaderFixture::ReaderFixture(int largeBookPages) {
    devserver::ServerConfig config;
    config.titleCount = 60;
    config.dataFolder = serverData_.path();
    config.bookPages = 20;
    config.largeBookPages = largeBookPages;
    server_ = std::make_unique<devserver::DevServer>(config);
    server_->listen();
    // The server must already be listening, so its base URL is final before both hosts are set
    // from it.
    qputenv("ZELVO_API_HOST", server_->baseUrl().toUtf8());
    qputenv("ZELVO_BOT_API_HOST", server_->baseUrl().toUtf8());
    await(PathHelper::init());
    await(DbSingleton::instance().init());
    await(Preferences::instance().init());
    ReaderFonts::install(); // as the application's start does
    host = std::make_unique<ReaderHost>();
    host->show();
    QApplication::setActiveWindow(host.get());
    // A timeout here only warns; the test goes on with the look unknown.
    if (!QTest::qWaitFor([this] { return host->settings->darkTheme().has_value(); }, 5000))
        qWarning("the window's look was not read");
}

ReaderFixture::~ReaderFixture() {
    // The window and its pages go first, so the settling below runs without them.
    host.reset();
    settleApplication(); // a report or a write in flight
}

QString ReaderFixture::bookFolder() const {
    return platform.documentsFolder() + QStringLiteral("/book/");
}

QString ReaderFixture::bookPath(const Items& item) const {
    // With no database name, the path is just the book folder.
    return bookFolder() + BookExtensions::getDbName(item).value_or(QString());
}

Items ReaderFixture::installBook(int minimumPages) {
    // Takes the first non-audiobook title, in catalogue order, with at least minimumPages pages.
    for (const auto& title : server().catalogue().titles()) {
        if (title.isAudiobook() || title.pageCount < minimumPages)
            continue;
        const Items item = itemOf(title);
        const QString path = bookPath(item);
        QDir().mkpath(bookFolder());
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(path);
        if (!QFile::copy(server().bookFile(title.id), path))
            qFatal("the book file could not be copied");
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return item;
    }
    qFatal("the catalogue has no book that long");
}

ReaderPageDesktop* ReaderFixture::open(const Items& book) {
    auto* reader = ReaderPageDesktop::open(*host->stack, book);
    if (!reader)
        return nullptr;
    QSignalSpy loaded(reader, &ReaderPageDesktop::loaded);
    // Gives up after 20 s; the caller sees nullptr just as for a failed push.
    if (!loaded.wait(20000))
        return nullptr;
    QCoreApplication::processEvents(); // the first layout of the pages
    return reader;
}

ReaderPageDesktop* ReaderFixture::reader() const {
    // Null while only the root placeholder is on top.
    return qobject_cast<ReaderPageDesktop*>(host->stack->top());
}

void ReaderFixture::signIn() {
    // The user is added only once, so repeated sign-ins reuse the same account.
    if (!server().hasUser(login))
        server().addUser(login, QStringLiteral("secret-1"), QStringLiteral("Ali"),
                         QStringLiteral("Valiyev"));
    await(Preferences::instance().setToken(server().tokenFor(login)));
}

} // namespace zelvo::testing
