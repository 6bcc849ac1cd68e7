#pragma once

#include "FolderListing.h"

namespace zelvo {

// The cached listing of the book folder.
class CheckDownloading : public FolderListing {
    Q_OBJECT
public:
    static CheckDownloading& instance();
    // Reads the book folder again; awaited after a download and after a removal.
    static QCoro::Task<> init();
    static bool isDownloaded(const QString& path) { return instance().isListed(path); }

private:
    friend class AppContext;
    CheckDownloading() = default;
};

} // namespace zelvo
