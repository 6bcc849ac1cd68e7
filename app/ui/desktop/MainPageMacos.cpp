#include "MainPageMacos.h"

#include "DesktopFeatureScreens.h"
#include "LeftPageMain.h"
#include "ScreensMacos.h"
#include "kit/KeyIntents.h"
#include "kit/NavigationStack.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace zelvo {

MainPageMacos::MainPageMacos(NavigationStack& windowStack) : QWidget(&windowStack) {
    // The features open each other's screens through the main window.
    FeatureScreens::provide(std::make_unique<DesktopFeatureScreens>());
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
