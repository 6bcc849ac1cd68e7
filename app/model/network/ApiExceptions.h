#pragma once

#include "TransportError.h"

#include <QString>
#include <stdexcept>

namespace zelvo {

// The one short text shown for a transport error of the HTTP client: fixed English texts by
// kind and status, the translated "no internet" text for a server that cannot be reached.
// Thrown by operations that fail with that text.
struct ApiExceptions : std::runtime_error {
    explicit ApiExceptions(QString text)
        : std::runtime_error(text.toStdString()), message(std::move(text)) {}

    QString message;
    // The answer's status for an error answer, else 0.
    int status = 0;

    static ApiExceptions fromTransportError(const TransportError& error);
};

} // namespace zelvo
