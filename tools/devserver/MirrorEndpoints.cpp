/*
 * Serves book databases and chapter MP3s under /mirror/tasix and /mirror/aws, and lets the fault
 * switches alter each answer. A request resolves its id through the catalogue, then asks
 * FaultSwitches for the fault for that file name and request. It either answers at once with an
 * error or a redirect, or hands file preparation to the answer workers and returns the file with
 * the fault's transfer options.
 */
#include "MirrorEndpoints.h"

namespace zelvo::devserver {
namespace {

QString otherMirror(const QString& mirror) {
    // Any name other than tasix maps to tasix, so each mirror redirects to the other.
    return mirror == QLatin1String("tasix") ? QStringLiteral("aws") : QStringLiteral("tasix");
}

// The answer a fault gives in place of the file, or nothing when the file itself goes out.
std::optional<HttpReply> refusal(const MirrorFault& fault, const QString& mirror,
                                 const QString& path) {
    std::optional<HttpReply> reply;
    // When both are set, an error status wins over a redirect.
    if (fault.status != 0) {
        reply = HttpReply::text("mirror error", fault.status);
    } else if (fault.redirectStatus != 0) {
        // For mirror tasix and file 42.db, the target is /mirror/aws/books/42.db.
        const QString target = QStringLiteral("/mirror/") + otherMirror(mirror) + path;
        reply = HttpReply::html(QStringLiteral("<a href=\"%1\">moved</a>").arg(target),
                                fault.redirectStatus);
        reply->headers.append({"Location", target.toUtf8()});
    }
    // The fault's delay holds back refusals as well as files.
    if (reply)
        reply->transfer.delayMs = fault.delayMs;
    return reply;
}

HttpReply fileAnswer(const QString& filePath, const QByteArray& type, const MirrorFault& fault) {
    // An empty path from the file store gives a 500 instead of a file reply.
    if (filePath.isEmpty())
        return HttpReply::text("file not available", 500);
    HttpReply file = HttpReply::file(filePath, type);
    // An endless body has no fixed length, so it never sends Content-Length, whatever
    // noContentLength says.
    file.transfer.sendContentLength = !fault.noContentLength && !fault.endless;
    file.transfer.endless = fault.endless;
    file.transfer.bytesPerSecond = fault.bytesPerSecond;
    file.transfer.cutAfterBytes = fault.cutAfterBytes;
    file.transfer.delayMs = fault.delayMs;
    return file;
}

// Files are made on a worker when missing: the large books run to 100 MB.
AsyncReply book(ServerState& state, const HttpRequest& request, const QString& mirror,
                const QString& idText) {
    const auto id = parseId(idText);
    const TitleRecord* title = id ? state.catalogue.title(*id) : nullptr;
    // Audiobook titles are refused here in the same way as unknown ids.
    if (!title || title->isAudiobook())
        return HttpReply::text("not found", 404);
    const QString fileName = QStringLiteral("%1.db").arg(title->id);
    const MirrorFault fault = state.faults.mirrorFaultFor(fileName, request);
    if (auto refused = refusal(fault, mirror, QStringLiteral("/books/") + fileName))
        return *refused;
    // The fault is looked up on the event loop before the hand-off, so the worker only builds the
    // file and the reply.
    return AsyncReply::offLoop(state.answerWorkers, [files = state.files, title, fault] {
        return fileAnswer(files.bookDatabase(*title), "application/octet-stream", fault);
    });
}

AsyncReply chapter(ServerState& state, const HttpRequest& request, const QString& mirror,
                   const QString& idText) {
    const auto id = parseId(idText);
    // found->second is the chapter record. Non-digit, empty or zero ids give a 404.
    const auto found = id ? state.catalogue.chapter(*id) : std::nullopt;
    if (!found)
        return HttpReply::text("not found", 404);
    const QString fileName = QStringLiteral("%1.mp3").arg(found->second->id);
    const MirrorFault fault = state.faults.mirrorFaultFor(fileName, request);
    if (auto refused = refusal(fault, mirror, QStringLiteral("/audio/") + fileName))
        return *refused;
    return AsyncReply::offLoop(
        state.answerWorkers, [files = state.files, chapter = found->second, fault] {
            return fileAnswer(files.chapterAudio(*chapter), "audio/mpeg", fault);
        });
}

} // namespace

void MirrorEndpoints::install(Router& router, ServerState& state) {
    // Capture 0 is the mirror name and capture 1 the id text. [^/]* also matches an empty id,
    // which parseId refuses.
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
