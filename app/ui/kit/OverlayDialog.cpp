#include "OverlayDialog.h"

#include "KeyIntents.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace zelvo {
namespace {

// A screen reader hears the dialog role and the content's name, not the barrier's object name.
class AccessibleOverlay : public QAccessibleWidget {
public:
    explicit AccessibleOverlay(OverlayDialog* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog), dialog_(dialog) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return dialog_->content()->accessibleName();
        if (kind == QAccessible::Description)
            return dialog_->content()->accessibleDescription();
        return QAccessibleWidget::text(kind);
    }

private:
    OverlayDialog* dialog_;
};

QAccessibleInterface* accessibleOverlay(const QString& className, QObject* object) {
    if (className != QLatin1String(OverlayDialog::staticMetaObject.className()))
        return nullptr;
    auto* dialog = qobject_cast<OverlayDialog*>(object);
    return dialog ? new AccessibleOverlay(dialog) : nullptr;
}

// A control the user types into, as a screen reader sees it.
bool isField(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible && accessible->role() == QAccessible::EditableText &&
           !accessible->state().readOnly;
}

bool isDefaultButton(QWidget* widget) {
    const auto* button = qobject_cast<QPushButton*>(widget);
    return button && button->isDefault();
}

// Rows as the eye reads them: a control whose middle lies within the height of the first
// control of a row belongs to that row; rows go top to bottom, a row left to right.
void sortAsSeen(QList<QWidget*>& widgets, const QWidget* frame) {
    const auto area = [frame](const QWidget* widget) {
        return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
    };
    std::stable_sort(widgets.begin(), widgets.end(),
                     [&area](QWidget* a, QWidget* b) { return area(a).top() < area(b).top(); });
    auto rowStart = widgets.begin();
    while (rowStart != widgets.end()) {
        const int rowBottom = area(*rowStart).bottom();
        auto rowEnd = std::find_if(rowStart, widgets.end(), [&](QWidget* widget) {
            return area(widget).center().y() > rowBottom;
        });
        std::stable_sort(rowStart, rowEnd, [&area](QWidget* a, QWidget* b) {
            return area(a).left() < area(b).left();
        });
        rowStart = rowEnd;
    }
}

} // namespace

OverlayDialog* OverlayDialog::open(QWidget* context, QWidget* content, Placement placement,
                                   const QColor& barrier) {
    QWidget* host = context ? context->window() : nullptr;
    if (!host) {
        delete content;
        return nullptr;
    }
    return new OverlayDialog(host, content, std::move(placement), barrier);
}

OverlayDialog* OverlayDialog::openOn(QWidget* host, QWidget* content, Placement placement,
                                     const QColor& barrier) {
    if (!host) {
        delete content;
        return nullptr;
    }
    return new OverlayDialog(host, content, std::move(placement), barrier);
}

OverlayDialog::OverlayDialog(QWidget* host, QWidget* content, Placement placement,
                             const QColor& barrier)
    : QWidget(host), content_(content), placement_(std::move(placement)), barrier_(barrier) {
    static const bool accessibleRoleInstalled =
        (QAccessible::installFactory(&accessibleOverlay), true);
    Q_UNUSED(accessibleRoleInstalled);
    setObjectName(QStringLiteral("overlayDialog"));
    setFocusPolicy(Qt::StrongFocus);
    previousFocus_ = host->focusWidget();
    content_->setParent(this);
    host->installEventFilter(this);
    content_->installEventFilter(this);
    fitToHost();
    show();
    raise();
    content_->show();
    QAccessibleEvent opened(this, QAccessible::DialogStart);
    QAccessible::updateAccessibility(&opened);
    focusFirstControl();
}

void OverlayDialog::focusFirstControl() {
    const QList<QWidget*> stops = tabStops();
    auto target = std::find_if(stops.begin(), stops.end(), isField);
    if (target == stops.end())
        target = std::find_if(stops.begin(), stops.end(), isDefaultButton);
    if (target == stops.end())
        target = stops.begin();
    if (target != stops.end())
        (*target)->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

QList<OverlayDialog*> OverlayDialog::openOver(const QWidget* context) {
    QList<OverlayDialog*> open;
    if (!context)
        return open;
    const auto all = context->window()->findChildren<OverlayDialog*>(Qt::FindDirectChildrenOnly);
    for (OverlayDialog* dialog : all) {
        if (!dialog->dismissed_)
            open.append(dialog);
    }
    return open;
}

void OverlayDialog::closeEnclosing(const QWidget* context) {
    for (QObject* object = const_cast<QWidget*>(context); object; object = object->parent()) {
        if (auto* dialog = qobject_cast<OverlayDialog*>(object)) {
            dialog->dismiss();
            return;
        }
    }
}

void OverlayDialog::dismiss() {
    if (dismissed_)
        return;
    dismissed_ = true;
    QAccessibleEvent closed(this, QAccessible::DialogEnd);
    QAccessible::updateAccessibility(&closed);
    const QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = !focused || focused == this || isAncestorOf(focused);
    hide();
    // A dialog opened from this one returns the focus to where this one took it from.
    for (OverlayDialog* other : openOver(this)) {
        if (other->previousFocus_ && isAncestorOf(other->previousFocus_))
            other->previousFocus_ = previousFocus_;
    }
    // A dialog opened over this one keeps the focus it has.
    if (hadFocus)
        restoreFocus();
    Q_EMIT dismissed();
    deleteLater();
}

void OverlayDialog::restoreFocus() {
    if (previousFocus_ && previousFocus_->isVisible()) {
        previousFocus_->setFocus(Qt::PopupFocusReason);
        return;
    }
    const QList<OverlayDialog*> open = openOver(this);
    if (!open.isEmpty())
        open.last()->focusFirstControl();
    else
        parentWidget()->setFocus(Qt::PopupFocusReason);
}

QRect OverlayDialog::centred(const QRect& area, const QSize& contentSize) {
    const QSize size = contentSize.boundedTo(area.size());
    return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToHost();
    // The content grew or shrank (a message under a field): its layout has just been worked
    // out (a layout sees the request before any filter), so it is placed again at once and
    // never shown pressed into its old size.
    if (watched == content_ && event->type() == QEvent::LayoutRequest)
        fitToHost();
    return QWidget::eventFilter(watched, event);
}

QList<QWidget*> OverlayDialog::tabStops() const {
    QList<QWidget*> stops;
    for (QWidget* widget = nextInFocusChain(); widget && widget != this;
         widget = widget->nextInFocusChain()) {
        if (content_->isAncestorOf(widget) && widget->isVisibleTo(content_) &&
            widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            stops.append(widget);
    }
    sortAsSeen(stops, content_);
    return stops;
}

bool OverlayDialog::focusNextPrevChild(bool next) {
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    const int current = stops.indexOf(QApplication::focusWidget());
    int target = 0;
    if (current < 0)
        target = next ? 0 : int(stops.size()) - 1;
    else
        target = (current + (next ? 1 : -1) + int(stops.size())) % int(stops.size());
    stops.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OverlayDialog::mousePressEvent(QMouseEvent* event) {
    if (!content_->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void OverlayDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    if (pressFocusedButton(*event, content_))
        return;
    QWidget::keyPressEvent(event);
}

// A dialog over a page that another page covered takes the focus back when its page shows again.
void OverlayDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QWidget* focused = QApplication::focusWidget();
    const bool focusInside = focused && (focused == this || isAncestorOf(focused));
    if (dismissed_ || focusInside)
        return;
    // Only the top one of the dialogs over the same widget.
    const auto over = parentWidget()->findChildren<OverlayDialog*>(Qt::FindDirectChildrenOnly);
    for (auto later = over.rbegin(); later != over.rend() && *later != this; ++later) {
        if (!(*later)->dismissed_)
            return;
    }
    focusFirstControl();
}

void OverlayDialog::paintEvent(QPaintEvent*) {
    if (barrier_.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), barrier_);
}

// A content with wrapped texts needs more height at its width than its size hint says: the hint
// is taken at the texts' own preferred widths.
void OverlayDialog::fitToHost() {
    setGeometry(parentWidget()->rect());
    QSize wanted = content_->sizeHint().expandedTo(content_->minimumSizeHint());
    if (content_->hasHeightForWidth())
        wanted.setHeight(qMax(wanted.height(), content_->heightForWidth(wanted.width())));
    content_->setGeometry(placement_(rect(), wanted));
}

} // namespace zelvo
