#pragma once

#include <QtGlobal>

namespace zelvo {

// Progress of one transfer. A record whose `received` equals `total` has nothing to show: 0 of 0
// after a finished download, 100 of 100 after a cancel.
struct DownloadPrg {
    qint64 received = 0;
    qint64 total = 0;
    // The title's catalogue id.
    qint64 id = 0;

    bool operator==(const DownloadPrg&) const = default;
};

} // namespace zelvo
