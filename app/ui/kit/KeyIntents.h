#pragma once

#include <optional>

namespace zelvo {

// The keyboard intents of the desktop window: `clear` closes what was opened last, the others
// move through a page (the reader turns its pages by them).
enum class KeyIntent { clear, prevPage, nextPage, top, bottom };
std::optional<KeyIntent> intentForKey(int key);

} // namespace zelvo
