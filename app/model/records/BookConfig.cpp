/*
 * Builds the local-state row of a title from its catalogue record and gives that row's column
 * table. Each of the three variants changes one flag and stamps the current time.
 */
#include "BookConfig.h"

#include "Items.h"
#include "RecordFields.h"

#include <QDateTime>

namespace zelvo {
namespace {

// Copies both flags as the record holds them; a record without id gives bookId 0, and isfinished
// is left unset.
BookConfig fromTitle(const Items& title) {
    BookConfig config;
    config.bookId = title.id.value_or(0);
    config.lastReading = title.lastReading;
    config.saved = title.saved;
    config.time = BookConfig::currentTime();
    return config;
}

} // namespace

BookConfig BookConfig::savedToggled(const Items& title) {
    BookConfig config = fromTitle(title);
    // Anything but 1, including unset, counts as not saved, so the first toggle on an unsaved
    // title writes 1.
    config.saved = title.saved == 1 ? 0 : 1;
    return config;
}

BookConfig BookConfig::openedForUse(const Items& title) {
    BookConfig config = fromTitle(title);
    config.lastReading = 1;
    return config;
}

BookConfig BookConfig::filesRemoved(const Items& title) {
    BookConfig config = fromTitle(title);
    config.lastReading = 0;
    return config;
}

const RecordFields<BookConfig>& BookConfig::fields() {
    // There is no JSON key (nullptr), because these columns are only filled locally.
    static constexpr Field<BookConfig> list[] = {
        {nullptr, "bookId", &BookConfig::bookId},
        {nullptr, "isfinished", &BookConfig::isfinished},
        {nullptr, "lastReading", &BookConfig::lastReading},
        {nullptr, "saved", &BookConfig::saved},
        {nullptr, "time", &BookConfig::time},
    };
    static constexpr RecordFields<BookConfig> record{"BookConfig", list};
    return record;
}

// This is wall-clock time, so the order of the saved list follows the system clock.
qint64 BookConfig::currentTime() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace zelvo
