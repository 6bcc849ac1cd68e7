/*
 * Builds a page frame: a title bar with a title and right-aligned actions above one body widget,
 * plus an optional bottom widget laid over the lower edge. A page either sets its own body or adds
 * children, which creates a scrolling column as the body. Without a back arrow the bar starts at
 * expandedHeight and shrinks as the body scrolls; setBackTo with an arrow fixes it at
 * collapsedHeight. The back arrow and Escape both remove the page from the stack given to
 * setBackTo.
 */
#include "MyNestedAppBar.h"

#include "CompactPainting.h"
#include "kit/FollowLanguage.h"
#include "kit/IconButton.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

namespace zelvo {

MyNestedAppBar::MyNestedAppBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("myNestedAppBar"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("titleBar"));
    bar_->setFixedHeight(expandedHeight);
    auto* barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(16, 0, 8, 8);
    title_ = new QLabel(bar_);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(CompactPainting::font(22, 600));
    title_->setAccessibleName(QString());
    barLayout->addWidget(title_, 1, Qt::AlignLeft | Qt::AlignBottom);
    actions_ = new QHBoxLayout();
    actions_->setSpacing(0);
    barLayout->addLayout(actions_);
    barLayout->setAlignment(actions_, Qt::AlignRight | Qt::AlignBottom);
    layout_->addWidget(bar_);
    // Only a title set by key is translated again; a text set through setTitleText stays as it is.
    followLanguage(this, [this] {
        if (titleKey_)
            title_->setText(qtTrId(titleKey_));
    });
    followLook(this, [this] { applyLook(); });
}

void MyNestedAppBar::applyLook() {
    const Look look = Look::current();
    // The palette colour is only painted if the widget fills its background, so the bar covers
    // what lies behind it with the look's background colour.
    setAutoFillBackground(true);
    QPalette shown = palette();
    shown.setColor(QPalette::Window, look.background);
    shown.setColor(QPalette::WindowText, look.textDark);
    setPalette(shown);
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(look.textDark)));
}

void MyNestedAppBar::setTitleKey(const char* key) {
    titleKey_ = key;
    title_->setText(qtTrId(key));
}

void MyNestedAppBar::setTitleText(const QString& text) {
    titleKey_ = nullptr;
    title_->setText(text);
}

QString MyNestedAppBar::title() const {
    return title_->text();
}

void MyNestedAppBar::addAction(QWidget* action) {
    // Actions are reparented into the bar and appended, so they sit in the order they are added,
    // to the right of the title.
    action->setParent(bar_);
    actions_->addWidget(action);
}

IconButton* MyNestedAppBar::addIconAction(const char* nameKey, const QString& asset,
                                          std::function<void()> tapped) {
    auto* button = new IconButton(nameKey, 24, bar_);
    followLook(button, [button, asset] {
        const Look look = Look::current();
        button->showIcon(asset, look.dark ? QColor(Qt::white) : look.textDark);
    });
    connect(button, &QToolButton::clicked, this, [tapped = std::move(tapped)] { tapped(); });
    addAction(button);
    return button;
}

void MyNestedAppBar::setBody(QWidget* body) {
    body_ = body;
    body->setParent(this);
    layout_->addWidget(body, 1);
    // Only a scroll-area body collapses the bar; any other body leaves the bar at its height.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(body))
        collapseWhileScrolling(area);
    placeBottom();
}

void MyNestedAppBar::addChild(QWidget* child) {
    if (!column_) {
        column_ = new QScrollArea(this);
        column_->setObjectName(QStringLiteral("pageColumn"));
        column_->setWidgetResizable(true);
        column_->setFrameShape(QFrame::NoFrame);
        column_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A phone page scrolls by dragging, the wheel and the keys; a bar would cover its edge.
        column_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* inner = new QWidget(column_);
        inner->setObjectName(QStringLiteral("pageColumnContent"));
        children_ = new QVBoxLayout(inner);
        children_->setContentsMargins(0, 0, 0, 0);
        children_->setSpacing(0);
        // The trailing stretch keeps the children packed at the top. New children are inserted
        // just before it, so count() - 1 is always the stretch's index.
        children_->addStretch(1);
        column_->setWidget(inner);
        column_->viewport()->setAutoFillBackground(false);
        inner->setAutoFillBackground(false);
        // Dragging with the left button scrolls the column through QScroller, as touch scrolling
        // does on a phone.
        QScroller::grabGesture(column_->viewport(), QScroller::LeftMouseButtonGesture);
        setBody(column_);
    }
    children_->insertWidget(children_->count() - 1, child);
}

void MyNestedAppBar::setBottom(QWidget* bottom) {
    bottom_ = bottom;
    bottom->setParent(this);
    bottom->show();
    placeBottom();
}

void MyNestedAppBar::setBackTo(NavigationStack* stack, bool arrow) {
    backTo_ = stack;
    if (!arrow)
        return;
    auto* back = new IconButton("compact.back", 24, bar_);
    back->setObjectName(QStringLiteral("backButton"));
    followLook(back, [back] {
        const Look look = Look::current();
        back->showIcon(QStringLiteral("assets/images/arrow-left.svg"),
                       look.dark ? QColor(Qt::white) : look.textDark);
    });
    connect(back, &QToolButton::clicked, this, [this] {
        if (backTo_)
            backTo_->remove({this});
    });
    // The arrow goes in front of the title, and the bar is fixed low for good; lowBar_ then stops
    // any collapsing.
    static_cast<QHBoxLayout*>(bar_->layout())->insertWidget(0, back, 0, Qt::AlignBottom);
    bar_->setFixedHeight(collapsedHeight);
    lowBar_ = true;
}

int MyNestedAppBar::barHeight() const {
    return bar_->height();
}

void MyNestedAppBar::collapseWhileScrolling(QAbstractScrollArea* area) {
    if (lowBar_)
        return; // a page with a back arrow keeps its low bar
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &MyNestedAppBar::collapseTo);
}

void MyNestedAppBar::collapseTo(int offset) {
    if (lowBar_)
        return;
    // The height is expandedHeight minus the scroll offset, never below collapsedHeight, and a
    // negative offset counts as 0. E.g. an offset of 10 makes the bar expandedHeight - 10 tall,
    // and far down the page it stays at collapsedHeight.
    bar_->setFixedHeight(qMax(collapsedHeight, expandedHeight - qMax(0, offset)));
}

void MyNestedAppBar::placeBottom() {
    if (!bottom_)
        return;
    const int height = bottom_->sizeHint().height();
    // The bottom widget is outside the layout. It gets its hinted height at the page's lower edge,
    // at full width, and is raised above the body it covers.
    bottom_->setGeometry(0, this->height() - height, width(), height);
    bottom_->raise();
}

void MyNestedAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Placed again on every resize, since no layout moves the bottom widget.
    placeBottom();
}

void MyNestedAppBar::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the page only when a stack is set; otherwise the key goes on to QWidget's own
    // handling.
    if (event->key() == Qt::Key_Escape && backTo_) {
        backTo_->remove({this});
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
