#pragma once

#include "HttpReply.h"
#include "HttpRequest.h"

#include <QHash>
#include <QJsonValue>
#include <optional>

namespace zelvo::devserver {

enum class FaultKind {
    Status,        // answer `status` with an error body, without running the endpoint
    WrongTypes,    // every integer of the JSON answer becomes a string, every boolean 0 or 1
    NoItems,       // the JSON answer loses its "items" key
    MissingKey,    // the JSON answer loses the key `key` ("data.session_id": one inside "data")
    MalformedJson, // the JSON answer is cut in half
    Slow,          // the normal answer, after `delayMs`
    Redirect,      // `status` (a 3xx; 302 otherwise) to `redirectTo` + the request's path and query
    Endless,       // the answer (status 200) or an error answer of `status`, without
                   // Content-Length, its body followed by spaces without end
};

struct EndpointFault {
    // "/v2/media" matches that path and every path below it; "*" matches every path except
    // the mirrors (they have their own switches).
    QString path;
    FaultKind kind = FaultKind::Status;
    int status = 500;     // 200 to 599; 204 and 304 go out without a body
    QJsonValue errorCode; // sent as "errorCode" by a status fault when set
    QString redirectTo;   // a base address, "http://127.0.0.1:<port>", for Redirect
    QString key;          // for MissingKey
    int delayMs = 0;      // applies to every kind
    int times = -1;       // number of requests it applies to; -1: until cleared
};

// A switch of the mirrors: any combination of the transfer faults and the error answers.
struct MirrorFault {
    bool noContentLength = false;
    int bytesPerSecond = 0;
    qint64 cutAfterBytes = -1;
    int redirectStatus = 0; // 301, 302, 307 or 308: redirect to the other mirror
    int status = 0;         // e.g. 404 or 500 in place of the file
    int delayMs = 0;
    bool endless = false; // no Content-Length, the file followed by spaces without end

    bool isNone() const {
        return !noContentLength && bytesPerSecond <= 0 && cutAfterBytes < 0 &&
               redirectStatus == 0 && status == 0 && delayMs <= 0 && !endless;
    }
};

class FaultSwitches {
public:
    // Refuses (false, logged) a status fault whose status is not a final one, 200 to 599.
    bool addEndpointFault(const EndpointFault& fault);
    void clearEndpointFaults() { endpointFaults_.clear(); }
    // The first fault matching the path, with one of its uses spent.
    std::optional<EndpointFault> takeEndpointFault(const QString& path);
    // The answer a fault makes of the endpoint's answer (kinds other than Status).
    static HttpReply reshape(const EndpointFault& fault, HttpReply reply);
    static HttpReply statusAnswer(const EndpointFault& fault);
    // The answer of a Redirect fault, or of an Endless fault with an error status.
    static HttpReply redirectAnswer(const EndpointFault& fault, const HttpRequest& request);

    void setMirrorFault(const MirrorFault& fault) { mirrorFault_ = fault; }
    void setMirrorFaultFor(const QString& fileName, const MirrorFault& fault);
    void clearMirrorFaults();
    // Per-request query keys ("nolength", "throttle", "cut", "redirect", "status", "delay") win
    // over the file's switch, which wins over the server's.
    MirrorFault mirrorFaultFor(const QString& fileName, const HttpRequest& request) const;

private:
    QList<EndpointFault> endpointFaults_;
    MirrorFault mirrorFault_;
    QHash<QString, MirrorFault> fileFaults_;
};

} // namespace zelvo::devserver
