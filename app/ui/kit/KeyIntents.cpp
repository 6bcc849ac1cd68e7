/*
 * Maps Escape and the four arrow keys to the window's keyboard intents. It also lets Return or
 * Enter press the focused button inside a given widget.
 */
#include "KeyIntents.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace zelvo {

std::optional<KeyIntent> intentForKey(int key) {
    switch (key) {
    case Qt::Key_Escape:
        return KeyIntent::clear;
    case Qt::Key_Left:
        return KeyIntent::prevPage;
    case Qt::Key_Right:
        return KeyIntent::nextPage;
    case Qt::Key_Up:
        return KeyIntent::top;
    case Qt::Key_Down:
        return KeyIntent::bottom;
    default:
        // Any other key has no intent, and the caller handles it itself.
        return std::nullopt;
    }
}

bool pressFocusedButton(const QKeyEvent& event, const QWidget* area) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // A null focus widget, or one that is not a button, fails the cast. A button outside `area`,
    // or a disabled one, is left alone.
    if (!button || !area->isAncestorOf(button) || !button->isEnabled())
        return false;
    // `click()` emits the button's signals as a mouse click would.
    button->click();
    return true;
}

} // namespace zelvo
