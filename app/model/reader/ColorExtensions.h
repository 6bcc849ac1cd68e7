#pragma once

#include <QColor>
#include <array>

namespace zelvo {

// The three page colours of the reader, in the order the settings popup offers them and the
// "ColorIndex" preference counts them.
inline const std::array<QColor, 3> cardColors{QColor(0xFC, 0xFA, 0xEF), QColor(0xF3, 0xEC, 0xDC),
                                              QColor(0x2D, 0x31, 0x30)};

namespace ColorExtensions {
// True exactly for the dark page colour.
bool isDarkColor(const QColor& color);
// The text colour that goes with a page colour; the darkest text for any other colour.
QColor getTextColor(const QColor& color);
// The page colour stored under that index; an index outside the three reads as the first.
QColor cardColorAt(int index);
int indexOfCardColor(const QColor& color);
} // namespace ColorExtensions

} // namespace zelvo
