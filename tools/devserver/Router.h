#pragma once

#include "AsyncReply.h"
#include "HttpRequest.h"

#include <QRegularExpression>
#include <functional>
#include <optional>

namespace zelvo::devserver {

// Method and whole-path patterns mapped to handlers; the captured groups of the pattern are
// handed to the handler. A HEAD request is handled as a GET (its answer goes out without body).
class Router {
public:
    using Handler = std::function<AsyncReply(const HttpRequest&, const QStringList& captures)>;

    void add(const QByteArray& method, const QString& pattern, Handler handler);
    // The handler's answer; nothing when no route has this path; 405 when only the method
    // differs.
    std::optional<AsyncReply> dispatch(const HttpRequest& request) const;

private:
    struct Route {
        QByteArray method;
        QRegularExpression pattern;
        Handler handler;
    };
    QList<Route> routes_;
};

} // namespace zelvo::devserver
