#pragma once

#include <Qt>

class QWidget;

namespace zelvo {

// A running busy bar of the given width, named for screen readers in the current language, in a
// holder that places it.
QWidget* loadingIndicator(int width, Qt::Alignment placement = Qt::AlignCenter);

} // namespace zelvo
