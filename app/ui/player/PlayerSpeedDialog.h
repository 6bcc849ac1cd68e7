#pragma once

class QWidget;

namespace zelvo {

class AudioPlayerService;
class OverlayDialog;

// The popup of the speed button: the nine speeds, slowest first.
namespace PlayerSpeedDialog {
OverlayDialog* show(QWidget* speedButton, AudioPlayerService& service);
}

} // namespace zelvo
