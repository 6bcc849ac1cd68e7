/*
 * Holds the test-set faults of the API, site and bot endpoints and of the mirrors, and turns them
 * into answers. Endpoint faults sit in a list searched in the order they were added;
 * takeEndpointFault spends one use of the first match, and the caller then builds the answer with
 * statusAnswer or redirectAnswer, or runs the endpoint and passes its answer through reshape.
 * Mirror faults resolve per request: the query's keys override the file's switch, which overrides
 * the server-wide one.
 */
#include "FaultSwitches.h"

#include "ServerLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace zelvo::devserver {
namespace {

// Matches on whole path segments: "/v2/media" matches "/v2/media" and "/v2/media/5" but not
// "/v2/mediax"; a pattern already ending in "/" matches only paths below it.
bool pathMatches(const QString& pattern, const QString& path) {
    if (pattern == QLatin1String("*"))
        return !path.startsWith(QLatin1String("/mirror/"));
    return path == pattern ||
           path.startsWith(pattern.endsWith(QLatin1Char('/')) ? pattern
                                                              : pattern + QLatin1Char('/'));
}

// Booleans become 1 or 0 and whole numbers become their digits as text, so 3.0 turns into "3"
// while 2.5 stays a number; arrays and objects are rewritten element by element, and strings and
// null pass through.
QJsonValue mistyped(const QJsonValue& value) {
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number == std::floor(number) ? QJsonValue(QString::number(qint64(number))) : value;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& element : value.toArray())
            array.append(mistyped(element));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = mistyped(it.value());
        return object;
    }
    return value;
}

// The object without the key; a dotted key names one inside the object of its first part.
QJsonObject withoutKey(QJsonObject object, const QString& key) {
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        object.remove(key);
        return object;
    }
    const QString outer = key.left(dot);
    // When the first part names no object, or is absent, the object comes back unchanged.
    if (object.value(outer).isObject())
        object.insert(outer, withoutKey(object.value(outer).toObject(), key.mid(dot + 1)));
    return object;
}

// Accepts only plain ASCII digits, so "+5", "-1", " 5" and digits of other scripts are refused;
// the 12-character cap keeps the value far inside qint64 before the range check.
std::optional<int> strictNumber(const QString& text, int minimum, int maximum) {
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    }
    const qint64 value = text.toLongLong();
    if (value < minimum || value > maximum)
        return std::nullopt;
    return int(value);
}

} // namespace

bool FaultSwitches::addEndpointFault(const EndpointFault& fault) {
    // 1xx statuses are interim: a client keeps waiting for the real answer after one.
    const bool answersStatus = fault.kind == FaultKind::Status || fault.kind == FaultKind::Endless;
    // Other kinds are stored without a status check.
    if (answersStatus && (fault.status < 200 || fault.status > 599)) {
        qCWarning(serverLog) << "refusing a fault with status" << fault.status
                             << "- a final answer has a status from 200 to 599";
        return false;
    }
    endpointFaults_.append(fault);
    return true;
}

std::optional<EndpointFault> FaultSwitches::takeEndpointFault(const QString& path) {
    for (qsizetype i = 0; i < endpointFaults_.size(); ++i) {
        EndpointFault& fault = endpointFaults_[i];
        if (!pathMatches(fault.path, path))
            continue;
        // The copy keeps the count from before this use; the 1 or 2 it held decides what the
        // caller sees, not the spent value.
        const EndpointFault taken = fault;
        // Only a positive count is spent, so -1 or 0 keeps the fault until cleared; a count of 1
        // removes it on this first use.
        if (fault.times > 0 && --fault.times == 0)
            endpointFaults_.removeAt(i);
        return taken;
    }
    return std::nullopt;
}

HttpReply FaultSwitches::statusAnswer(const EndpointFault& fault) {
    QJsonObject body{{QStringLiteral("success"), false},
                     {QStringLiteral("errorMessage"), QStringLiteral("Injected failure")}};
    // An unset (undefined) or null code leaves "errorCode" out of the body.
    if (!fault.errorCode.isUndefined() && !fault.errorCode.isNull())
        body.insert(QStringLiteral("errorCode"), fault.errorCode);
    HttpReply reply = HttpReply::json(body, fault.status);
    reply.transfer.delayMs = fault.delayMs;
    return reply;
}

HttpReply FaultSwitches::redirectAnswer(const EndpointFault& fault, const HttpRequest& request) {
    // A status outside 300 to 399 falls back to 302.
    const int status = fault.status >= 300 && fault.status < 400 ? fault.status : 302;
    QString target = fault.redirectTo + request.path;
    if (!request.query.isEmpty())
        target += QLatin1Char('?') + request.query.toString(QUrl::FullyEncoded);
    HttpReply reply = HttpReply::text("moved", status);
    reply.headers.append({"Location", target.toUtf8()});
    reply.transfer.delayMs = fault.delayMs;
    return reply;
}

HttpReply FaultSwitches::reshape(const EndpointFault& fault, HttpReply reply) {
    // The longer of the reply's own delay and the fault's wins.
    reply.transfer.delayMs = std::max(reply.transfer.delayMs, fault.delayMs);
    // Endless leaves the body and status as they are; the transfer adds the spaces.
    if (fault.kind == FaultKind::Endless) {
        reply.transfer.endless = true;
        return reply;
    }
    // The JSON kinds have nothing to rewrite in a non-JSON answer, which goes out unchanged.
    if (!reply.isJson)
        return reply;
    QJsonObject object = QJsonDocument::fromJson(reply.body).object();
    switch (fault.kind) {
    case FaultKind::WrongTypes:
        reply.body = QJsonDocument(mistyped(object).toObject()).toJson(QJsonDocument::Compact);
        break;
    case FaultKind::NoItems:
        object.remove(QStringLiteral("items"));
        reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
        break;
    case FaultKind::MissingKey:
        reply.body = QJsonDocument(withoutKey(object, fault.key)).toJson(QJsonDocument::Compact);
        break;
    case FaultKind::MalformedJson:
        // Keeps half the bytes but at least one: 10 bytes become 5, a 1-byte body stays 1.
        reply.body.truncate(std::max<qsizetype>(1, reply.body.size() / 2));
        break;
    case FaultKind::Status:
    case FaultKind::Slow:
    case FaultKind::Redirect:
    case FaultKind::Endless:
        break;
    }
    return reply;
}

void FaultSwitches::setMirrorFaultFor(const QString& fileName, const MirrorFault& fault) {
    // Replaces any switch already set for that file name.
    fileFaults_.insert(fileName, fault);
}

void FaultSwitches::clearMirrorFaults() {
    mirrorFault_ = {};
    fileFaults_.clear();
}

MirrorFault FaultSwitches::mirrorFaultFor(const QString& fileName,
                                          const HttpRequest& request) const {
    // A file with no switch of its own takes the server-wide one.
    MirrorFault fault = fileFaults_.value(fileName, mirrorFault_);
    if (request.hasQuery(QStringLiteral("nolength")))
        fault.noContentLength = true;
    // Values that fail the strict parse, such as "throttle=0" or "status=200", are ignored and
    // leave the switch's value.
    if (const auto bps = strictNumber(request.queryValue(QStringLiteral("throttle")), 1, 1 << 30))
        fault.bytesPerSecond = *bps;
    if (const auto cut = strictNumber(request.queryValue(QStringLiteral("cut")), 0, 1 << 30))
        fault.cutAfterBytes = *cut;
    if (request.hasQuery(QStringLiteral("endless")))
        fault.endless = true;
    if (request.hasQuery(QStringLiteral("redirect")))
        fault.redirectStatus = 302;
    if (const auto status = strictNumber(request.queryValue(QStringLiteral("status")), 400, 599))
        fault.status = *status;
    if (const auto delay = strictNumber(request.queryValue(QStringLiteral("delay")), 0, 600000))
        fault.delayMs = *delay;
    return fault;
}

} // namespace zelvo::devserver
