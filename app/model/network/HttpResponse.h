#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>

namespace zelvo {

// One answer of the HTTP client: the status and the body decoded from JSON (an answer that is
// not JSON is kept as a JSON string, an empty one as null). An answer asked for undecoded keeps
// its bytes in `undecoded` instead, in the pieces they arrived in, and leaves `body` null.
struct HttpResponse {
    int status = 0;
    QJsonValue body;
    QList<QByteArray> undecoded = {};
};

} // namespace zelvo
