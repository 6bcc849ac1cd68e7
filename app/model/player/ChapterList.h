#pragma once

#include "records/AudiosModel.h"

namespace zelvo {

// One reading of an audiobook's chapter list, as a screen shows it. Copies of one reading are
// the same list whatever was done to them; a list read again is another one even when it is
// equal, and its chapters start afresh.
struct ChapterList {
    AudiosModel audiobook;
    // Which reading this is, from `AudioPlayerService::newListRevision`; 0 is no reading.
    quint64 revision = 0;

    bool sameReadingAs(const ChapterList& other) const {
        return revision != 0 && revision == other.revision && audiobook.id == other.audiobook.id;
    }
};

} // namespace zelvo
