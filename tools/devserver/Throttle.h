#pragma once

#include <QElapsedTimer>

namespace zelvo::devserver {

// Paces a transfer at a whole number of bytes per second, exactly for every rate from 1 up:
// t milliseconds after the start, rate × t / 1000 bytes (rounded down) are due.
class Throttle {
public:
    // How often a throttled transfer looks whether more bytes are due.
    static constexpr int tickMs = 50;

    explicit Throttle(qint64 bytesPerSecond) : bytesPerSecond_(bytesPerSecond) {}

    static qint64 bytesDue(qint64 bytesPerSecond, qint64 elapsedMs) {
        return bytesPerSecond * elapsedMs / 1000;
    }

    void start() { clock_.start(); }
    // What may go out now, `sent` bytes having gone out since the start.
    qint64 allowance(qint64 sent) const {
        return std::max<qint64>(0, bytesDue(bytesPerSecond_, clock_.elapsed()) - sent);
    }

private:
    qint64 bytesPerSecond_;
    QElapsedTimer clock_;
};

} // namespace zelvo::devserver
