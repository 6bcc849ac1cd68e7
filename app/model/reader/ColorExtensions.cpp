/*
 * Pairs reader page colours with their text colours and converts between a colour and its position
 * in cardColors, always comparing exact RGBA values.
 */
#include "ColorExtensions.h"

namespace zelvo::ColorExtensions {

bool isDarkColor(const QColor& color) {
    return color.rgba() == cardColors[2].rgba();
}

QColor getTextColor(const QColor& color) {
    // The second page colour has its own text colour; a colour matching none of the three falls
    // through to the last return.
    if (color.rgba() == cardColors[1].rgba())
        return QColor(0x58, 0x4A, 0x30);
    if (isDarkColor(color))
        return QColor(0xF0, 0xF0, 0xF0);
    return QColor(0x2A, 0x2A, 0x2A);
}

QColor cardColorAt(int index) {
    // An index of 3 or -1 returns cardColors[0].
    return index >= 0 && index < int(cardColors.size()) ? cardColors[size_t(index)] : cardColors[0];
}

int indexOfCardColor(const QColor& color) {
    for (size_t index = 0; index < cardColors.size(); ++index) {
        if (cardColors[index].rgba() == color.rgba())
            return int(index);
    }
    // -1 means the colour is none of the three.
    return -1;
}

} // namespace zelvo::ColorExtensions
