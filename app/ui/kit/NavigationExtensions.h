#pragma once

#include <QWidget>
#include <functional>

namespace zelvo {

// "Close my page": a page closes itself through the navigation stack that holds it.
namespace NavigationExtensions {
// Closes the top page of the navigation stack that encloses the widget.
void pop(const QWidget* context);
// An action that does the same later, with the captured widget.
std::function<void()> popAction(const QWidget* context);
} // namespace NavigationExtensions

} // namespace zelvo
