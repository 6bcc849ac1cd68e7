#include "SqliteConnection.h"

#include "platform/SqlError.h"

#include <QScopeGuard>
#include <cctype>
#include <cstring>
// Declares the pre-update hook, which the system's library is built with.
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvo::sqlite {
namespace {

void appendColumn(platform::SqlResult& result, sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        result.appendInteger(sqlite3_column_int64(statement, column));
        break;
    case SQLITE_FLOAT:
        result.appendReal(sqlite3_column_double(statement, column));
        break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        result.appendText(text, sqlite3_column_bytes(statement, column));
        break;
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        result.appendBlob(data, sqlite3_column_bytes(statement, column));
        break;
    }
    default:
        result.appendNull();
    }
}

// Page caches in KiB: reads stream through a small one, writes of many rows get a larger one.
constexpr const char* readingCacheSize = "PRAGMA cache_size = -8192";
constexpr const char* writingCacheSize = "PRAGMA cache_size = -32768";
// Results at least this long leave their pages to the system's file cache.
constexpr qsizetype largeReadRows = 4000;
// How often SQLite reports the progress of a statement on a file from outside.
constexpr int stepsPerProgressCall = 10'000;

// The columns of the statement's rows that its result holds: all of them, or, with columns
// named unread, those not named and not shadowed by a later column of the same name.
std::vector<int> columnsRead(sqlite3_stmt* statement, const QStringList& unreadColumns) {
    const int count = sqlite3_column_count(statement);
    QStringList names;
    for (int column = 0; column < count; ++column)
        names << QString::fromUtf8(sqlite3_column_name(statement, column));
    std::vector<int> read;
    for (int column = 0; column < count; ++column) {
        const bool skipped = !unreadColumns.isEmpty() &&
                             (unreadColumns.contains(names[column], Qt::CaseInsensitive) ||
                              names.lastIndexOf(names[column]) != column);
        if (!skipped)
            read.push_back(column);
    }
    return read;
}

// Whether the text after the first statement holds nothing but whitespace, empty statements
// and comments.
bool onlyCommentsIn(const char* text, const char* end) {
    const std::string_view rest(text, size_t(end - text));
    size_t at = 0;
    while (at < rest.size()) {
        const char c = rest[at];
        if (c == ';' || std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (rest.substr(at, 2) == "--") {
            at = rest.find('\n', at);
        } else if (rest.substr(at, 2) == "/*") {
            const size_t close = rest.find("*/", at + 2);
            at = close == std::string_view::npos ? close : close + 2;
        } else {
            return false;
        }
    }
    return true;
}

bool sameValue(sqlite3_value* first, sqlite3_value* second) {
    const int type = sqlite3_value_type(first);
    if (type != sqlite3_value_type(second))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(first) == sqlite3_value_int64(second);
    case SQLITE_FLOAT:
        return sqlite3_value_double(first) == sqlite3_value_double(second);
    default:
        break;
    }
    const void* firstBytes = sqlite3_value_blob(first);
    const int size = sqlite3_value_bytes(first);
    const void* secondBytes = sqlite3_value_blob(second);
    if (size != sqlite3_value_bytes(second))
        return false;
    return size == 0 || std::memcmp(firstBytes, secondBytes, size_t(size)) == 0;
}

} // namespace

void SqliteConnection::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteConnection::SqliteConnection(const QString& path, OpenMode mode) : path_(path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        sqlite3_close(db_);
        db_ = nullptr;
        throw platform::SqlError(QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
    try {
        configure(mode);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    forgetRowChanges();
    sqlite3_close(db_);
}

qint64 SqliteConnection::cachedBytes() const {
    int current = 0;
    int highest = 0;
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0);
    return current;
}

void SqliteConnection::configure(OpenMode mode) {
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_set_authorizer(db_, &SqliteConnection::collectTables, this);
    sqlite3_preupdate_hook(db_, &SqliteConnection::preUpdateHook, this);
    if (mode == OpenMode::MustExist) {
        // Files from outside: a truncated file must give an error, never a fault in a mapping,
        // and the schema must not be able to run functions or reach the file system.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        // No single value larger than a whole answer may be, and no statement runs for ever.
        outside_ = true;
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, int(platform::SqlDatabasePlugin::outsideByteLimit));
        sqlite3_progress_handler(db_, stepsPerProgressCall, &SqliteConnection::countSteps, this);
    }
    // No mapping of the file: a list of every title touches every page of the file, and mapped
    // pages stay in the process's resident memory (tens of MiB for a large catalogue), while
    // pages read into the page cache below stay within its bound.
    sqlite3_exec(db_, "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
    // Sorts of wide joined rows (the catalogue lists) stay in memory instead of spilling to
    // temporary files.
    sqlite3_exec(db_, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, readingCacheSize, nullptr, nullptr, nullptr);
    // SQLite reads the file lazily: reading the schema now makes a file that is no database
    // fail at opening rather than at its first query.
    execute(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
}

// Interrupts a statement on a file from outside that has taken too many steps.
int SqliteConnection::countSteps(void* connection) {
    auto* self = static_cast<SqliteConnection*>(connection);
    ++self->progressCalls_;
    return self->progressCalls_ * stepsPerProgressCall >
                   platform::SqlDatabasePlugin::outsideStepLimit
               ? 1
               : 0;
}

void SqliteConnection::checkOutsideBounds(const platform::SqlResult& result) const {
    using platform::SqlDatabasePlugin;
    if (result.rowCount > SqlDatabasePlugin::outsideRowLimit)
        throw platform::SqlError(QStringLiteral("More than %1 rows from %2")
                                     .arg(SqlDatabasePlugin::outsideRowLimit)
                                     .arg(path_));
    if (result.textBytes() > SqlDatabasePlugin::outsideByteLimit)
        throw platform::SqlError(QStringLiteral("More than %1 bytes from %2")
                                     .arg(SqlDatabasePlugin::outsideByteLimit)
                                     .arg(path_));
}

int SqliteConnection::collectTables(void* connection, int action, const char* first,
                                    const char* second, const char*, const char*) {
    auto* self = static_cast<SqliteConnection*>(connection);
    if (action == SQLITE_READ && first) {
        self->readTables_.insert(QString::fromUtf8(first));
        return SQLITE_OK;
    }
    const char* table = nullptr;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
        table = first;
        break;
    case SQLITE_ALTER_TABLE:
        table = second;
        break;
    default:
        break;
    }
    if (action == SQLITE_CREATE_TABLE || action == SQLITE_ALTER_TABLE ||
        action == SQLITE_DROP_TABLE)
        self->columnNames_.clear();
    if (table)
        self->writtenTables_.insert(QString::fromUtf8(table));
    return SQLITE_OK;
}

void SqliteConnection::fail(const QString& what) const {
    const int code = sqlite3_errcode(db_) & 0xff;
    const bool damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    throw platform::SqlError(
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_))),
        damaged ? platform::SqlError::Cause::Damaged : platform::SqlError::Cause::Failed);
}

SqliteConnection::Prepared SqliteConnection::prepare(const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    writtenTables_.clear();
    readTables_.clear();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &raw, &tail) != SQLITE_OK)
        fail(QStringLiteral("Cannot prepare \"%1\"").arg(sql));
    Prepared prepared;
    prepared.statement.reset(raw);
    if (!onlyCommentsIn(tail, utf8.constData() + utf8.size()))
        throw platform::SqlError(QStringLiteral("More than one statement in \"%1\"").arg(sql));
    prepared.sql = sql;
    // The authorizer saw the tables while SQLite compiled the statement.
    prepared.writtenTables = std::exchange(writtenTables_, {});
    prepared.readTables = std::exchange(readTables_, {});
    return prepared;
}

void SqliteConnection::bind(const Prepared& prepared, const QVariantList& arguments) {
    sqlite3_stmt* raw = prepared.statement.get();
    for (int index = 0; index < arguments.size(); ++index) {
        const QVariant& argument = arguments[index];
        const int position = index + 1;
        int code = SQLITE_OK;
        if (argument.isNull()) {
            code = sqlite3_bind_null(raw, position);
        } else {
            switch (argument.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
                code = sqlite3_bind_int64(raw, position, argument.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                code = sqlite3_bind_double(raw, position, argument.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = argument.toByteArray();
                code = sqlite3_bind_blob64(raw, position, bytes.constData(), bytes.size(),
                                           SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = argument.toString().toUtf8();
                code = sqlite3_bind_text64(raw, position, text.constData(), text.size(),
                                           SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            }
        }
        if (code != SQLITE_OK)
            fail(QStringLiteral("Cannot bind argument %1 of \"%2\"")
                     .arg(position)
                     .arg(prepared.sql));
    }
}

// The text and blob cells stay in `rows` while the statement runs, so they are bound in place.
void SqliteConnection::bindRow(const Prepared& prepared, const platform::SqlResult& rows,
                               qsizetype row) {
    using Type = platform::SqlResult::Type;
    sqlite3_stmt* raw = prepared.statement.get();
    for (qsizetype column = 0; column < rows.columns.size(); ++column) {
        const int position = int(column) + 1;
        int code = SQLITE_OK;
        switch (rows.type(row, column)) {
        case Type::Null:
            code = sqlite3_bind_null(raw, position);
            break;
        case Type::Integer:
            code = sqlite3_bind_int64(raw, position, rows.integer(row, column));
            break;
        case Type::Real:
            code = sqlite3_bind_double(raw, position, rows.real(row, column));
            break;
        case Type::Text: {
            // A null pointer would bind NULL instead of empty text.
            const QByteArrayView text = rows.bytesAt(row, column);
            code = sqlite3_bind_text64(raw, position, text.isNull() ? "" : text.data(),
                                       sqlite3_uint64(text.size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        case Type::Blob: {
            const QByteArrayView bytes = rows.bytesAt(row, column);
            code = sqlite3_bind_blob64(raw, position, bytes.isNull() ? "" : bytes.data(),
                                       sqlite3_uint64(bytes.size()), SQLITE_STATIC);
            break;
        }
        }
        if (code != SQLITE_OK)
            fail(QStringLiteral("Cannot bind argument %1 of \"%2\"")
                     .arg(position)
                     .arg(prepared.sql));
    }
}

// Runs the prepared statement once for each row, counting what it changed into `total`.
void SqliteConnection::runRows(const Prepared& prepared, const platform::SqlResult& rows,
                               platform::SqlResult& total) {
    sqlite3_stmt* raw = prepared.statement.get();
    for (qsizetype row = 0; row < rows.rowCount; ++row) {
        sqlite3_reset(raw);
        bindRow(prepared, rows, row);
        startCountingChanges();
        if (sqlite3_step(raw) != SQLITE_DONE)
            fail(QStringLiteral("Cannot run \"%1\"").arg(prepared.sql));
        checkEveryChangeSeen();
        total.rowsAffected += sqlite3_changes64(db_);
    }
    sqlite3_reset(raw);
    sqlite3_clear_bindings(raw);
    total.wrote = total.wrote || !sqlite3_stmt_readonly(raw);
    total.writtenTables.unite(prepared.writtenTables);
    total.readTables.unite(prepared.readTables);
}

platform::SqlResult SqliteConnection::run(const Prepared& prepared,
                                          const QStringList& unreadColumns) {
    sqlite3_stmt* raw = prepared.statement.get();
    platform::SqlResult result;
    const std::vector<int> read = columnsRead(raw, unreadColumns);
    result.columns.reserve(qsizetype(read.size()));
    for (int column : read)
        result.columns << QString::fromUtf8(sqlite3_column_name(raw, column));

    progressCalls_ = 0;
    startCountingChanges();
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) {
            checkEveryChangeSeen();
            break;
        }
        if (step != SQLITE_ROW)
            fail(QStringLiteral("Cannot run \"%1\"").arg(prepared.sql));
        for (int column : read)
            appendColumn(result, raw, column);
        ++result.rowCount;
        if (outside_)
            checkOutsideBounds(result);
    }
    // A long read (a catalogue list) has filled the page cache with pages that the next query
    // rarely needs again and that the system's file cache keeps anyway: they go back now, so the
    // process does not hold them while the list is shown.
    if (result.rowCount >= largeReadRows)
        sqlite3_db_release_memory(db_);
    result.lastInsertId = sqlite3_last_insert_rowid(db_);
    result.rowsAffected = sqlite3_changes64(db_);
    result.wrote = !sqlite3_stmt_readonly(raw);
    result.writtenTables = prepared.writtenTables;
    result.readTables = prepared.readTables;
    return result;
}

platform::SqlResult SqliteConnection::execute(const QString& sql, const QVariantList& arguments,
                                              const QStringList& unreadColumns) {
    startFollowingRows();
    platform::SqlResult result = executeOne(sql, arguments, unreadColumns);
    result.changedRows = takeChangedRows();
    return result;
}

platform::SqlResult SqliteConnection::executeOne(const QString& sql, const QVariantList& arguments,
                                                 const QStringList& unreadColumns) {
    const Prepared prepared = prepare(sql);
    if (!prepared.statement) // only whitespace or a comment
        return {};
    bind(prepared, arguments);
    return run(prepared, unreadColumns);
}

platform::SqlResult SqliteConnection::batch(const QList<platform::SqlStatement>& statements) {
    // A large write (a catalogue refill) keeps more pages at hand; afterwards the cache shrinks
    // back and frees them.
    sqlite3_exec(db_, writingCacheSize, nullptr, nullptr, nullptr);
    const auto shrinkCache =
        qScopeGuard([this] { sqlite3_exec(db_, readingCacheSize, nullptr, nullptr, nullptr); });
    startFollowingRows();
    executeOne(QStringLiteral("BEGIN IMMEDIATE"), {});
    platform::SqlResult total;
    try {
        // A run of statements with the same text (the rows of a refill) is compiled once and
        // run again with each row's values.
        Prepared prepared;
        for (const auto& statement : statements) {
            if (!prepared.statement || statement.sql != prepared.sql) {
                prepared = prepare(statement.sql);
                if (!prepared.statement)
                    continue;
            } else {
                sqlite3_reset(prepared.statement.get());
                sqlite3_clear_bindings(prepared.statement.get());
            }
            if (statement.rows) {
                runRows(prepared, *statement.rows, total);
                continue;
            }
            bind(prepared, statement.arguments);
            const platform::SqlResult one = run(prepared);
            total.wrote = total.wrote || one.wrote;
            total.writtenTables.unite(one.writtenTables);
            total.readTables.unite(one.readTables);
            total.rowsAffected += one.rowsAffected;
        }
        prepared = Prepared();
        executeOne(QStringLiteral("COMMIT"), {});
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    total.changedRows = takeChangedRows();
    return total;
}

void SqliteConnection::startFollowingRows() {
    forgetRowChanges();
    followingRows_ = true;
}

void SqliteConnection::forgetRowChanges() {
    for (auto& [row, change] : rowChanges_) {
        for (sqlite3_value* value : change.removedValues)
            sqlite3_value_free(value);
    }
    rowChanges_.clear();
}

platform::ChangedRows SqliteConnection::takeChangedRows() {
    const auto forget = qScopeGuard([this] {
        forgetRowChanges();
        followingRows_ = false;
    });
    if (!followingRows_)
        return platform::ChangedRows::unknown();
    platform::ChangedRows changed;
    changed.known = true;
    for (const auto& [row, change] : rowChanges_) {
        const QStringList& names = columnNames(row.first);
        if (names.isEmpty())
            return platform::ChangedRows::unknown();
        QSet<QString> columns;
        // A row removed and not written again changed every column, as one added did.
        if (change.everyColumn || !change.removedValues.empty()) {
            columns = QSet<QString>(names.begin(), names.end());
        } else {
            for (const int column : change.changedColumns)
                columns.insert(names.value(column));
        }
        changed.columns[row.first].insert(row.second, columns);
    }
    return changed;
}

void SqliteConnection::preUpdateHook(void* connection, sqlite3*, int operation, const char*,
                                     const char* table, qint64 oldKey, qint64 newKey) {
    auto* self = static_cast<SqliteConnection*>(connection);
    // Past the rows followed (a synchronisation's refill), every further row costs nothing.
    if (self->followingRows_)
        self->noteChange(operation, QString::fromUtf8(table), oldKey, newKey);
}

// Called before SQLite changes a row. A row replaced under its own rowid (INSERT OR REPLACE) is
// first removed and then added again: the values of both are compared.
void SqliteConnection::noteChange(int operation, const QString& table, qint64 oldKey,
                                  qint64 newKey) {
    if (!followingRows_)
        return;
    ++changesSeen_;
    const int count = sqlite3_preupdate_count(db_);
    if (operation == SQLITE_UPDATE && oldKey == newKey) {
        RowChange& change = rowChanges_[{table, oldKey}];
        for (int column = 0; column < count; ++column) {
            sqlite3_value* before = nullptr;
            sqlite3_value* after = nullptr;
            if (sqlite3_preupdate_old(db_, column, &before) != SQLITE_OK ||
                sqlite3_preupdate_new(db_, column, &after) != SQLITE_OK) {
                change.everyColumn = true;
                break;
            }
            if (!sameValue(before, after))
                change.changedColumns.insert(column);
        }
    } else if (operation == SQLITE_UPDATE) {
        // The row moved to another rowid: one row went, another came.
        rowChanges_[{table, oldKey}].everyColumn = true;
        rowChanges_[{table, newKey}].everyColumn = true;
    } else if (operation == SQLITE_DELETE) {
        RowChange& change = rowChanges_[{table, oldKey}];
        if (change.everyColumn || !change.removedValues.empty()) {
            change.everyColumn = true;
        } else {
            for (int column = 0; column < count; ++column) {
                sqlite3_value* before = nullptr;
                if (sqlite3_preupdate_old(db_, column, &before) != SQLITE_OK) {
                    change.everyColumn = true;
                    break;
                }
                change.removedValues.push_back(sqlite3_value_dup(before));
                if (!change.removedValues.back()) {
                    change.everyColumn = true;
                    break;
                }
            }
        }
    } else if (operation == SQLITE_INSERT) {
        RowChange& change = rowChanges_[{table, newKey}];
        if (change.removedValues.empty() || qsizetype(change.removedValues.size()) != count) {
            change.everyColumn = true;
        } else {
            for (int column = 0; column < count; ++column) {
                sqlite3_value* after = nullptr;
                if (sqlite3_preupdate_new(db_, column, &after) != SQLITE_OK) {
                    change.everyColumn = true;
                    break;
                }
                if (!sameValue(change.removedValues[size_t(column)], after))
                    change.changedColumns.insert(column);
            }
        }
        for (sqlite3_value* value : change.removedValues)
            sqlite3_value_free(value);
        change.removedValues.clear();
    }
    if (qsizetype(rowChanges_.size()) > platform::ChangedRows::followedRows) {
        forgetRowChanges();
        followingRows_ = false;
    }
}

void SqliteConnection::startCountingChanges() {
    changesSeen_ = 0;
    changesBefore_ = sqlite3_total_changes64(db_);
}

// SQLite may leave out the hook for changes it makes wholesale: the rows are then unknown. (A
// row replaced is seen twice and counted once.)
void SqliteConnection::checkEveryChangeSeen() {
    if (followingRows_ && sqlite3_total_changes64(db_) - changesBefore_ > changesSeen_) {
        forgetRowChanges();
        followingRows_ = false;
    }
}

const QStringList& SqliteConnection::columnNames(const QString& table) {
    auto found = columnNames_.find(table);
    if (found != columnNames_.end())
        return *found;
    QStringList names;
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted).toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &raw, nullptr) == SQLITE_OK) {
        const std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
        // table_info: cid, name, type, notnull, dflt_value, pk
        while (sqlite3_step(raw) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1)));
    }
    return *columnNames_.insert(table, names);
}

} // namespace zelvo::sqlite
