#pragma once

#include <QString>
#include <optional>

namespace zelvo {

class IntExtensions {
public:
    IntExtensions() = delete;

    // A byte count in the largest binary unit (1024) that it reaches, with exactly `decimals`
    // digits after the point: "1.50 KB", "3.0 MB". Below one byte gives "0 B"; a negative
    // `decimals` counts as 0.
    static QString getFileSize(qint64 bytes, int decimals);
    // A length in seconds as "mm:ss", or "hh:mm:ss" from one hour on. Absent or negative
    // seconds count as 0.
    static QString getDuration(std::optional<qint64> seconds);
};

} // namespace zelvo
