/*
 * Keeps SQL connections to book databases in a hash keyed by path. Each entry holds the file
 * identity it was opened for and a use counter. `open` reuses a connection only while the identity
 * still matches and reopens otherwise; past `openBooksLimit` it closes the entry with the lowest
 * counter. `close` drops a connection before its file changes.
 */
#include "BookDatabaseFiles.h"

#include "FileTasks.h"
#include "base/AppContext.h"
#include "platform/SqlDatabasePlugin.h"

#include <QCoroFuture>
#include <QPointer>
#include <limits>
#include <stdexcept>

namespace zelvo {
namespace {

using platform::SqlDatabasePlugin;

// The file keeps its tables as they came; only a user version of 0 is raised to 1.
QCoro::Task<> markVersion(int handle) {
    const auto version = co_await BookDatabaseFiles::sqlService().execute(
        handle, QStringLiteral("PRAGMA user_version"));
    // The version is raised only when the query gave exactly one row and its value is 0.
    if (version.rowCount == 1 && version.integer(0, 0) == 0)
        co_await BookDatabaseFiles::sqlService().execute(handle,
                                                         QStringLiteral("PRAGMA user_version = 1"));
}

} // namespace

SqlDatabasePlugin& BookDatabaseFiles::sqlService() {
    // This is null when no plugin is registered under that name or the plugin is of another type.
    auto* service = qobject_cast<SqlDatabasePlugin*>(AppContext::current().plugins().plugin(
        QString::fromLatin1(SqlDatabasePlugin::booksPluginName)));
    if (!service)
        throw std::runtime_error("the book database service is not registered");
    return *service;
}

BookDatabaseFiles& BookDatabaseFiles::instance() {
    return AppContext::current().service<BookDatabaseFiles>();
}

QCoro::Task<int> BookDatabaseFiles::open(QString path) {
    QPointer<BookDatabaseFiles> self(this);
    const QString identity = co_await FileTasks::identity(path);
    // An empty identity means there is no file at the path.
    if (identity.isEmpty())
        throw std::runtime_error("db base not found");
    if (!self)
        throw std::runtime_error("the application is closing");
    // `value` gives a default entry with handle 0 for an unknown path, so 0 stands for no
    // connection.
    const Opened known = self->opened_.value(path);
    if (known.handle != 0 && known.identity == identity) {
        // Each use takes the next counter value, so counters never repeat and the lowest one is
        // the oldest.
        self->opened_[path].lastUse = ++self->uses_;
        co_return known.handle;
    }
    if (known.handle != 0) {
        // The file at the path has changed. The old entry leaves the hash before the await, so no
        // other call reuses its connection meanwhile.
        self->opened_.remove(path);
        co_await sqlService().close(known.handle);
    }
    const int handle = co_await sqlService().open(path, SqlDatabasePlugin::OpenMode::MustExist);
    co_await markVersion(handle);
    // With the helper gone, the handle is returned without being kept.
    if (!self)
        co_return handle;
    self->opened_.insert(path, Opened{handle, identity, ++self->uses_});
    if (self->opened_.size() > openBooksLimit) {
        // The entry just added holds the highest counter, so it is never the one closed. Example:
        // with counters 4, 7 and 9 plus the new 10, the book at 4 is closed.
        const QString unused = self->leastRecentlyUsed();
        const int unusedHandle = self->opened_.take(unused).handle;
        co_await sqlService().close(unusedHandle);
    }
    co_return handle;
}

QCoro::Task<> BookDatabaseFiles::close(QString path) {
    const Opened known = opened_.take(path);
    if (known.handle != 0)
        co_await sqlService().close(known.handle);
}

QString BookDatabaseFiles::leastRecentlyUsed() const {
    QString oldest;
    quint64 oldestUse = std::numeric_limits<quint64>::max();
    for (auto entry = opened_.cbegin(); entry != opened_.cend(); ++entry) {
        if (entry->lastUse < oldestUse) {
            oldest = entry.key();
            oldestUse = entry->lastUse;
        }
    }
    // This returns an empty string when the hash is empty.
    return oldest;
}

} // namespace zelvo
