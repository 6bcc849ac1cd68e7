/*
 * Holds the fixed palette and text styles shared by the screens. Where a colour differs by look it
 * comes in a day form and a night form, and ContextExtensions or the notifier chooses between them
 * by the dark flag.
 */
#pragma once

#include <QColor>
#include <QFont>

namespace zelvo::Colors {

inline const QColor primaryColor{0x00, 0xA6, 0x51};
// The keyboard-focus ring on a control filled with the accent colour.
inline const QColor focusRingOnAccent{0x0B, 0x3D, 0x22};
inline const QColor background{0xF4, 0xF4, 0xF4};
inline const QColor backgroundNight{0x15, 0x15, 0x15};
inline const QColor textColorDark{0x2A, 0x2A, 0x2A};
inline const QColor textColorDarkNight{0xF9, 0xF9, 0xF9};
inline const QColor cardColor{0xF7, 0xF1, 0xE5};
inline const QColor cardColorNight{0x2D, 0x31, 0x30};
// textColor is also the day colour that AppSettingsNotifier::getTextColor2 returns.
inline const QColor textColor{0x66, 0x66, 0x66};
inline const QColor greyColor{0x9E, 0x9E, 0x9E};
inline const QColor textColorLight{0x75, 0x75, 0x75};
// The night form equals the day form, so getTextColorLight gives the same colour in both looks.
inline const QColor textColorLightNight{0x75, 0x75, 0x75};
inline const QColor buttonDisabledColor{0xF5, 0xF5, 0xF5};
inline const QColor menuItemColor{0xF5, 0xF5, 0xF5};
inline const QColor menuItemColorNight{255, 255, 255, 26}; // white at 10% opacity
inline const QColor menuItemTextColor{0x44, 0x44, 0x44};
inline const QColor borderColor{0xD4, 0xD4, 0xD4};
// AppSettingsNotifier::getBookBackColor chooses between bookBackColor and bookBackColorDark.
inline const QColor bookBackColor{0xED, 0xED, 0xED};
inline const QColor bookBackColorDark{0x1E, 0x1E, 0x1E};

} // namespace zelvo::Colors

namespace zelvo::TextStyles {

struct TextStyle {
    QColor color;
    int pointSize; // 0: the default size
    int weight;
};

inline const TextStyle profileButton{Qt::black, 16, 500};
inline const TextStyle styleAppbar{Qt::black, 0, 500};

} // namespace zelvo::TextStyles
