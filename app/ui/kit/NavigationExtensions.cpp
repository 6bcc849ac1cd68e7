/*
 * Lets a page close itself through the nearest enclosing NavigationStack, now or later.
 */
#include "NavigationExtensions.h"

#include "NavigationStack.h"

#include <QPointer>

namespace zelvo::NavigationExtensions {

void pop(const QWidget* context) {
    if (auto* stack = NavigationStack::of(context))
        stack->pop();
}

std::function<void()> popAction(const QWidget* context) {
    // The QPointer turns null if the widget is deleted first, so a late call then does nothing.
    QPointer<const QWidget> captured(context);
    return [captured] {
        if (captured)
            pop(captured);
    };
}

} // namespace zelvo::NavigationExtensions
