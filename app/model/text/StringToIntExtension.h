#pragma once

#include <QString>
#include <optional>

namespace zelvo {

class StringToIntExtension {
public:
    StringToIntExtension() = delete;

    // A whole number read from a catalogue text such as a price. Absent or empty text gives 0.
    // White space anywhere is ignored, so "15 000" (digit groups) reads as 15000. A decimal
    // text is truncated toward zero ("12.9" gives 12). Anything else, and a number beyond the
    // 64-bit range, gives 0: a malformed price must never stop a list from showing.
    static qint64 toIntSafety(const std::optional<QString>& text);
};

} // namespace zelvo
