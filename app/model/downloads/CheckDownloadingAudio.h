#pragma once

#include "FolderListing.h"

namespace zelvo {

// The cached listing of the audio folder.
class CheckDownloadingAudio : public FolderListing {
    Q_OBJECT
public:
    static CheckDownloadingAudio& instance();
    // Reads the audio folder again; awaited after a chapter download and after a removal.
    static QCoro::Task<> init();
    static bool isDownloaded(const QString& path) { return instance().isListed(path); }

private:
    friend class AppContext;
    CheckDownloadingAudio() = default;
};

} // namespace zelvo
