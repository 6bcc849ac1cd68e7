#include "HttpFrontend.h"

#include "ReplyWriter.h"

#include <QHttpServerRequest>
#include <QTcpSocket>

namespace zelvo::devserver {

HttpFrontend::HttpFrontend(Dispatcher dispatcher, QObject* parent)
    : QAbstractHttpServer(parent), dispatcher_(std::move(dispatcher)) {}

bool HttpFrontend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    ReplyWriter::start(socket, dispatcher_(HttpRequest::from(request)));
    return true;
}

void HttpFrontend::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    ReplyWriter::start(socket, HttpReply::text("not found", 404));
}

} // namespace zelvo::devserver
