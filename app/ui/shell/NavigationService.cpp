/*
 * Pops navigation stacks: the global one through the shared page-frame key, or whichever stack
 * encloses a given widget, either at once or later through a stored action.
 */
#include "NavigationService.h"

#include "NavigationKeys.h"
#include "NavigationStack.h"

namespace zelvo {

QPointer<QWidget>& NavigationService::globalKey() {
    return NavigationKeys::instance().globalKey;
}

void NavigationService::popTop() {
    NavigationExtensions::pop(globalKey());
}

namespace NavigationExtensions {

// Nothing happens when no enclosing stack is found, for example for a null widget.
void pop(const QWidget* context) {
    if (auto* stack = NavigationStack::of(context))
        stack->pop();
}

std::function<void()> popAction(const QWidget* context) {
    QPointer<const QWidget> captured(context);
    // The guarded pointer turns null if the widget is destroyed before the action runs, so a late
    // call then does nothing.
    return [captured] {
        if (captured)
            pop(captured);
    };
}

} // namespace NavigationExtensions
} // namespace zelvo
