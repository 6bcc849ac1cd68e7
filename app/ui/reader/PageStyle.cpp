/*
 * Builds the CSS every page document receives in makeDocument from the text colour, pixel size and
 * family, so a change in any of them changes the layout of every page.
 */
#include "PageStyle.h"

namespace zelvo {

QString PageStyle::styleSheet() const {
    const QString color = textColor.name(QColor::HexRgb);
    return QStringLiteral("body { color: %1; font-size: %2px; text-align: justify;"
                          " font-family: '%3'; }"
                          " p { text-align: justify; }"
                          " b { color: %1; font-family: '%3'; }"
                          " span { color: %1; line-height: 180%; }")
        .arg(color, QString::number(textSize), fontFamily);
}

} // namespace zelvo
