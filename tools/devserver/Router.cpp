/*
 * Keeps routes in the order they were added and dispatches each request to the first one whose
 * anchored pattern matches the whole path and whose method agrees.
 */
#include "Router.h"

namespace zelvo::devserver {

void Router::add(const QByteArray& method, const QString& pattern, Handler handler) {
    routes_.append({method, QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                    std::move(handler)});
}

std::optional<AsyncReply> Router::dispatch(const HttpRequest& request) const {
    const QByteArray method = request.method == "HEAD" ? QByteArray("GET") : request.method;
    bool pathKnown = false;
    for (const Route& route : routes_) {
        const auto match = route.pattern.match(request.path);
        if (!match.hasMatch())
            continue;
        pathKnown = true;
        // A path match with the wrong method only notes the path, so a later route with the right
        // method can still win.
        if (route.method != method)
            continue;
        QStringList captures = match.capturedTexts();
        // Drops the whole-match text, leaving only the groups, in order.
        captures.removeFirst();
        return route.handler(request, captures);
    }
    if (pathKnown)
        return HttpReply::text("method not allowed", 405);
    return std::nullopt;
}

} // namespace zelvo::devserver
