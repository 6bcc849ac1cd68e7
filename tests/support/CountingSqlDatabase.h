#pragma once

#include "SqliteDatabasePlugin.h"
#include "platform/SqlDatabasePlugin.h"

#include <QStringList>
#include <functional>

namespace zelvo::testing {

// The library's SQL service, noting the text of every statement it is given.
class CountingSqlDatabase : public platform::SqlDatabasePlugin {
public:
    explicit CountingSqlDatabase(const QString& folder) : real_(folder) {}

    QStringList statements;
    // Statements holding this text fail as on a full disk.
    QString refused;
    // Called with each statement `execute` is given, before it runs.
    std::function<void(const QString&)> beforeStatement;

    // How many statements contained `text`.
    qsizetype countContaining(const QString& text) const {
        return std::count_if(statements.cbegin(), statements.cend(),
                             [&](const QString& sql) { return sql.contains(text); });
    }

    QCoro::Task<QString> databasesPath() override { return real_.databasesPath(); }
    QCoro::Task<int> open(QString path, OpenMode mode) override {
        return real_.open(std::move(path), mode);
    }
    QCoro::Task<platform::SqlResult> execute(int database, QString sql, QVariantList arguments,
                                             QStringList unreadColumns) override {
        statements.append(sql);
        if (beforeStatement)
            beforeStatement(sql);
        if (!refused.isEmpty() && sql.contains(refused))
            return diskFull();
        return real_.execute(database, std::move(sql), std::move(arguments),
                             std::move(unreadColumns));
    }
    QCoro::Task<platform::SqlResult> batch(int database,
                                           QList<platform::SqlStatement> list) override {
        for (const auto& statement : list)
            statements.append(statement.sql);
        return real_.batch(database, std::move(list));
    }
    QCoro::Task<> close(int database) override { return real_.close(database); }

private:
    static QCoro::Task<platform::SqlResult> diskFull() {
        throw platform::SqlError(QStringLiteral("database or disk is full"));
        co_return {};
    }

    host::SqliteDatabasePlugin real_;
};

} // namespace zelvo::testing
