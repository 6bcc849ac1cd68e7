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
// connection to its new file. Each connection holds a descriptor and a worker thread, so only
// the books used last stay open.
class BookDatabaseFiles : public QObject {
    Q_OBJECT
public:
    // How many books stay open at most; opening another closes the one used longest ago.
    static constexpr int openBooksLimit = 3;

    static BookDatabaseFiles& instance();
    // The SQL service for downloaded books; throws when it is not registered.
    static platform::SqlDatabasePlugin& sqlService();

    // The connection to the file at `path`; fails with "db base not found" when no file is
    // there, and with the SQL error when it is not a readable database.
    QCoro::Task<int> open(QString path);
    // Closes the connection to the file at `path`, if there is one, once what was issued on it
    // has run; done before the file is deleted or replaced, so that no descriptor keeps it.
    QCoro::Task<> close(QString path);

private:
    friend class AppContext;
    BookDatabaseFiles() = default;

    struct Opened {
        int handle = 0;
        QString identity;
        quint64 lastUse = 0;
    };
    // The path of the book used longest ago.
    QString leastRecentlyUsed() const;

    QHash<QString, Opened> opened_;
    quint64 uses_ = 0;
};

} // namespace zelvo
