#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace zelvo {

// How a keyboard meets a scrolling area: through the controls in it (Tab brings each into view,
// the area is no stop of its own), or as a stop of its own for a text that has no control to
// scroll it (the arrow and page keys scroll it; a green frame shows the focus).
enum class ScrollFocus { throughContent, ownStop };

// A frameless area that scrolls its content up and down over whatever lies behind it.
QScrollArea* verticalScroll(QWidget* content, const QString& name, QWidget* parent,
                            ScrollFocus focus = ScrollFocus::throughContent);

} // namespace zelvo
