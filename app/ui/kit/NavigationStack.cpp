/*
 * Keeps pages in a stacked widget with the last one added as the top. Each page it removes is
 * handed to retireWidget, and it emits pageChanged with the page then shown.
 */
#include "NavigationStack.h"

#include "RetireWidget.h"

namespace zelvo {

NavigationStack::NavigationStack(QWidget* parent) : QStackedWidget(parent) {}

void NavigationStack::setRoot(QWidget* page) {
    // Always takes index 0 until none is left, so every old page, the root included, is retired
    // before the new root goes in.
    while (count() > 0) {
        QWidget* old = widget(0);
        removeWidget(old);
        retireWidget(old);
    }
    // Added to an empty stack, the page becomes the current one without a setCurrentWidget call.
    addWidget(page);
    Q_EMIT pageChanged(page);
}

void NavigationStack::push(QWidget* page) {
    addWidget(page);
    setCurrentWidget(page);
    Q_EMIT pageChanged(page);
}

void NavigationStack::pop() {
    if (!canPop())
        return;
    QWidget* closing = widget(count() - 1);
    removeWidget(closing);
    retireWidget(closing);
    // canPop ensured at least two pages, so one remains to be shown as the new top.
    setCurrentIndex(count() - 1);
    Q_EMIT pageChanged(currentWidget());
}

void NavigationStack::popToRoot() {
    while (canPop())
        pop();
}

void NavigationStack::remove(const QList<QWidget*>& pages) {
    bool removed = false;
    for (QWidget* page : pages) {
        if (indexOf(page) < 0)
            continue;
        removeWidget(page);
        retireWidget(page);
        removed = true;
    }
    // No signal when none of the pages was on the stack, or when the stack is now empty.
    if (!removed || count() == 0)
        return;
    setCurrentIndex(count() - 1);
    Q_EMIT pageChanged(currentWidget());
}

NavigationStack* NavigationStack::of(const QWidget* widget) {
    // Starts from the parent, so a stack passed in finds the stack that encloses it, not itself.
    for (QWidget* ancestor = widget ? widget->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        if (auto* stack = qobject_cast<NavigationStack*>(ancestor))
            return stack;
    }
    return nullptr;
}

} // namespace zelvo
