#pragma once

#include "platform/SqlResult.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace zelvo {

namespace platform {
class SqlDatabasePlugin;
}
class BooksDao;
class CatalogueListCache;
class ConfigDao;
class DatabaseChanges;

// The open library database "bookV7.db" (schema version 1) with its access objects and its
// change channel. Every statement of the library runs through `execute` or `batch`, which
// publish the tables a completed write touched on the change channel; the list-answer cache
// and the observable queries follow that channel.
class AppDatabase : public QObject {
    Q_OBJECT
public:
    static constexpr int schemaVersion = 1;

    // Opens the file of that name in the SQL service's databases folder and creates the tables
    // when the file is new. A file that is no database, is damaged or carries a version this
    // build does not know is logged, moved aside as "<name>.corrupt" and created afresh, and
    // the user is told. Other failures throw the SQL layer's error.
    static QCoro::Task<std::unique_ptr<AppDatabase>>
    build(QString fileName = QStringLiteral("bookV7.db"));
    ~AppDatabase() override;

    // Fail with the SQL layer's error; nothing is published then. `unreadColumns`: as the SQL
    // service's `execute` describes.
    QCoro::Task<platform::SqlResult> execute(QString sql, QVariantList arguments = {},
                                             QStringList unreadColumns = {});
    QCoro::Task<> batch(QList<platform::SqlStatement> statements);
    // Whether an operation issued here has not ended: it may be a write whose tables are not
    // published yet.
    bool hasOperationsUnderWay() const { return operationsUnderWay_ > 0; }
    // Whether a statement that may write has not ended. Reads under way change nothing.
    bool hasWritesUnderWay() const { return writesUnderWay_ > 0; }

    BooksDao& booksDao();
    ConfigDao& configDao();
    DatabaseChanges& changeListener() { return *changes_; }
    int handle() const { return database_; }

private:
    AppDatabase(platform::SqlDatabasePlugin& sql, int database);
    static QCoro::Task<std::optional<int>>
    openKnownVersion(QPointer<platform::SqlDatabasePlugin> sql, QString path);
    static QCoro::Task<> createTables(QPointer<platform::SqlDatabasePlugin> sql, int database);
    static QCoro::Task<> moveAside(QString path);
    QCoro::Task<platform::SqlResult> tracked(QCoro::Task<platform::SqlResult> operation,
                                             bool mayWrite);

    platform::SqlDatabasePlugin& sql_;
    int database_;
    DatabaseChanges* changes_;
    int operationsUnderWay_ = 0;
    int writesUnderWay_ = 0;
    std::unique_ptr<CatalogueListCache> listCache_;
    std::unique_ptr<BooksDao> booksDao_;
    std::unique_ptr<ConfigDao> configDao_;
};

} // namespace zelvo
