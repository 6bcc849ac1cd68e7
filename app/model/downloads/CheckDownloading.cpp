/*
 * Reaches the shared book-folder listing through the application context and refreshes it from the
 * book folder path.
 */
#include "CheckDownloading.h"

#include "PathHelper.h"
#include "base/AppContext.h"

namespace zelvo {

CheckDownloading& CheckDownloading::instance() {
    return AppContext::current().service<CheckDownloading>();
}

QCoro::Task<> CheckDownloading::init() {
    co_await instance().readFolder(PathHelper::instance().bookDir());
}

} // namespace zelvo
