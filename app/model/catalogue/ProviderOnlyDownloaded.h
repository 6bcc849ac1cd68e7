#pragma once

#include "ProviderSort.h"
#include "settings/Pages.h"

namespace zelvo {

class Preferences;

// A list state holder with the only-downloaded filter, stored per list category.
class ProviderOnlyDownloaded : public ProviderSort {
    Q_OBJECT
public:
    explicit ProviderOnlyDownloaded(QObject* parent = nullptr);

    bool onlyDownloaded() const { return onlyDownloaded_; }
    // Sets and stores the filter (stored only for the book and audiobook lists); no notice.
    void toogleOnlyDownloaded(bool value, Pages page);

protected:
    Preferences& preferences_;
    bool onlyDownloaded_ = false;
};

} // namespace zelvo
