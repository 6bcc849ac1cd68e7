/*
 * Sets the download folders from the platform's documents path, then starts listing both folders
 * without waiting.
 */
#include "PathHelper.h"

#include "CheckDownloading.h"
#include "CheckDownloadingAudio.h"
#include "DownloadLogging.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "platform/ApplicationFoldersPlugin.h"

#include <QPointer>

namespace zelvo {

PathHelper& PathHelper::instance() {
    return AppContext::current().service<PathHelper>();
}

QCoro::Task<> PathHelper::init() {
    QPointer<PathHelper> self(&instance());
    // The service may be gone when the platform answers, so it is reached again only through the
    // guard.
    const QString documents =
        co_await requirePlugin<platform::ApplicationFoldersPlugin>().documentsPath();
    if (!self)
        co_return;
    self->bookDir_ = documents + QStringLiteral("/book/");
    self->audioDir_ = documents + QStringLiteral("/audio/");
    startDetached(CheckDownloadingAudio::init(),
                  {logDownloads(), QStringLiteral("Listing the audio folder")});
    startDetached(CheckDownloading::init(),
                  {logDownloads(), QStringLiteral("Listing the book folder")});
}

QCoro::Task<> PathHelper::ensureInitialized() {
    // Only the book folder is tested; init sets both folders together, so one stands for both.
    if (!instance().bookDir_)
        co_await init();
}

} // namespace zelvo
