#pragma once

#include "HttpRequest.h"

#include <optional>

namespace zelvo::devserver {

// Cuts a connection's incoming bytes into requests: the head (request line and header lines)
// and a body of Content-Length bytes. What it will not read it refuses with the status to
// answer, after which the connection closes: a head or body over its limit (431, 413, judged
// from Content-Length before the body is read), a body without a length (411), a malformed
// head (400) or an HTTP version other than 1.0 and 1.1 (505).
class RequestReader {
public:
    struct Limits {
        qsizetype headBytes = 64 * 1024;
        qsizetype bodyBytes = 1024 * 1024;
    };
    enum class Step {
        NeedMore, // the request is not complete yet
        Complete, // takeRequest() gives it
        Refused,  // refusal() gives the status to answer
    };

    explicit RequestReader(Limits limits) : limits_(limits) {}

    // Takes from `input` what belongs to the current request; bytes of a following request stay.
    Step read(QByteArray& input);
    // Some byte of the current request has arrived.
    bool hasStarted() const { return started_; }
    // True once per request whose client waits for "100 Continue" before sending its body.
    bool takeContinueRequest();
    HttpRequest takeRequest();
    int refusal() const { return refusal_; }

private:
    Step readHead(QByteArray& input);
    Step readBody(QByteArray& input);
    Step refuse(int status);
    std::optional<int> parseHead(const QByteArray& head);
    std::optional<int> refusedHost() const;
    std::optional<int> takeBodyLength();

    Limits limits_;
    HttpRequest request_;
    bool started_ = false;
    bool headRead_ = false;
    bool continueWanted_ = false;
    qsizetype bodyLength_ = 0;
    int refusal_ = 0;
};

} // namespace zelvo::devserver
