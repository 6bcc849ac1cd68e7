/*
 * Builds the plain, centred, wrapping label of page cards, with its size and colour set through a
 * style sheet.
 */
#include "CentredText.h"

#include "Look.h"

#include <QLabel>

namespace zelvo {

QLabel* centredText(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The rule rebuilds the style sheet from Look::current(), so each run takes the look's present
    // text colour.
    followLook(label, [label, pixelSize] {
        label->setStyleSheet(QStringLiteral("font-size: %1px; color: %2;")
                                 .arg(pixelSize)
                                 .arg(cssColor(Look::current().textDark)));
    });
    return label;
}

} // namespace zelvo
