/*
 * Builds the light and dark looks, turns a look into a widget palette, and blends two looks for
 * the animated change. The two looks share the same green as primary and button colour, with the
 * page and app bar on one background. Blending works channel by channel over three colours.
 */
#include "Theme.h"

#include "settings/Colors.h"

namespace zelvo {
namespace {

const QColor green{0x4C, 0xAF, 0x50};

QColor blend(const QColor& from, const QColor& to, double progress) {
    // Linear per channel, rounded by adding 0.5 before truncating: from 0 to 255 at progress 0.5
    // gives 127.5 + 0.5, which is 128.
    auto channel = [progress](int a, int b) { return int(a + (b - a) * progress + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()), channel(from.alpha(), to.alpha()));
}

} // namespace

Theme Theme::light() {
    return {false, green, green, Colors::background, Colors::background, Colors::textColorDark, 1};
}

Theme Theme::darkTheme() {
    return {true,
            green,
            green,
            Colors::backgroundNight,
            Colors::backgroundNight,
            Colors::textColorDarkNight,
            1};
}

QPalette Theme::palette() const {
    QPalette palette;
    // Text everywhere takes the app bar's foreground, so page and bar text share one colour.
    const QColor text = appBarForeground;
    const QColor base = dark ? Colors::cardColorNight : QColor(Qt::white);
    palette.setColor(QPalette::Window, pageBackground);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, pageBackground);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, buttonColor);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, primarySwatch);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, Colors::textColorLight);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    return palette;
}

Theme Theme::blendedTowards(const Theme& other, double progress) const {
    // The fields that are not blended (the dark flag, swatch, button colour and elevation) switch
    // over at the halfway point. At progress 0.4 they are still this look's, and at 0.5 they are
    // the other's.
    Theme blended = progress < 0.5 ? *this : other;
    blended.pageBackground = blend(pageBackground, other.pageBackground, progress);
    blended.appBarBackground = blend(appBarBackground, other.appBarBackground, progress);
    blended.appBarForeground = blend(appBarForeground, other.appBarForeground, progress);
    return blended;
}

} // namespace zelvo
