#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>

namespace zelvo {

namespace platform {
class SqlDatabasePlugin;
}
class BooksDao;
class CatalogueListCache;
class ConfigDao;
class DatabaseChanges;

// The open library database "bookV7.db" (schema version 1) with its access objects and its
// change channel.
class AppDatabase : public QObject {
    Q_OBJECT
public:
    static constexpr int schemaVersion = 1;

    // Opens the file of that name in the SQL service's databases folder and creates the tables
    // when the file is new. Fails with the SQL layer's error.
    static QCoro::Task<std::unique_ptr<AppDatabase>>
    build(QString fileName = QStringLiteral("bookV7.db"));
    ~AppDatabase() override;

    BooksDao& booksDao();
    ConfigDao& configDao();
    DatabaseChanges& changeListener() { return *changes_; }
    int handle() const { return database_; }

private:
    AppDatabase(platform::SqlDatabasePlugin& sql, int database);
    static QCoro::Task<> prepare(QPointer<platform::SqlDatabasePlugin> sql, int database);

    platform::SqlDatabasePlugin& sql_;
    int database_;
    DatabaseChanges* changes_;
    std::unique_ptr<CatalogueListCache> listCache_;
    std::unique_ptr<BooksDao> booksDao_;
    std::unique_ptr<ConfigDao> configDao_;
};

} // namespace zelvo
