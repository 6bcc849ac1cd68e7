#pragma once

#include <functional>

class QPushButton;
class QWidget;

namespace zelvo {

// A full-width row of the profile page showing the text id's translation; a tap runs `tapped`.
QPushButton* myProfileButton(std::function<void()> tapped, const char* textKey, QWidget* parent);

} // namespace zelvo
