/*
 * Serves SQLite files behind the platform SQL interface, giving each open file a one-thread pool
 * and a shared holder for its SqliteConnection. open registers the file under a new id and queues
 * the opening as that pool's first task, so every later task finds the connection set, or empty
 * after a failure. execute, batch and close go through submit, which runs a closure on the pool's
 * thread and catches SqlError into an Outcome; takeOrThrow rethrows it on the awaiting side.
 * databases_ (by id) and idsByPath_ (by absolute path) gain and lose entries together.
 */
#include "SqliteDatabasePlugin.h"

#include "SqliteConnection.h"
#include "platform/SqlError.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo::host {

using platform::SqlError;
using platform::SqlResult;
using sqlite::SqliteConnection;

struct SqliteDatabasePlugin::OpenDatabase {
    QString path;
    std::unique_ptr<QThreadPool> worker;
    // Set on the worker thread once the file is open; every later task runs after that one.
    std::shared_ptr<std::unique_ptr<SqliteConnection>> connection =
        std::make_shared<std::unique_ptr<SqliteConnection>>();
    // The opening task: a second open of the same path while it runs awaits this same future
    // instead of queuing another opening.
    QFuture<Outcome<SqlResult>> opening;
};

SqliteDatabasePlugin::SqliteDatabasePlugin(QString databasesFolder, QObject* parent)
    : platform::SqlDatabasePlugin(parent), databasesFolder_(std::move(databasesFolder)) {}

SqliteDatabasePlugin::~SqliteDatabasePlugin() = default;

QCoro::Task<QString> SqliteDatabasePlugin::databasesPath() {
    QDir().mkpath(databasesFolder_);
    co_return QString(databasesFolder_); // a copy: QCoro 0.8 moves from a returned lvalue
}

QCoro::Task<int> SqliteDatabasePlugin::open(QString path, OpenMode mode) {
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    // value gives 0 for an unknown path and ids start at 1, so 0 means the file has no entry yet.
    int id = idsByPath_.value(absolutePath);
    if (id == 0) {
        id = nextId_++;
        auto database = std::make_unique<OpenDatabase>();
        database->path = absolutePath;
        database->worker = std::make_unique<QThreadPool>();
        // One thread runs the tasks in queue order, and a negative expiry keeps that thread alive,
        // so the connection is only ever used from it.
        database->worker->setMaxThreadCount(1);
        database->worker->setExpiryTimeout(-1);
        // The task holds the shared holder, not the entry, so it keeps working if the entry is
        // erased while it runs.
        auto connection = database->connection;
        database->opening =
            QtConcurrent::run(database->worker.get(), [connection, absolutePath, mode] {
                Outcome<SqlResult> outcome;
                try {
                    if (mode == OpenMode::CreateIfMissing)
                        QDir().mkpath(QFileInfo(absolutePath).absolutePath());
                    *connection = std::make_unique<SqliteConnection>(absolutePath, mode);
                } catch (const SqlError& error) {
                    outcome.error = error.message();
                    outcome.cause = error.cause();
                }
                return outcome;
            });
        idsByPath_.insert(absolutePath, id);
        databases_.emplace(id, std::move(database));
    }

    // The plug-in may be destroyed while this coroutine waits; the guard detects that before any
    // member is touched again.
    QPointer<SqliteDatabasePlugin> self(this);
    const auto outcome = co_await databases_.at(id)->opening;
    if (!self)
        throw SqlError(QStringLiteral("The SQL service closed during the opening"));
    if (!outcome.error.isEmpty()) {
        // Forget the failed opening so that a later call tries again.
        if (idsByPath_.value(absolutePath) == id) {
            idsByPath_.remove(absolutePath);
            databases_.erase(id);
        }
        throw SqlError(outcome.error, outcome.cause);
    }
    co_return id;
}

QFuture<SqliteDatabasePlugin::Outcome<SqlResult>> SqliteDatabasePlugin::submit(int database,
                                                                               Work work) {
    const auto found = databases_.find(database);
    if (found == databases_.end()) {
        Outcome<SqlResult> closed;
        closed.error = QStringLiteral("Database %1 is not open").arg(database);
        return QtFuture::makeReadyFuture(closed);
    }
    auto connection = found->second->connection;
    return QtConcurrent::run(found->second->worker.get(), [connection, work = std::move(work)] {
        Outcome<SqlResult> outcome;
        // Empty when the opening threw: tasks queued behind a failed opening fail here too.
        if (!*connection) {
            outcome.error = QStringLiteral("Database is not open");
            return outcome;
        }
        try {
            outcome.value = work(**connection);
        } catch (const SqlError& error) {
            outcome.error = error.message();
            outcome.cause = error.cause();
        }
        return outcome;
    });
}

SqlResult SqliteDatabasePlugin::takeOrThrow(Outcome<SqlResult> outcome) {
    if (!outcome.error.isEmpty())
        throw SqlError(outcome.error, outcome.cause);
    return std::move(outcome.value);
}

QCoro::Task<SqlResult> SqliteDatabasePlugin::execute(int database, QString sql,
                                                     QVariantList arguments,
                                                     QStringList unreadColumns) {
    auto future = submit(database, [sql, arguments, unreadColumns](SqliteConnection& connection) {
        return connection.execute(sql, arguments, unreadColumns);
    });
    co_return takeOrThrow(co_await future);
}

QCoro::Task<SqlResult> SqliteDatabasePlugin::batch(int database,
                                                   QList<platform::SqlStatement> statements) {
    // The statements are freed on the database thread once run: a large batch would otherwise
    // be freed on the calling thread.
    auto future = submit(
        database, [statements = std::move(statements)](SqliteConnection& connection) mutable {
            SqlResult result = connection.batch(statements);
            statements = QList<platform::SqlStatement>();
            return result;
        });
    co_return takeOrThrow(co_await future);
}

QCoro::Task<> SqliteDatabasePlugin::close(int database) {
    // Queued before the entry is removed, this no-op task runs after every task already on the
    // worker, so awaiting it waits for them all; for an unknown id the ready error future is
    // simply dropped.
    auto future = submit(database, [](SqliteConnection&) { return SqlResult{}; });
    const auto found = databases_.find(database);
    if (found == databases_.end())
        co_return;
    // Detach the entry now so nothing new is queued; the worker finishes what it holds.
    std::unique_ptr<OpenDatabase> closing = std::move(found->second);
    databases_.erase(found);
    idsByPath_.remove(closing->path);
    co_await future;
    // Destroys the connection once the worker is idle; the pool itself goes with closing when the
    // coroutine ends.
    closing->connection->reset();
}

} // namespace zelvo::host
