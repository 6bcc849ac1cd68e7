/*
 * Sets up a download test's world: a local DevServer with 60 titles over a temporary data folder,
 * whose base URL is exported as ZELVO_API_HOST before the path helper and the library database are
 * initialised. The remaining members search the server's catalogue for books and audiobooks,
 * convert them to the application's records, build local folder paths, and count the requests that
 * reached the server. The destructor settles the application so that pending work ends before the
 * test's objects go.
 */
#include "DownloadFixture.h"

#include "ServerRecords.h"
#include "SettleNetwork.h"
#include "catalogue/BookExtensions.h"
#include "downloads/PathHelper.h"
#include "library/DbSingleton.h"

#include <QTest>

namespace zelvo::testing {

DownloadFixture::DownloadFixture() {
    devserver::ServerConfig config;
    config.titleCount = 60;
    config.dataFolder = serverData_.path();
    config.bookPages = 20;
    config.largeBookPages = 200;
    server_ = std::make_unique<devserver::DevServer>(config);
    // The server listens before its base URL is read and exported.
    server_->listen();
    qputenv("ZELVO_API_HOST", server_->baseUrl().toUtf8());
    // await blocks until each initialisation task finishes, so the fixture is ready when the
    // constructor returns.
    await(PathHelper::init());
    await(DbSingleton::instance().init());
}

DownloadFixture::~DownloadFixture() {
    // Transfers and reports end before the application object goes, and so do the download
    // records they store without waiting: a write that outlived the application object would
    // resume into freed services.
    settleApplication();
}

// Returns the first book whose bookTasIx matches; qFatal aborts the whole test run if there is
// none.
Items DownloadFixture::book(bool tasIx) const {
    for (const auto& title : server_->catalogue().titles()) {
        if (!title.isAudiobook() && title.bookTasIx == tasIx)
            return itemOf(title);
    }
    qFatal("the catalogue has no such book");
}

QList<Items> DownloadFixture::books(int count) const {
    QList<Items> found;
    for (const auto& title : server_->catalogue().titles()) {
        // Returns fewer than count items when the catalogue has fewer books.
        if (!title.isAudiobook() && found.size() < count)
            found.append(itemOf(title));
    }
    return found;
}

// The reference points into the server's catalogue and stays valid while the fixture lives.
const devserver::TitleRecord& DownloadFixture::audiobook(int minimumChapters) const {
    for (const auto& title : server_->catalogue().titles()) {
        if (title.isAudiobook() && title.chapters.size() >= minimumChapters)
            return title;
    }
    qFatal("the catalogue has no such audiobook");
}

QList<AudioItem> DownloadFixture::chaptersOf(const devserver::TitleRecord& title) const {
    QList<AudioItem> chapters;
    for (const auto& record : title.chapters)
        chapters.append(chapterOf(record, server_->baseUrl()));
    return chapters;
}

QString DownloadFixture::bookFolder() const {
    return platform.documentsFolder() + QStringLiteral("/book/");
}

QString DownloadFixture::audioFolder() const {
    return platform.documentsFolder() + QStringLiteral("/audio/");
}

QString DownloadFixture::bookPath(const Items& item) const {
    // When no database name can be built, the result is just the book folder.
    return bookFolder() + BookExtensions::getDbName(item).value_or(QString());
}

int DownloadFixture::requestCount(const QString& pathStart) const {
    int count = 0;
    for (const auto& request : server_->requests())
        count += request.path.startsWith(pathStart) ? 1 : 0;
    return count;
}

QString failureOf(QCoro::Task<> task) {
    try {
        await(std::move(task));
    } catch (const std::exception& error) {
        // An empty message becomes "failed", so any std::exception gives non-empty text; other
        // exception types propagate.
        return QString::fromUtf8(error.what()).isEmpty() ? QStringLiteral("failed")
                                                         : QString::fromUtf8(error.what());
    }
    return {};
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    // Processes events while polling, so transfers and timers keep running during the wait.
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace zelvo::testing
