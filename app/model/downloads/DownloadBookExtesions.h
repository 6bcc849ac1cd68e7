#pragma once

#include "DownloadPrg.h"

namespace zelvo {

class DownloadBookExtesions {
public:
    DownloadBookExtesions() = delete;

    // The share received, in percent (not clamped to 100). 0 when nothing is known yet: no bytes
    // received, or no positive expected size (a transfer of unknown length).
    static double getProgress100(const DownloadPrg& progress);
};

} // namespace zelvo
