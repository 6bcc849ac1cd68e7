#pragma once

class QWidget;

namespace zelvo {

class AudioPlayerService;
class ChoicePopup;

// The popup of the timer button: the repeat and sleep-timer modes, with "repeat one" last, the
// current one checked; placed as the speed popup.
namespace PlayerTimerDialog {
ChoicePopup* show(QWidget* timerButton, AudioPlayerService& service);
}

} // namespace zelvo
