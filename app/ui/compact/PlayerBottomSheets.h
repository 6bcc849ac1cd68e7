#pragma once

class QWidget;

namespace zelvo {

class AudioPlayerService;
class OverlayDialog;

// The phone player's choosers, as bottom sheets over the window: the rows of the desktop
// popups in their order, the service's current value in the accent colour. Choosing a row sets
// the value and closes the sheet.
namespace PlayerBottomSheets {
// The nine speeds, slowest first.
OverlayDialog* showSpeedBottomSheet(QWidget* context, AudioPlayerService& service);
// The seven repeat and sleep-timer modes.
OverlayDialog* showAudioDurationBottomSheet(QWidget* context, AudioPlayerService& service);
} // namespace PlayerBottomSheets

} // namespace zelvo
