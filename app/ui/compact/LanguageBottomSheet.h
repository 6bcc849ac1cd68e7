#pragma once

class QWidget;

namespace zelvo {

// The sheet that chooses the interface language (each row in its own language); every screen
// follows the change, and the choice is remembered.
void showLanguageBottomSheet(QWidget* context);

} // namespace zelvo
