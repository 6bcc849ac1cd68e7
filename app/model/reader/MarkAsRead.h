#pragma once

#include "records/Items.h"

#include <QCoroTask>
#include <QObject>

namespace zelvo {

class ApiService;

// Marks a book read at the end of the reader: asks the server, and on its consent shows a
// notice and stores the record with its read flag in the library.
class MarkAsRead : public QObject {
    Q_OBJECT
public:
    explicit MarkAsRead(Items book, QObject* parent = nullptr);

    bool isRunning() const { return running_; }
    // Asks once; a request under way is not asked again.
    void start();

Q_SIGNALS:
    // The server answered and its answer is stored.
    void finished();
    // The request or the write failed; `message` is for the user.
    void failed(const QString& message);

private:
    QCoro::Task<> run();

    Items book_;
    ApiService* api_;
    bool running_ = false;
};

} // namespace zelvo
