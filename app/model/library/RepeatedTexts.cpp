#include "RepeatedTexts.h"

namespace zelvo {

QString RepeatedTexts::text(QByteArrayView bytes) {
    if (plain_)
        return QString::fromUtf8(bytes);
    ++looked_;
    // Looked up without a copy; kept with one.
    const auto found = seen_.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
    if (found != seen_.cend())
        return *found;
    QString decoded = QString::fromUtf8(bytes);
    if (looked_ >= trialCells && seen_.size() * 2 > looked_) {
        // Mostly distinct: sharing would save little and the lookups cost time.
        plain_ = true;
        seen_ = {};
        return decoded;
    }
    seen_.insert(bytes.toByteArray(), decoded);
    return decoded;
}

} // namespace zelvo
