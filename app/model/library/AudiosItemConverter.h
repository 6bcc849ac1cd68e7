#pragma once

#include "records/AudioItem.h"

#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// Stores an audiobook's chapter list in one TEXT column: a JSON array of the chapters' JSON
// forms in list order, or the text "null" for an unset list (which an empty list is not).
class AudiosItemConverter {
public:
    QString encode(const std::optional<QList<AudioItem>>& chapters) const;
    // Throws ParseError when the text is not such an array.
    std::optional<QList<AudioItem>> decode(const QString& column) const;
};

extern const AudiosItemConverter _audiosItemConverter;

} // namespace zelvo
