/*
 * Hosts the application's root widget. Unless made with Start::Manually, the view starts
 * zelvo::main on the first turn of the event loop. setRoot retires any earlier root, filters the
 * new one, and reports its first paint through firstFramePainted.
 */
#include "EngineView.h"

#include "Main.h"
#include "base/StartDetached.h"
#include "kit/RetireWidget.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zelvo {
EngineView::EngineView(QWidget* parent, Start start) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (start == Start::RunMain)
        QTimer::singleShot(0, this, [this] {
            startDetached(zelvo::main(this),
                          {logStartup(), QStringLiteral("Starting the application")});
        });
}

EngineView::~EngineView() = default;

EngineView* EngineView::makeTopLevel() {
    auto* view = new EngineView(nullptr, Start::Manually);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    return view;
}

void EngineView::setRoot(QWidget* root) {
    if (root_)
        retireWidget(root_);
    root_ = root;
    // Reset so the new root's first paint is reported again.
    firstFrameSeen_ = false;
    root_->installEventFilter(this);
    layout()->addWidget(root_);
    root_->show();
}

bool EngineView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == root_ && event->type() == QEvent::Paint && !firstFrameSeen_) {
        firstFrameSeen_ = true;
        // The signal is queued to the next loop turn, so it fires after the paint event has been
        // handled.
        QTimer::singleShot(0, this, &EngineView::firstFramePainted);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zelvo
