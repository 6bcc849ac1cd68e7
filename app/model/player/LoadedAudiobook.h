#pragma once

#include "records/Items.h"

#include <QCoroTask>
#include <optional>

namespace zelvo {

// The library record of the audiobook the player has loaded, from which its player page opens.
namespace LoadedAudiobook {
// Nothing (and logged) when the library is not open or does not hold the audiobook.
QCoro::Task<std::optional<Items>> record(qint64 audiobookId);
} // namespace LoadedAudiobook

} // namespace zelvo
