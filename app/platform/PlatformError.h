#pragma once

#include <QString>
#include <stdexcept>

namespace zelvo::platform {

// A failure reported by a platform service; the message is meant for logs and error reports.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace zelvo::platform
