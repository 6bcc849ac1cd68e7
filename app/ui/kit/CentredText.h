#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zelvo {

// A plain, centred, wrapping text of a page card (loading, empty, failed, signed out), in the
// look's text colour. The colour is given outright and follows the look: below a styled card a
// text is polished with the application's day palette, whatever the look.
QLabel* centredText(const QString& text, int pixelSize, QWidget* parent);

} // namespace zelvo
