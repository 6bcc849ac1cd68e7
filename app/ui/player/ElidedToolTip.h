#pragma once

#include <QHelpEvent>
#include <QString>
#include <QToolTip>
#include <QWidget>

namespace zelvo {

// Answers a tool-tip request of a widget that shortens its text: the whole text while it is
// shortened, nothing otherwise. False for any other event, and when the widget has a tool tip of
// its own.
inline bool showElidedToolTip(QWidget* widget, QEvent* event, bool elided, const QString& text) {
    if (event->type() != QEvent::ToolTip || !widget->toolTip().isEmpty())
        return false;
    if (elided)
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
    else
        QToolTip::hideText();
    return true;
}

} // namespace zelvo
