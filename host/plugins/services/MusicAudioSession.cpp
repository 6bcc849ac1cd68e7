/*
 * Marks the session active without configuring anything, which isActive then reports.
 */
#include "MusicAudioSession.h"

namespace zelvo::host {

QCoro::Task<> MusicAudioSession::activateForMusic() {
    active_ = true;
    co_return;
}

} // namespace zelvo::host
