#pragma once

#include <QStackedWidget>

namespace zelvo {

// A stack of pages: the top page is shown; popping deletes it and shows the one below. The
// root page stays.
class NavigationStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit NavigationStack(QWidget* parent = nullptr);

    void setRoot(QWidget* page);
    void push(QWidget* page);
    bool canPop() const { return count() > 1; }
    // Closes the top page; does nothing on the root page.
    void pop();
    void popToRoot();
    // Removes the given pages wherever they lie (pages not on the stack are ignored); the page
    // then on top is shown.
    void remove(const QList<QWidget*>& pages);
    QWidget* top() const { return currentWidget(); }

    // The nearest stack that holds the widget, or null.
    static NavigationStack* of(const QWidget* widget);

Q_SIGNALS:
    void pageChanged(QWidget* top);
};

} // namespace zelvo
