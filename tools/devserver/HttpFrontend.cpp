#include "HttpFrontend.h"

#include "ReplyWriter.h"

#include <QHttpServerRequest>
#include <QTcpSocket>

namespace zelvo::devserver {

HttpFrontend::HttpFrontend(Dispatcher dispatcher, QObject* parent)
    : QAbstractHttpServer(parent), dispatcher_(std::move(dispatcher)) {}

bool HttpFrontend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const HttpRequest copy = HttpRequest::from(request);
    HttpReply reply = dispatcher_(copy);
    const auto connection = copy.header("connection");
    reply.transfer.closeConnection = connection && connection->trimmed().toLower() == "close";
    ReplyWriter::start(socket, std::move(reply));
    return true;
}

void HttpFrontend::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    ReplyWriter::start(socket, HttpReply::text("not found", 404));
}

} // namespace zelvo::devserver
