/*
 * Defines the logging category, zelvo.section, under which the section model logs.
 */
#include "SectionLogging.h"

namespace zelvo {
Q_LOGGING_CATEGORY(logSection, "zelvo.section")
}
