#pragma once

#include "records/BookKey.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

namespace zelvo {

class BooksDao;
class DatabaseChanges;

// The download records as an observable list: once listening starts it delivers the whole
// table, and again after every write to BookKey. Deliveries come in the order the queries
// were issued, so the last one is always the newest table.
class BookKeysObservable : public QObject {
    Q_OBJECT
public:
    BookKeysObservable(BooksDao& dao, DatabaseChanges& changes, QObject* parent = nullptr);

    // Runs the first query (without waiting for it) and follows the change channel afterwards.
    void listen();

signals:
    void delivered(const QList<BookKey>& keys);
    // A query failed; the last delivered list stays current.
    void failed(const QString& message);

private:
    void deliverInBackground();
    QCoro::Task<> deliver();

    BooksDao& dao_;
    DatabaseChanges& changes_;
    bool listening_ = false;
};

} // namespace zelvo
