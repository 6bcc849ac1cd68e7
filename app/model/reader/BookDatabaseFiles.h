#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

namespace zelvo {
namespace platform {
class SqlDatabasePlugin;
}

// The open connections to downloaded book databases, one per path. A connection is reused
// while the same file stays at its path; a book deleted and downloaded again gets a fresh
// connection to its new file.
class BookDatabaseFiles : public QObject {
    Q_OBJECT
public:
    static BookDatabaseFiles& instance();
    // The SQL service for downloaded books; throws when it is not registered.
    static platform::SqlDatabasePlugin& sqlService();

    // The connection to the file at `path`; fails with "db base not found" when no file is
    // there, and with the SQL error when it is not a readable database.
    QCoro::Task<int> open(QString path);

private:
    friend class AppContext;
    BookDatabaseFiles() = default;

    struct Opened {
        int handle = 0;
        QString identity;
    };
    QHash<QString, Opened> opened_;
};

} // namespace zelvo
