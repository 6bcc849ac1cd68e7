#include "OverlayDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zelvo {

OverlayDialog* OverlayDialog::open(QWidget* context, QWidget* content, Placement placement,
                                   const QColor& barrier) {
    QWidget* host = context ? context->window() : nullptr;
    if (!host) {
        delete content;
        return nullptr;
    }
    return new OverlayDialog(host, content, std::move(placement), barrier);
}

OverlayDialog::OverlayDialog(QWidget* host, QWidget* content, Placement placement,
                             const QColor& barrier)
    : QWidget(host), content_(content), placement_(std::move(placement)), barrier_(barrier) {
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
    // Tab starts in the dialog: its first control, or the dialog itself.
    if (QWidget* first = content_->nextInFocusChain(); first && content_->isAncestorOf(first))
        first->setFocus(Qt::PopupFocusReason);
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
    hide();
    if (previousFocus_)
        previousFocus_->setFocus(Qt::PopupFocusReason);
    Q_EMIT dismissed();
    deleteLater();
}

QRect OverlayDialog::centred(const QRect& area, const QSize& contentSize) {
    const QSize size = contentSize.boundedTo(area.size());
    return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToHost();
    // The content grew or shrank (a message under a field): place it again once its layout
    // has settled.
    if (watched == content_ && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &OverlayDialog::fitToHost, Qt::QueuedConnection);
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
    QWidget::keyPressEvent(event);
}

void OverlayDialog::paintEvent(QPaintEvent*) {
    if (barrier_.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), barrier_);
}

void OverlayDialog::fitToHost() {
    setGeometry(parentWidget()->rect());
    content_->setGeometry(placement_(rect(), content_->sizeHint()));
}

} // namespace zelvo
