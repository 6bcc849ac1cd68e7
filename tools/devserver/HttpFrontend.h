#pragma once

#include "HttpReply.h"
#include "HttpRequest.h"

#include <QAbstractHttpServer>
#include <functional>

namespace zelvo::devserver {

// The HTTP server itself: hands every parsed request to one dispatcher and writes its answer
// with a ReplyWriter.
class HttpFrontend : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Dispatcher = std::function<HttpReply(const HttpRequest&)>;
    explicit HttpFrontend(Dispatcher dispatcher, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Dispatcher dispatcher_;
};

} // namespace zelvo::devserver
