#pragma once

class QWidget;

namespace zelvo {

class AudioPlayerService;
class OverlayDialog;

// The popup of the timer button: the repeat and sleep-timer modes, with "repeat one" last.
namespace PlayerTimerDialog {
OverlayDialog* show(QWidget* timerButton, AudioPlayerService& service);
}

} // namespace zelvo
