#include "VerticalScroll.h"

#include "kit/Look.h"
#include "settings/Colors.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace zelvo {

QScrollArea* verticalScroll(const QString& name, QWidget* parent, ScrollFocus focus) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The bar alone takes the look: a style sheet on the area would style all of its content.
    QScrollBar* bar = scroll->verticalScrollBar();
    const int thickness = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    followLook(
        bar, [bar, thickness] { bar->setStyleSheet(scrollBarStyle(Look::current(), thickness)); });
    if (focus == ScrollFocus::throughContent) {
        scroll->setFocusPolicy(Qt::NoFocus);
    } else {
        // The frame is there, unseen, without the focus too, so the text does not move.
        scroll->setStyleSheet(QStringLiteral("#%1 { border: 2px solid transparent;"
                                             " border-radius: 6px; background: transparent; }"
                                             "#%1:focus { border-color: %2; }")
                                  .arg(name, cssColor(Colors::primaryColor)));
    }
    return scroll;
}

void setScrolledContent(QScrollArea* scroll, QWidget* content) {
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
}

QScrollArea* verticalScroll(QWidget* content, const QString& name, QWidget* parent,
                            ScrollFocus focus) {
    QScrollArea* scroll = verticalScroll(name, parent, focus);
    setScrolledContent(scroll, content);
    return scroll;
}

} // namespace zelvo
