#pragma once

#include <QString>
#include <stdexcept>

namespace zelvo {

// A JSON answer (or a stored row) that does not have the shape its record expects. The message
// names the record and field, e.g. "Items.id: expected an integer, got a string".
class ParseError : public std::runtime_error {
public:
    explicit ParseError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace zelvo
