#pragma once

#include "platform/SqlResult.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

namespace zelvo {

// The one change channel of the library database: after every completed write it names the
// tables the write touched, as the SQL layer reported them. The list-answer cache, the
// observable queries and every holder that shows what the library holds follow it.
class DatabaseChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void publish(const QSet<QString>& tables,
                 const platform::ChangedRows& rows = platform::ChangedRows::unknown()) {
        if (tables.isEmpty())
            return;
        emit rowsChanged(tables, rows);
        emit tablesChanged(tables);
    }

    // Whether a write to `written` touched one of `read`; SQL table names compare without case.
    static bool touches(const QSet<QString>& written, const QSet<QString>& read);
    // The tables a title's record is read from: the title, its contents, its download record
    // and its stored state.
    static QSet<QString> titleTables();

    // Calls `reread` after each write that touched one of `readTables`, for as long as
    // `receiver` lives.
    QMetaObject::Connection follow(QObject* receiver, QSet<QString> readTables,
                                   std::function<void()> reread);

signals:
    // The rows a completed write changed, told just before its tables.
    void rowsChanged(const QSet<QString>& tables, const platform::ChangedRows& rows);
    void tablesChanged(const QSet<QString>& tables);
};

} // namespace zelvo
