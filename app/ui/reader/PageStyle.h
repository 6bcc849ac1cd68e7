#pragma once

#include <QColor>
#include <QString>

namespace zelvo {

// How the reader draws its pages: the text settings and colours of the current state.
struct PageStyle {
    int textSize = 30;
    QString fontFamily = QStringLiteral("Serif");
    QColor textColor;
    // The book is Russian: its text is never transliterated.
    bool russian = false;

    bool operator==(const PageStyle&) const = default;

    // The style sheet of one page: body justified in the family and size, bold text in the
    // family, Arabic spans right to left with tall lines.
    QString styleSheet() const;
};

} // namespace zelvo
