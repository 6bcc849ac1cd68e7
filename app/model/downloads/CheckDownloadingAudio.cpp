/*
 * Reaches the shared audio-folder listing through the application context and refreshes it from
 * the audio folder path.
 */
#include "CheckDownloadingAudio.h"

#include "PathHelper.h"
#include "base/AppContext.h"

namespace zelvo {

CheckDownloadingAudio& CheckDownloadingAudio::instance() {
    return AppContext::current().service<CheckDownloadingAudio>();
}

QCoro::Task<> CheckDownloadingAudio::init() {
    co_await instance().readFolder(PathHelper::instance().audioDir());
}

} // namespace zelvo
