/*
 * Gives the section's texts from a database copied out of the application's resources. init
 * prepares the database once and caches the connection handle. Callers that come while preparation
 * is under way wait on a shared Completion and then reuse its result or its failure. prepare
 * copies the shipped file if it is missing and opens it with a check for the table. A damaged copy
 * is renamed to ".corrupt", copied afresh and opened again. getList reads every row, turns each
 * into a JSON map and parses that map strictly into a QavmirimModel.
 */
#include "QavmirimHelper.h"

#include "SectionLogging.h"
#include "base/AppContext.h"
#include "downloads/BookDatabaseFiles.h"
#include "platform/ApplicationFoldersPlugin.h"
#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"
#include "records/ParseError.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

namespace zelvo {

namespace {

using platform::SqlDatabasePlugin;
using platform::SqlError;
using platform::SqlResult;

// Writes the shipped file to the path through a temporary file, flushed before it is renamed
// into place. With `onlyIfMissing`, an existing file is left alone. Gives what went wrong, or
// nothing.
QFuture<QString> copyAsset(QString path, bool onlyIfMissing) {
    // The file work runs on the application's worker pool, so the caller's thread is not blocked.
    // An empty string means success.
    return QtConcurrent::run(
        &AppContext::current().workerPool(), [path, onlyIfMissing]() -> QString {
            if (onlyIfMissing && QFile::exists(path))
                return {};
            QFile asset(QString::fromLatin1(QavmirimHelper::assetPath));
            if (!asset.open(QIODevice::ReadOnly))
                return QStringLiteral("the section database is missing from the application");
            QSaveFile copy(path);
            // QSaveFile writes to a temporary file and only replaces the path on commit. A short
            // write or a failed commit leaves any earlier file at the path in place.
            if (!copy.open(QIODevice::WriteOnly) || copy.write(asset.readAll()) != asset.size() ||
                !copy.commit())
                return QStringLiteral("cannot write %1: %2").arg(path, copy.errorString());
            return {};
        });
}

// Turns the text of a failed copy into an exception, so callers can use a plain co_await.
QCoro::Task<> copyOrThrow(QString path, bool onlyIfMissing) {
    QFuture<QString> copying = copyAsset(path, onlyIfMissing);
    const QString problem = co_await copying;
    if (!problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
}

// Moves a damaged copy to "<path>.corrupt", replacing what an earlier one left there.
QFuture<bool> moveAside(QString path) {
    return QtConcurrent::run(&AppContext::current().workerPool(), [path] {
        const QString aside = path + QStringLiteral(".corrupt");
        // The old aside copy is removed first, so the rename does not fail because the target
        // already exists. The result is whether the rename itself succeeded.
        QFile::remove(aside);
        return QFile::rename(path, aside);
    });
}

// Opens the copy and checks that it holds the table; a file that is not a database, or lacks
// the table, fails with a damaged SqlError and is left closed.
QCoro::Task<int> openChecked(QString path) {
    const int handle =
        co_await BookDatabaseFiles::sqlService().open(path, SqlDatabasePlugin::OpenMode::MustExist);
    bool hasTable = false;
    try {
        const SqlResult tables = co_await BookDatabaseFiles::sqlService().execute(
            handle, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                   "name = 'qavmirim'"));
        // The count must come back as exactly one row holding 1, so a file without the table gives
        // false.
        hasTable = tables.rowCount == 1 && tables.integer(0, 0) == 1;
    } catch (const SqlError& error) {
        // Only a damaged-database error is turned into a check failure. Any other SQL error goes
        // up unchanged.
        if (!error.isDamaged())
            throw;
    }
    if (hasTable)
        co_return handle;
    // A handle that fails the check is closed before the damaged error is thrown, so a retry can
    // replace the file.
    co_await BookDatabaseFiles::sqlService().close(handle);
    throw SqlError(QStringLiteral("%1 holds no texts").arg(path), SqlError::Cause::Damaged);
}

// One row as the map the record reads: names to values of their own kind.
QJsonObject rowMap(const SqlResult& rows, qsizetype row) {
    QJsonObject map;
    for (qsizetype column = 0; column < rows.columns.size(); ++column) {
        const QString& name = rows.columns.at(column);
        // Each SQL value keeps its own kind in the map, so the strict record reader rejects, for
        // example, a number stored where a text is expected.
        switch (rows.type(row, column)) {
        case SqlResult::Type::Null:
            map.insert(name, QJsonValue::Null);
            break;
        case SqlResult::Type::Integer:
            map.insert(name, rows.integer(row, column));
            break;
        case SqlResult::Type::Real:
            map.insert(name, rows.real(row, column));
            break;
        case SqlResult::Type::Text:
            map.insert(name, rows.text(row, column));
            break;
        case SqlResult::Type::Blob:
            // No record field can hold a blob, so the blob fails at once with the column's name in
            // the message.
            throw ParseError(
                QStringLiteral("qavmirim.%1: expected a text or number, got a blob").arg(name));
        }
    }
    return map;
}

} // namespace

QavmirimHelper& QavmirimHelper::instance() {
    return AppContext::current().service<QavmirimHelper>();
}

QavmirimHelper::~QavmirimHelper() = default;

QCoro::Task<QList<QavmirimModel>> QavmirimHelper::getList() {
    // The first call also does the copy and open. Later calls reuse the cached handle.
    const int handle = co_await init();
    const SqlResult rows = co_await BookDatabaseFiles::sqlService().execute(
        handle, QStringLiteral("SELECT id, title, text FROM qavmirim"));
    QList<QavmirimModel> texts;
    // Reserving the row count once avoids growing the list row by row.
    texts.reserve(rows.rowCount);
    for (qsizetype row = 0; row < rows.rowCount; ++row)
        texts.append(QavmirimModel::fromJson(rowMap(rows, row)));
    co_return texts;
}

QCoro::Task<int> QavmirimHelper::init() {
    // Once a preparation has succeeded, its handle is reused with no further work.
    if (database_)
        co_return *database_;
    QPointer<QavmirimHelper> self(this);
    // Another caller's preparation is under way, so this call waits for it instead of copying the
    // file a second time.
    if (opening_) {
        QFuture<void> ended = opening_->waitable();
        co_await ended;
        if (!self)
            throw std::runtime_error("the application closed while the texts were being opened");
        if (database_)
            co_return *database_;
        if (openingFailure_)
            std::rethrow_exception(openingFailure_);
        // The preparation ended with neither a handle nor a failure, so the call starts over, and
        // this time it may run the preparation itself.
        const int shared = co_await init();
        co_return shared;
    }
    opening_ = std::make_unique<Completion>();
    // The failure of an earlier attempt is cleared, so this attempt can start fresh.
    openingFailure_ = nullptr;
    std::optional<int> opened;
    try {
        opened = co_await prepare();
    } catch (...) {
        // If this object was destroyed during preparation, its members must not be touched, so the
        // exception goes up as it is.
        if (!self)
            throw;
        openingFailure_ = std::current_exception();
    }
    if (!self)
        throw std::runtime_error("the application closed while the texts were being opened");
    database_ = opened;
    // opening_ is emptied before the waiters are woken, so a waiter that retries sees no
    // preparation under way. The Completion is kept alive until complete() returns.
    std::unique_ptr<Completion> ended = std::move(opening_);
    ended->complete();
    // The caller that ran the preparation gets the same failure that the waiters rethrow.
    if (openingFailure_)
        std::rethrow_exception(openingFailure_);
    co_return *opened;
}

QCoro::Task<int> QavmirimHelper::prepare() {
    const QString folder =
        co_await requirePlugin<platform::ApplicationFoldersPlugin>().documentsPath();
    const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
    // The copy is made only if the file is missing, so a copy from an earlier run is kept.
    co_await copyOrThrow(path, true);
    try {
        const int handle = co_await openChecked(path);
        co_return handle;
    } catch (const SqlError& error) {
        // Only damage leads to a fresh copy. Errors such as a failed open propagate, so a sound
        // copy is not replaced.
        if (!error.isDamaged())
            throw;
        qCWarning(logSection).noquote()
            << "The section database" << path << "is damaged (" << error.message()
            << "); it is kept aside as .corrupt and copied afresh";
    }
    QFuture<bool> moving = moveAside(path);
    const bool moved = co_await moving;
    if (!moved)
        throw SqlError(
            QStringLiteral("Cannot move the damaged section database %1 aside").arg(path));
    // The fresh copy overwrites the path. If it is damaged too, the error of this second open
    // reaches the caller.
    co_await copyOrThrow(path, false);
    const int handle = co_await openChecked(path);
    co_return handle;
}

} // namespace zelvo
