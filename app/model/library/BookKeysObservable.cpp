/*
 * Delivers the BookKey table to listeners. listen() queries at once and connects to the change
 * channel, and each change naming BookKey starts another detached read whose rows or error are
 * emitted.
 */
#include "BookKeysObservable.h"

#include "BooksDao.h"
#include "DatabaseChanges.h"
#include "LibraryLogging.h"
#include "base/StartDetached.h"

#include <QPointer>

namespace zelvo {

BookKeysObservable::BookKeysObservable(BooksDao& dao, DatabaseChanges& changes, QObject* parent)
    : QObject(parent), dao_(dao), changes_(changes) {}

void BookKeysObservable::listen() {
    // Guards against a second connection, which would deliver each change twice.
    if (listening_)
        return;
    listening_ = true;
    connect(&changes_, &DatabaseChanges::tablesChanged, this, [this](const QSet<QString>& tables) {
        if (tables.contains(QStringLiteral("BookKey")))
            deliverInBackground();
    });
    deliverInBackground();
}

void BookKeysObservable::deliverInBackground() {
    startDetached(deliver(), {logLibrary(), QStringLiteral("Reading the download records")});
}

QCoro::Task<> BookKeysObservable::deliver() {
    // The object may be destroyed while the query is awaited; the guard keeps signals off a
    // deleted object.
    QPointer<BookKeysObservable> self(this);
    try {
        const QList<BookKey> keys = co_await dao_.bookKeysSnapshot();
        if (self)
            emit delivered(keys);
    } catch (const std::exception& error) {
        qCWarning(logLibrary) << "Reading the download records failed:" << error.what();
        if (self)
            emit failed(QString::fromUtf8(error.what()));
    }
}

} // namespace zelvo
