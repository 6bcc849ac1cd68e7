/*
 * Computes download percentages: 50 of 200 bytes gives 25, and a transfer of unknown length gives
 * 0.
 */
#include "DownloadBookExtesions.h"

#include <cmath>

namespace zelvo {

double DownloadBookExtesions::getProgress100(const DownloadPrg& progress) {
    if (progress.total <= 0)
        return 0.0;
    const double percent = double(progress.received) / double(progress.total) * 100.0;
    return std::isfinite(percent) ? percent : 0.0;
}

} // namespace zelvo
