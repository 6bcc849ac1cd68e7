/*
 * Draws a plain one-line label whose text is cut at the right to its contents width. Tool-tip
 * requests go to showElidedToolTip, which shows the whole text while it is cut.
 */
#include "ElidedLabel.h"

#include "ElidedToolTip.h"

#include <QPainter>
#include <QStyle>

namespace zelvo {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // Plain text and no wrapping, because shownText measures and elides a single line of the raw
    // text with fontMetrics.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidedLabel::event(QEvent* event) {
    if (showElidedToolTip(this, event, isElided(), text()))
        return true;
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    // visualAlignment turns leading and trailing alignment into left and right for right-to-left
    // layouts, while the elision itself stays at the right.
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, contentsRect(), int(aligned), palette(), isEnabled(),
                          shownText(), foregroundRole());
}

} // namespace zelvo
