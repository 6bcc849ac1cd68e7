#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace zelvo {

// Reaches the application window's navigation stack (the one that holds the main window
// itself) from anywhere, through the widget the main window marks as its page frame.
class NavigationService {
public:
    static QPointer<QWidget>& globalKey();
    // Closes the top page of the application window's navigation stack.
    static void popTop();
};

namespace NavigationExtensions {
// Closes the top page of the navigation stack that encloses the widget.
void pop(const QWidget* context);
// An action that does the same later, with the captured widget.
std::function<void()> popAction(const QWidget* context);
} // namespace NavigationExtensions

} // namespace zelvo
