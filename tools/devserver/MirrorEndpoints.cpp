#include "MirrorEndpoints.h"

namespace zelvo::devserver {
namespace {

QString otherMirror(const QString& mirror) {
    return mirror == QLatin1String("tasix") ? QStringLiteral("aws") : QStringLiteral("tasix");
}

HttpReply shaped(const HttpRequest& request, const MirrorFault& fault, const QString& mirror,
                 const QString& path, HttpReply file) {
    if (fault.status != 0) {
        HttpReply reply = HttpReply::text("mirror error", fault.status);
        reply.transfer.delayMs = fault.delayMs;
        return reply;
    }
    if (fault.redirectStatus != 0) {
        HttpReply reply = HttpReply::html(QStringLiteral("<a href=\"%1\">moved</a>").arg(path),
                                          fault.redirectStatus);
        QString target = QStringLiteral("/mirror/") + otherMirror(mirror) + path;
        reply.headers.append({"Location", target.toUtf8()});
        reply.transfer.delayMs = fault.delayMs;
        return reply;
    }
    Q_UNUSED(request);
    file.transfer.sendContentLength = !fault.noContentLength;
    file.transfer.bytesPerSecond = fault.bytesPerSecond;
    file.transfer.cutAfterBytes = fault.cutAfterBytes;
    file.transfer.delayMs = fault.delayMs;
    return file;
}

HttpReply book(ServerState& state, const HttpRequest& request, const QString& mirror,
               const QString& idText) {
    const auto id = parseId(idText);
    const TitleRecord* title = id ? state.catalogue.title(*id) : nullptr;
    if (!title || title->isAudiobook())
        return HttpReply::text("not found", 404);
    const QString fileName = QStringLiteral("%1.db").arg(title->id);
    const MirrorFault fault = state.faults.mirrorFaultFor(fileName, request);
    const QString path = fault.status == 0 && fault.redirectStatus == 0
                             ? state.files.bookDatabase(*title)
                             : QStringLiteral("-");
    if (path.isEmpty())
        return HttpReply::text("file not available", 500);
    return shaped(request, fault, mirror, QStringLiteral("/books/") + fileName,
                  HttpReply::file(path, "application/octet-stream"));
}

HttpReply chapter(ServerState& state, const HttpRequest& request, const QString& mirror,
                  const QString& idText) {
    const auto id = parseId(idText);
    const auto found = id ? state.catalogue.chapter(*id) : std::nullopt;
    if (!found)
        return HttpReply::text("not found", 404);
    const QString fileName = QStringLiteral("%1.mp3").arg(found->second->id);
    const MirrorFault fault = state.faults.mirrorFaultFor(fileName, request);
    const QString path = fault.status == 0 && fault.redirectStatus == 0
                             ? state.files.chapterAudio(*found->second)
                             : QStringLiteral("-");
    if (path.isEmpty())
        return HttpReply::text("file not available", 500);
    return shaped(request, fault, mirror, QStringLiteral("/audio/") + fileName,
                  HttpReply::file(path, "audio/mpeg"));
}

} // namespace

void MirrorEndpoints::install(Router& router, ServerState& state) {
    router.add("GET", QStringLiteral("/mirror/(tasix|aws)/books/([^/]*)\\.db"),
               [&state](const HttpRequest& request, const QStringList& captures) {
                   return book(state, request, captures.at(0), captures.at(1));
               });
    router.add("GET", QStringLiteral("/mirror/(tasix|aws)/audio/([^/]*)\\.mp3"),
               [&state](const HttpRequest& request, const QStringList& captures) {
                   return chapter(state, request, captures.at(0), captures.at(1));
               });
}

} // namespace zelvo::devserver
