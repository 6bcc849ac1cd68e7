#pragma once

#include "platform/SqlResult.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace zelvo::sqlite {

// One SQLite file opened through the C library. Not thread-safe: use it from one thread at a
// time. Failures throw platform::SqlError carrying SQLite's message.
class SqliteConnection {
public:
    explicit SqliteConnection(const QString& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    platform::SqlResult execute(const QString& sql, const QVariantList& arguments = {});
    // Runs every statement inside one transaction and rolls all of them back on a failure.
    void batch(const QList<platform::SqlStatement>& statements);
    const QString& path() const { return path_; }

private:
    [[noreturn]] void fail(const QString& what) const;

    QString path_;
    sqlite3* db_ = nullptr;
};

} // namespace zelvo::sqlite
