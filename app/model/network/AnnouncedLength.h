#pragma once

#include <QtGlobal>
#include <optional>

class QNetworkReply;

namespace zelvo {

// The body length the final answer announced, if it announced one. After a followed redirect Qt
// keeps the first answer's length in its parsed header and joins the raw values ("42, 57344"),
// so the raw header's last value is the one that belongs to the body being received.
std::optional<qint64> announcedLength(const QNetworkReply& reply);

} // namespace zelvo
