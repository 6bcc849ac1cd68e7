#pragma once

#include "records/AudioItem.h"

#include <QCoroTask>
#include <functional>

namespace zelvo {

// Asks the chapter download manager for the chapter, as a row tap or the player does: a second
// request for a running or waiting chapter cancels it, which ends the first request without a
// failure. A full disk is told to the user by name and ends the request; other failures are
// passed on.
QCoro::Task<> requestChapterDownload(AudioItem chapter, std::function<void()> whenWritten = {});

} // namespace zelvo
