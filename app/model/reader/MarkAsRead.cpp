/*
 * Runs one mark-as-read request at a time: start sets running_ and launches run detached. run asks
 * the API, and on consent shows a notice and stores a copy of the book with its read flag set. On
 * every path run then clears running_ and emits finished or failed, unless the object was
 * destroyed in the meantime.
 */
#include "MarkAsRead.h"

#include "ReaderLogging.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "library/DbSingleton.h"
#include "network/ApiExceptions.h"
#include "network/ApiService.h"

#include <QPointer>

namespace zelvo {

MarkAsRead::MarkAsRead(Items book, QObject* parent)
    : QObject(parent), book_(std::move(book)), api_(new ApiService(this)) {}

void MarkAsRead::start() {
    if (running_)
        return;
    running_ = true;
    startDetached(run(), {logReader(), QStringLiteral("Marking a book as read")});
}

QCoro::Task<> MarkAsRead::run() {
    // The QPointer tells whether the object survived the awaits; book_ is copied so the write uses
    // a local record.
    QPointer<MarkAsRead> self(this);
    Items book = book_;
    const qint64 id = book.id.value_or(0);
    QString failure;
    try {
        const bool marked = co_await api_->saveAsRead(id);
        if (marked) {
            showNotice(qtTrId("reader.marked_as_read"));
            book.read = true;
            co_await DbSingleton::instance().insertItem(book);
        }
    } catch (const TransportError& error) {
        qCWarning(logReader) << "The server did not mark book" << id
                             << "as read:" << error.detail();
        failure = ApiExceptions::fromTransportError(error).message;
    } catch (const std::exception& error) {
        qCWarning(logReader) << "Book" << id << "could not be stored as read:" << error.what();
        failure = qtTrId("reader.mark_failed");
    }
    if (!self)
        co_return;
    self->running_ = false;
    // A server answer of false also ends in finished, with nothing stored.
    if (failure.isEmpty())
        Q_EMIT self->finished();
    else
        Q_EMIT self->failed(failure);
}

} // namespace zelvo
