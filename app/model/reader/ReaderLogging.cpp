/*
 * Defines the Qt logging category logReader, whose messages carry the name zelvo.reader.
 */
#include "ReaderLogging.h"

namespace zelvo {
Q_LOGGING_CATEGORY(logReader, "zelvo.reader")
}
