#pragma once

class QWidget;

namespace zelvo {

// The language popup under the toolbar's language chip: one row per interface locale. A row
// sets the locale, which every widget follows, and closes the popup.
namespace LanguageDialogDesktop {
constexpr int cardWidth = 150;
// The popup's place relative to the window: -1 left/top edge, 1 right/bottom edge.
constexpr double alignX = 0.65;
constexpr double alignY = -0.8;

// Opens the popup over the window of the context widget.
void show(QWidget* context);
} // namespace LanguageDialogDesktop

} // namespace zelvo
