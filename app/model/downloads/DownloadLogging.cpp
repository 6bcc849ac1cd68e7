/*
 * Defines the logging category that the download code writes to.
 */
#include "DownloadLogging.h"

namespace zelvo {
Q_LOGGING_CATEGORY(logDownloads, "zelvo.downloads")
}
