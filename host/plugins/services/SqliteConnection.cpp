#include "SqliteConnection.h"

#include "platform/SqlError.h"

#include <sqlite3.h>

namespace zelvo::sqlite {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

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

} // namespace

SqliteConnection::SqliteConnection(const QString& path) : path_(path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        sqlite3_close(db_);
        db_ = nullptr;
        throw platform::SqlError(QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
    sqlite3_busy_timeout(db_, 5000);
    // Sorts of wide joined rows (the catalogue lists) stay in memory instead of spilling to
    // temporary files, and reads come from a mapping of the file instead of a read call per page.
    sqlite3_exec(db_,
                 "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -32768; "
                 "PRAGMA mmap_size = 268435456",
                 nullptr, nullptr, nullptr);
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

void SqliteConnection::fail(const QString& what) const {
    throw platform::SqlError(
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_))));
}

platform::SqlResult SqliteConnection::execute(const QString& sql, const QVariantList& arguments) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &raw, nullptr) != SQLITE_OK)
        fail(QStringLiteral("Cannot prepare \"%1\"").arg(sql));
    Statement statement(raw);
    if (!statement) // only whitespace or a comment
        return {};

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
            fail(QStringLiteral("Cannot bind argument %1 of \"%2\"").arg(position).arg(sql));
    }

    platform::SqlResult result;
    const int columnCount = sqlite3_column_count(raw);
    result.columns.reserve(columnCount);
    for (int column = 0; column < columnCount; ++column)
        result.columns << QString::fromUtf8(sqlite3_column_name(raw, column));

    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW)
            fail(QStringLiteral("Cannot run \"%1\"").arg(sql));
        for (int column = 0; column < columnCount; ++column)
            appendColumn(result, raw, column);
        ++result.rowCount;
    }
    result.lastInsertId = sqlite3_last_insert_rowid(db_);
    result.rowsAffected = sqlite3_changes64(db_);
    return result;
}

void SqliteConnection::batch(const QList<platform::SqlStatement>& statements) {
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (const auto& statement : statements)
            execute(statement.sql, statement.arguments);
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace zelvo::sqlite
