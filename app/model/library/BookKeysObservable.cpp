#include "BookKeysObservable.h"

#include "BooksDao.h"
#include "DatabaseChanges.h"

#include <QPointer>

namespace zelvo {

BookKeysObservable::BookKeysObservable(BooksDao& dao, DatabaseChanges& changes, QObject* parent)
    : QObject(parent), dao_(dao), changes_(changes) {}

void BookKeysObservable::listen() {
    if (listening_)
        return;
    listening_ = true;
    connect(&changes_, &DatabaseChanges::tableChanged, this, [this](const QString& table) {
        if (table == QLatin1StringView("BookKey"))
            deliver();
    });
    deliver();
}

QCoro::Task<> BookKeysObservable::deliver() {
    QPointer<BookKeysObservable> self(this);
    try {
        const QList<BookKey> keys = co_await dao_.bookKeysSnapshot();
        if (self)
            emit delivered(keys);
    } catch (const std::exception& error) {
        if (self)
            emit failed(QString::fromUtf8(error.what()));
    }
}

} // namespace zelvo
