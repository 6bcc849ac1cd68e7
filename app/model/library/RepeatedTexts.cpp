#include "RepeatedTexts.h"

namespace zelvo {

QString RepeatedTexts::text(QByteArrayView bytes) {
    if (plain_)
        return QString::fromUtf8(bytes);
    ++looked_;
    const auto found = seen_.constFind(bytes);
    if (found != seen_.cend())
        return *found;
    QString decoded = QString::fromUtf8(bytes);
    if (looked_ >= trialCells && seen_.size() * 2 > looked_) {
        // Mostly distinct: sharing would save little and the lookups cost time.
        plain_ = true;
        seen_ = {};
        return decoded;
    }
    seen_.insert(bytes, decoded);
    return decoded;
}

} // namespace zelvo
