/*
 * Defines the logging category that the library's warnings are written under.
 */
#include "LibraryLogging.h"

namespace zelvo {
Q_LOGGING_CATEGORY(logLibrary, "zelvo.library")
}
