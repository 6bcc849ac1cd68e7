#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zelvo {

// The time source of the provider sign-in poll: a periodic tick, the time since it started,
// and a wait. Tests put a clock they move by hand in its place.
class PollClock : public QObject {
    Q_OBJECT
public:
    explicit PollClock(QObject* parent = nullptr);

    virtual void start(int periodMs);
    virtual void stop();
    virtual bool isActive() const { return timer_.isActive(); }
    // Milliseconds since the last start.
    virtual qint64 elapsedMs() const { return elapsed_.elapsed(); }
    virtual QCoro::Task<> wait(int milliseconds);

Q_SIGNALS:
    void tick();

private:
    QTimer timer_;
    QElapsedTimer elapsed_;
};

} // namespace zelvo
