#pragma once

#include "platform/SqlDatabasePlugin.h"
#include "platform/SqlError.h"

#include <QFuture>
#include <QHash>
#include <functional>
#include <map>
#include <memory>

class QThreadPool;

namespace zelvo::sqlite {
class SqliteConnection;
}

namespace zelvo::host {

// SQLite files, each served by its own single worker thread so that the operations issued on
// one file run one after another in issue order, off the user-interface thread.
class SqliteDatabasePlugin : public platform::SqlDatabasePlugin {
    Q_OBJECT
public:
    explicit SqliteDatabasePlugin(QString databasesFolder, QObject* parent = nullptr);
    ~SqliteDatabasePlugin() override;

    QCoro::Task<QString> databasesPath() override;
    QCoro::Task<int> open(QString path, OpenMode mode = OpenMode::CreateIfMissing) override;
    QCoro::Task<platform::SqlResult> execute(int database, QString sql, QVariantList arguments = {},
                                             QStringList unreadColumns = {}) override;
    QCoro::Task<platform::SqlResult> batch(int database,
                                           QList<platform::SqlStatement> statements) override;
    QCoro::Task<> close(int database) override;

private:
    // What a worker hands back: a value, or the text of the error it met.
    template <class Value> struct Outcome {
        Value value{};
        QString error;
        platform::SqlError::Cause cause = platform::SqlError::Cause::Failed;
    };
    struct OpenDatabase;
    using Work = std::function<platform::SqlResult(sqlite::SqliteConnection&)>;

    QFuture<Outcome<platform::SqlResult>> submit(int database, Work work);
    static platform::SqlResult takeOrThrow(Outcome<platform::SqlResult> outcome);

    QString databasesFolder_;
    std::map<int, std::unique_ptr<OpenDatabase>> databases_;
    QHash<QString, int> idsByPath_;
    int nextId_ = 1;
};

} // namespace zelvo::host
