#pragma once

#include "HttpResponse.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace zelvo {

// A request of the HTTP client that did not give an answer in 200 to 299. An error answer
// carries the answer (status and decoded body); "other" covers every failure to reach the
// server, such as no network connection.
class TransportError : public std::runtime_error {
public:
    enum class Kind {
        ConnectionTimeout,
        SendTimeout,
        ReceiveTimeout,
        ErrorAnswer,
        Cancelled,
        Other
    };

    TransportError(Kind kind, QString detail, std::optional<HttpResponse> response = {})
        : std::runtime_error(detail.toStdString()), kind_(kind), detail_(std::move(detail)),
          response_(std::move(response)) {}

    Kind kind() const { return kind_; }
    const QString& detail() const { return detail_; }
    // Set for an error answer only.
    const std::optional<HttpResponse>& response() const { return response_; }
    int status() const { return response_ ? response_->status : 0; }

private:
    Kind kind_;
    QString detail_;
    std::optional<HttpResponse> response_;
};

} // namespace zelvo
