/*
 * Parses HTTP/1.0 and 1.1 requests from a connection's buffered bytes as they arrive. read() goes
 * through two stages, the head up to the blank line and then a body of exactly Content-Length
 * bytes, and consumes only what belongs to the current request. Parsing the head fills request_
 * and checks the request line, the header syntax, Host and the body length. Any failure records a
 * status in refusal_, which stays set. takeRequest() hands the request out and resets the
 * per-request state for the next request on the same connection.
 */
#include "RequestReader.h"

#include <QUrl>

namespace zelvo::devserver {
namespace {

// An HTTP token: a method or a header name.
bool isToken(const QByteArray& text) {
    // These are the separators HTTP allows in a token besides letters and digits; an empty text is
    // no token.
    static const QByteArray punctuation("!#$%&'*+-.^_`|~");
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric && !punctuation.contains(c))
            return false;
    }
    return true;
}

bool isDigits(const QByteArray& text) {
    // Used for Content-Length, so a sign, a space or an empty value fails.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

RequestReader::Step RequestReader::read(QByteArray& input) {
    // A refusal is final, because takeRequest does not clear it.
    if (refusal_ != 0)
        return Step::Refused;
    if (!headRead_) {
        // When the head completes in this call, body bytes already in input are read straight away
        // below.
        const Step step = readHead(input);
        if (!headRead_)
            return step;
    }
    return readBody(input);
}

bool RequestReader::takeContinueRequest() {
    // Gives true at most once per request; takeRequest clears it as well.
    return std::exchange(continueWanted_, false);
}

HttpRequest RequestReader::takeRequest() {
    HttpRequest taken = std::move(request_);
    request_ = HttpRequest();
    started_ = false;
    headRead_ = false;
    continueWanted_ = false;
    bodyLength_ = 0;
    return taken;
}

RequestReader::Step RequestReader::refuse(int status) {
    refusal_ = status;
    return Step::Refused;
}

RequestReader::Step RequestReader::readHead(QByteArray& input) {
    if (!started_) {
        // Empty lines before a request line are allowed; some clients end a body with one.
        qsizetype blank = 0;
        while (blank < input.size() && (input[blank] == '\r' || input[blank] == '\n'))
            ++blank;
        input.remove(0, blank);
        // started_ becomes true only once a non-blank byte has arrived, so blank lines alone do
        // not count as a started request.
        started_ = !input.isEmpty();
    }
    const qsizetype end = input.indexOf("\r\n\r\n");
    // Without the terminator, more than headBytes buffered (64 KiB by default) is refused with
    // 431; the terminator itself counts toward the limit.
    if (end < 0)
        return input.size() > limits_.headBytes ? refuse(431) : Step::NeedMore;
    if (end + 4 > limits_.headBytes)
        return refuse(431);
    const QByteArray head = input.left(end);
    input.remove(0, end + 4);
    if (const auto status = parseHead(head))
        return refuse(*status);
    if (const auto status = takeBodyLength())
        return refuse(*status);
    headRead_ = true;
    const QByteArray expect = request_.header("expect").value_or(QByteArray()).toLower();
    // Only an HTTP/1.1 request that has a body waits for 100 Continue; the Expect value is
    // compared ignoring case.
    continueWanted_ = bodyLength_ > 0 && request_.version == "HTTP/1.1" && expect == "100-continue";
    return Step::NeedMore;
}

RequestReader::Step RequestReader::readBody(QByteArray& input) {
    // Takes no more than the body still lacks, so a following pipelined request stays in input. A
    // body of length 0 completes at once.
    const qsizetype wanted = std::min(bodyLength_ - request_.body.size(), input.size());
    request_.body += input.left(wanted);
    input.remove(0, wanted);
    return request_.body.size() == bodyLength_ ? Step::Complete : Step::NeedMore;
}

std::optional<int> RequestReader::parseHead(const QByteArray& head) {
    // Lines inside the head may end in LF or in CRLF.
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    // The request line must have exactly three single-space-separated parts; a double space makes
    // an empty part and fails. Only targets starting with / are accepted.
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/') ||
        !requestLine[2].startsWith("HTTP/"))
        return 400;
    const QByteArray& version = requestLine[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return 505;
    // A fixed scheme and host turn the target into a full URL, so QUrl can split it into path and
    // query.
    const QUrl url = QUrl::fromEncoded("http://loopback" + requestLine[1]);
    if (!url.isValid())
        return 400;
    request_.method = requestLine[0];
    request_.version = version;
    request_.path = url.path(QUrl::FullyDecoded);
    request_.query = QUrlQuery(url);
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // A line without a colon gives an empty name, which is not a token, so it is refused.
        const QByteArray name = line.left(std::max<qsizetype>(colon, 0));
        if (!isToken(name)) // also refuses folded lines, which begin with white space
            return 400;
        request_.headers.append({name, line.mid(colon + 1).trimmed()});
    }
    return refusedHost();
}

// HTTP/1.1 requires exactly one Host header with a value; HTTP/1.0 may go without.
std::optional<int> RequestReader::refusedHost() const {
    int hosts = 0;
    bool empty = false;
    for (const auto& [name, value] : request_.headers) {
        if (name.compare("host", Qt::CaseInsensitive) == 0) {
            ++hosts;
            empty = empty || value.isEmpty();
        }
    }
    // Example: an HTTP/1.1 request with no Host line, or with two, is answered 400.
    if (hosts > 1 || (hosts == 1 && empty) || (hosts == 0 && request_.version == "HTTP/1.1"))
        return 400;
    return std::nullopt;
}

std::optional<int> RequestReader::takeBodyLength() {
    // A request with any Transfer-Encoding is refused with 411.
    if (request_.header("transfer-encoding"))
        return 411; // bodies come with Content-Length only
    QByteArray length;
    for (const auto& [name, value] : request_.headers) {
        if (name.compare("content-length", Qt::CaseInsensitive) != 0)
            continue;
        // Repeated Content-Length lines must be byte-equal, so 10 and 010 together are refused.
        if (!length.isNull() && value != length)
            return 400;
        length = value;
    }
    bodyLength_ = 0;
    if (length.isNull())
        return std::nullopt;
    // At most 18 digits keeps the value below the 64-bit range, so toLongLong cannot overflow.
    if (!isDigits(length) || length.size() > 18)
        return 400;
    bodyLength_ = length.toLongLong();
    if (bodyLength_ > limits_.bodyBytes)
        return 413;
    return std::nullopt;
}

} // namespace zelvo::devserver
