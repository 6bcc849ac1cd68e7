#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace zelvo {

// A frameless area that scrolls its content up and down over whatever lies behind it.
QScrollArea* verticalScroll(QWidget* content, const QString& name, QWidget* parent);

} // namespace zelvo
