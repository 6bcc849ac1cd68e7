#pragma once

class QWidget;

namespace zelvo {

class AudioPlayerService;
class ChoicePopup;

// The popup of the speed button: the nine speeds, slowest first, the current one checked; a
// card 170 wide at the button's left edge, its bottom 160 above the bottom of the window.
namespace PlayerSpeedDialog {
ChoicePopup* show(QWidget* speedButton, AudioPlayerService& service);
}

} // namespace zelvo
