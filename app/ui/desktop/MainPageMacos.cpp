#include "MainPageMacos.h"

#include "LeftPageMain.h"
#include "ScreensMacos.h"
#include "kit/NavigationStack.h"

#include <QApplication>
#include <QHBoxLayout>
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
        return std::nullopt;
    }
}

MainPageMacos::MainPageMacos(NavigationStack& windowStack) : QWidget(&windowStack) {
    setObjectName(QStringLiteral("mainPageMacos"));
    // It holds the focus for Escape when no control does, but draws no focus of its own, so Tab
    // passes it by.
    setFocusPolicy(Qt::ClickFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    pane_ = new NavigationStack(this);
    pane_->setObjectName(QStringLiteral("rightPane"));
    left_ = new LeftPageMain(pane_, this);
    screens_ = new ScreensMacos(pane_, windowStack);
    pane_->setRoot(screens_);
    row->addWidget(left_);
    row->addWidget(pane_, 1);
    left_->raise(); // its shadow lies over the right pane
}

void MainPageMacos::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void MainPageMacos::keyPressEvent(QKeyEvent* event) {
    const auto intent = intentForKey(event->key());
    if (intent == KeyIntent::clear) {
        clearAction();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainPageMacos::clearAction() {
    pane_->pop(); // does nothing on the root page
}

} // namespace zelvo
