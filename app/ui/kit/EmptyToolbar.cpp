/*
 * A frame of the toolbar's height with a soft drop shadow, its fill set by setDark, and the given
 * controls pushed to its right end by a leading stretch.
 */
#include "EmptyToolbar.h"

#include "Look.h"
#include "Toolbar.h"
#include "settings/Colors.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>

namespace zelvo {

EmptyToolbar::EmptyToolbar(bool dark, const QList<QWidget*>& controls, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("emptyToolbar"));
    setFixedHeight(Toolbar::barHeight);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);
    setDark(dark);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    // The stretch before the controls takes all free space, which pushes them to the right.
    row->addStretch(1);
    for (QWidget* control : controls)
        row->addWidget(control);
}

void EmptyToolbar::setDark(bool dark) {
    // The light fill is read from Look::current() at each call, so calling setDark again repaints
    // with the present look.
    const QColor fill = dark ? Colors::cardColorNight : Look::current().loginCard;
    setStyleSheet(QStringLiteral("#emptyToolbar { background: %1; }").arg(cssColor(fill)));
}

} // namespace zelvo
