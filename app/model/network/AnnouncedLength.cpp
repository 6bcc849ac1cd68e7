/*
 * Parses the raw content-length header into a length; a missing, unparsable or negative value
 * gives none.
 */
#include "AnnouncedLength.h"

#include <QNetworkReply>

namespace zelvo {

std::optional<qint64> announcedLength(const QNetworkReply& reply) {
    const QByteArray raw = reply.rawHeader("content-length");
    if (raw.isEmpty())
        return std::nullopt;
    // Without a comma this is -1, so mid(0) keeps the whole value: "42, 57344" gives 57344 and
    // "42" gives 42.
    const qsizetype lastComma = raw.lastIndexOf(',');
    bool ok = false;
    const qint64 length = raw.mid(lastComma + 1).trimmed().toLongLong(&ok);
    if (!ok || length < 0)
        return std::nullopt;
    return length;
}

} // namespace zelvo
