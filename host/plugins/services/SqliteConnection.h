#pragma once

#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlResult.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace zelvo::sqlite {

// One SQLite file opened through the C library. Not thread-safe: use it from one thread at a
// time. Failures throw platform::SqlError carrying SQLite's message.
class SqliteConnection {
public:
    using OpenMode = platform::SqlDatabasePlugin::OpenMode;

    explicit SqliteConnection(const QString& path, OpenMode mode = OpenMode::CreateIfMissing);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs one statement; text holding a further statement fails. `unreadColumns`: as the
    // SQL service's `execute` describes. The results of both name the rows a write changed.
    platform::SqlResult execute(const QString& sql, const QVariantList& arguments = {},
                                const QStringList& unreadColumns = {});
    // Runs every statement inside one transaction and rolls all of them back on a failure. The
    // result holds what the statements wrote and the rows they changed.
    platform::SqlResult batch(const QList<platform::SqlStatement>& statements);
    const QString& path() const { return path_; }
    // The bytes the connection's page cache holds.
    qint64 cachedBytes() const;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    // A compiled statement with the tables it may write and read.
    struct Prepared {
        std::unique_ptr<sqlite3_stmt, StatementDeleter> statement;
        QString sql;
        QSet<QString> writtenTables;
        QSet<QString> readTables;
    };

    // What the pre-update hook saw of one row during an operation.
    struct RowChange {
        // The values of a row removed and not (yet) written again under its rowid.
        std::vector<sqlite3_value*> removedValues;
        QSet<int> changedColumns;
        bool everyColumn = false;
    };

    platform::SqlResult executeOne(const QString& sql, const QVariantList& arguments,
                                   const QStringList& unreadColumns = {});
    // Following the rows an operation changes, from its start to its result.
    void startFollowingRows();
    platform::ChangedRows takeChangedRows();
    void forgetRowChanges();
    static void preUpdateHook(void* connection, sqlite3* db, int operation, const char* database,
                              const char* table, qint64 oldKey, qint64 newKey);
    void noteChange(int operation, const QString& table, qint64 oldKey, qint64 newKey);
    void startCountingChanges();
    // After a statement's steps: SQLite changed rows the hook did not see.
    void checkEveryChangeSeen();
    const QStringList& columnNames(const QString& table);
    // Null `statement` when the text holds only whitespace or comments.
    Prepared prepare(const QString& sql);
    void bind(const Prepared& prepared, const QVariantList& arguments);
    void bindRow(const Prepared& prepared, const platform::SqlResult& rows, qsizetype row);
    void runRows(const Prepared& prepared, const platform::SqlResult& rows,
                 platform::SqlResult& total);
    platform::SqlResult run(const Prepared& prepared, const QStringList& unreadColumns = {});
    [[noreturn]] void fail(const QString& what) const;
    void configure(OpenMode mode);
    static int collectTables(void* connection, int action, const char* table, const char*,
                             const char*, const char*);
    static int countSteps(void* connection);
    void checkOutsideBounds(const platform::SqlResult& result) const;

    QString path_;
    sqlite3* db_ = nullptr;
    // A file from outside: its statements are bounded (see OpenMode::MustExist).
    bool outside_ = false;
    // Progress calls of the running statement, each one `stepsPerProgressCall` SQLite steps.
    qint64 progressCalls_ = 0;
    // The tables the statements prepared since the last take could write (by their names in the
    // schema); the authorizer fills it while SQLite compiles a statement.
    QSet<QString> writtenTables_;
    // The tables they read, for callers that keep answers until those tables change.
    QSet<QString> readTables_;
    // The rows the operation under way changed, by table and rowid, while they are few enough
    // to follow; the hook's calls during the statement's current step.
    bool followingRows_ = false;
    std::map<std::pair<QString, qint64>, RowChange> rowChanges_;
    qint64 changesSeen_ = 0;
    qint64 changesBefore_ = 0;
    QHash<QString, QStringList> columnNames_;
};

} // namespace zelvo::sqlite
