#pragma once

#include <QObject>

namespace zelvo {

// Cancels the requests it was handed to; a request started with a token that is already
// cancelled fails at once with the kind "cancelled".
class CancelToken : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isCancelled() const { return cancelled_; }
    void cancel() {
        if (cancelled_)
            return;
        cancelled_ = true;
        Q_EMIT cancelled();
    }

Q_SIGNALS:
    void cancelled();

private:
    bool cancelled_ = false;
};

} // namespace zelvo
