#pragma once

#include <QString>

namespace zelvo {

// What the about pages say: the version of the application and the texts about it.
namespace AboutText {
// The version line, a blank line, then the six about texts, each ending in a line break.
QString text(const QString& version);
} // namespace AboutText

} // namespace zelvo
