#pragma once

#include <QCoroTask>
#include <QString>

namespace zelvo {

// What the about pages say: the version of the application and the texts about it.
namespace AboutText {
// The version line, a blank line, then the six about texts, each ending in a line break.
QString text(const QString& version);
// The application's version as the platform tells it.
QCoro::Task<QString> applicationVersion();
} // namespace AboutText

} // namespace zelvo
