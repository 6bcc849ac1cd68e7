/*
 * Shows a short plain-text message at the bottom of a page. The constructor styles and places the
 * label, announces it as an accessibility alert and schedules its own deletion after
 * displayMilliseconds. An event filter on the page places it again on each resize. A factory,
 * installed once, makes screen readers see the bar as an alert named by its text. showSnackbar
 * picks the page: the top of the widget's navigation stack when there is one, else the widget's
 * window.
 */
#include "SnackBar.h"

#include "NavigationStack.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

namespace zelvo {
namespace {

// A screen reader announces the message as an alert, by its text.
class AccessibleSnackBar : public QAccessibleWidget {
public:
    explicit AccessibleSnackBar(SnackBar* bar)
        : QAccessibleWidget(bar, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<const SnackBar*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks every installed factory about each class name, so returning null for other classes
// leaves them to other factories or the default.
QAccessibleInterface* accessibleSnackBar(const QString& className, QObject* object) {
    if (className != QLatin1String(SnackBar::staticMetaObject.className()))
        return nullptr;
    auto* bar = qobject_cast<SnackBar*>(object);
    return bar ? new AccessibleSnackBar(bar) : nullptr;
}

} // namespace

SnackBar::SnackBar(const QString& text, QWidget* page) : QLabel(page) {
    // The static initializer runs the install only on the first construction, so the factory is
    // registered once per process.
    static const bool accessibleRoleInstalled =
        (QAccessible::installFactory(&accessibleSnackBar), true);
    Q_UNUSED(accessibleRoleInstalled);
    setObjectName(QStringLiteral("snackBar"));
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setStyleSheet(
        QStringLiteral("#snackBar { background: #323232; color: white; padding: 14px 20px;"
                       " border-radius: 6px; }"));
    page->installEventFilter(this);
    placeAtBottom();
    show();
    raise();
    QAccessibleEvent announced(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&announced);
    // The timer belongs to the bar, so if the page deletes the bar first the pending deletion goes
    // with it.
    QTimer::singleShot(displayMilliseconds, this, &QObject::deleteLater);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeAtBottom();
    return QLabel::eventFilter(watched, event);
}

void SnackBar::placeAtBottom() {
    const QWidget* page = parentWidget();
    const int margin = 24;
    // Example: a 500-pixel page gives 452 and a 1000-pixel page gives 600. Below 148 pixels the
    // floor of 100 takes over.
    const int width = qMin(600, page->width() - 2 * margin);
    setFixedWidth(qMax(width, 100));
    // adjustSize fits the height to the wrapped text at the fixed width, and that height is then
    // used for the bottom position.
    adjustSize();
    move((page->width() - this->width()) / 2, page->height() - height() - margin);
}

namespace ContextExtension {

void showSnackbar(QWidget* context, const QString& text) {
    if (!context)
        return;
    QWidget* page = context->window();
    if (auto* stack = NavigationStack::of(context); stack && stack->top())
        page = stack->top();
    new SnackBar(text, page); // owned by the page, deletes itself when it has been shown
}

} // namespace ContextExtension
} // namespace zelvo
