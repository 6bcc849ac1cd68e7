/*
 * Maps a transport error to one ApiExceptions. Timeouts and cancellation get fixed texts, an error
 * answer gets a text chosen by its status, and anything else gets the translated no-internet text.
 */
#include "ApiExceptions.h"

#include <QJsonObject>
#include <QVariant>

namespace zelvo {
namespace {

QString forStatus(const HttpResponse& response) {
    switch (response.status) {
    case 400:
        return QStringLiteral("Bad request");
    case 401:
        return QStringLiteral("Token failed");
    case 403: {
        // For 403 the server's "errorMessage" is shown when present; a value that is not a string
        // goes through QVariant, so a number 5 becomes "5".
        const QJsonValue message = response.body.toObject().value(QLatin1String("errorMessage"));
        if (message.isUndefined() || message.isNull())
            return QStringLiteral("Access denied");
        return message.isString() ? message.toString() : message.toVariant().toString();
    }
    case 404:
        // A 404 answer gives an empty message.
        return QString();
    case 500:
        return QStringLiteral("Internal server error");
    default:
        return QStringLiteral("Oops something went wrong");
    }
}

} // namespace

ApiExceptions ApiExceptions::fromTransportError(const TransportError& error) {
    switch (error.kind()) {
    case TransportError::Kind::ConnectionTimeout:
        return ApiExceptions(QStringLiteral("Connection timeout with API server"));
    case TransportError::Kind::SendTimeout:
        return ApiExceptions(QStringLiteral("Send timeout in connection with API server"));
    case TransportError::Kind::ReceiveTimeout:
        return ApiExceptions(QStringLiteral("Receive timeout in connection with API server"));
    case TransportError::Kind::Cancelled:
        return ApiExceptions(QStringLiteral("Request to API server was cancelled"));
    case TransportError::Kind::ErrorAnswer: {
        // An error with no response is read as a default-constructed HttpResponse; the status is
        // taken from the error itself, not from that response.
        ApiExceptions refused(forStatus(error.response().value_or(HttpResponse{})));
        refused.status = error.status();
        return refused;
    }
    case TransportError::Kind::Other:
        // Other leaves the switch, as does any kind value the switch does not list, and both end
        // with the translated no-internet text.
        break;
    }
    return ApiExceptions(qtTrId("toast.no_internet"));
}

} // namespace zelvo
