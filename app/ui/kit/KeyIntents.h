#pragma once

#include <optional>

class QKeyEvent;
class QWidget;

namespace zelvo {

// The keyboard intents of the desktop window: `clear` closes what was opened last, the others
// move through a page (the reader turns its pages by them).
enum class KeyIntent { clear, prevPage, nextPage, top, bottom };
std::optional<KeyIntent> intentForKey(int key);

// Outside a QDialog a push button ignores Return and Enter. A page or dialog that is handed such
// a key, unhandled, presses with this the focused button inside `area`; true when it did.
bool pressFocusedButton(const QKeyEvent& event, const QWidget* area);

} // namespace zelvo
