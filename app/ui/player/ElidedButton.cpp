/*
 * Draws a flat push button whose text is cut at the right to the width the style leaves for its
 * contents. Tool-tip requests go to showElidedToolTip, which shows the whole text while it is cut.
 */
#include "ElidedButton.h"

#include "ElidedToolTip.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace zelvo {

ElidedButton::ElidedButton(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// This is the width of the contents area as the style computes it for the button's current option,
// so padding and frame are already taken out.
int ElidedButton::textWidth() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
}

QString ElidedButton::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, textWidth());
}

bool ElidedButton::event(QEvent* event) {
    if (showElidedToolTip(this, event, isElided(), text()))
        return true;
    return QPushButton::event(event);
}

// The style draws the button as usual, with only the option's text swapped for the shortened one.
void ElidedButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace zelvo
