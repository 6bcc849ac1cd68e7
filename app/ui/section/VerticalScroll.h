#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace zelvo {

// How a keyboard meets a scrolling area: through the controls in it (Tab brings each into view,
// the area is no stop of its own), or as a stop of its own for a text that has no control to
// scroll it (the arrow and page keys scroll it; a green frame shows the focus).
enum class ScrollFocus { throughContent, ownStop };

// A frameless area that scrolls up and down over whatever lies behind it, still empty. Content
// made as a child of its viewport goes in with setScrolledContent without moving: a tree moved
// under a new parent is styled over again, each of its widgets.
QScrollArea* verticalScroll(const QString& name, QWidget* parent,
                            ScrollFocus focus = ScrollFocus::throughContent);
void setScrolledContent(QScrollArea* scroll, QWidget* content);

// The same area around content made elsewhere.
QScrollArea* verticalScroll(QWidget* content, const QString& name, QWidget* parent,
                            ScrollFocus focus = ScrollFocus::throughContent);

} // namespace zelvo
