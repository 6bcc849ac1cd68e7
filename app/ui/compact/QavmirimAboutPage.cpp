/*
 * Shows the section author's texts in a stacked widget with four panes: loading, a scrolling
 * column of cards, an empty note, and a failure pane with a retry button. show() picks the pane
 * and emits showsChanged. load() raises a generation number and reads without waiting. read()
 * drops its result if the page is gone or a newer load has started. showTexts() replaces every
 * card.
 */
#include "QavmirimAboutPage.h"

#include "CompactTitleBar.h"
#include "QavmirimAboutDetailPage.h"
#include "base/StartDetached.h"
#include "catalogue/StringExtensions.h"
#include "kit/CentredText.h"
#include "kit/LoadingIndicator.h"
#include "kit/Look.h"
#include "kit/MyOutlinedButton.h"
#include "kit/NavigationExtensions.h"
#include "kit/NavigationStack.h"
#include "section/QavmirimHelper.h"
#include "section/SectionLogging.h"
#include "settings/Colors.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

QavmirimAboutPage::QavmirimAboutPage(QWidget* parent)
    : QWidget(parent), body_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("qavmirimAboutPage"));
    setAccessibleName(qtTrId("qavmirim.about_qavmirim"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CompactTitleBar(qtTrId("qavmirim.about_qavmirim"), this));

    loadingBox_ = loadingIndicator(120);

    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("textCards"));
    cardColumn_ = new QVBoxLayout(cards);
    cardColumn_->setContentsMargins(16, 12, 16, 16);
    cardColumn_->setSpacing(12);
    // The stretch comes first, and cards are inserted before it, so they stay at the top, in list
    // order.
    cardColumn_->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("textScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(cards);
    scroll->viewport()->setAutoFillBackground(false);
    listBox_ = scroll;

    emptyText_ = centredText(qtTrId("qavmirim.texts_empty"), 16, nullptr);
    failedBox_ = buildFailed();
    // show() selects panes by widget, not by position, so this order is not relied on.
    for (QWidget* part : {loadingBox_, listBox_, static_cast<QWidget*>(emptyText_), failedBox_})
        body_->addWidget(part);
    column->addWidget(body_, 1);
    followLook(this, [this] {
        const Look look = Look::current();
        QPalette colours = palette();
        colours.setColor(QPalette::Window, look.background);
        setPalette(colours);
        setStyleSheet(
            QStringLiteral("#textScroll, #textCards { background: transparent; }"
                           "QLabel { color: %1; }"
                           "#textCard { background: %2; border-radius: 10px;"
                           " text-align: left; padding: 14px 16px; font-size: 16px;"
                           " color: %1; border: none; }"
                           "#textCard:focus { border: 2px solid %3; }")
                .arg(cssColor(look.textDark), cssColor(look.card), cssColor(Colors::primaryColor)));
    });
    // Reading starts as soon as the page is built.
    load();
}

QWidget* QavmirimAboutPage::buildFailed() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(centredText(qtTrId("qavmirim.texts_failed"), 16, box));
    auto* again = new MyOutlinedButton(
        qtTrId("common.retry"), QString(), false, [this] { load(); }, box);
    again->setObjectName(QStringLiteral("retryTexts"));
    column->addWidget(again, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return box;
}

void QavmirimAboutPage::load() {
    show(Shows::loading);
    // The counter goes up before read gets its copy. For example, a first load is 1 and a retry is
    // 2; when the first read ends late, it sees 1 ≠ 2 and shows nothing.
    startDetached(read(++generation_),
                  {logSection(), QStringLiteral("Reading the section's texts")});
}

QCoro::Task<> QavmirimAboutPage::read(int generation) {
    QPointer<QavmirimAboutPage> self(this);
    // An empty optional means the read threw. An empty list is a success, and it is shown as the
    // empty pane.
    std::optional<QList<QavmirimModel>> texts;
    try {
        QCoro::Task<QList<QavmirimModel>> reading = QavmirimHelper::instance().getList();
        texts = co_await reading;
    } catch (const std::exception& failure) {
        qCWarning(logSection) << "The section's texts could not be read:" << failure.what();
    }
    // self is checked first, because generation_ is a member of a page that may be gone.
    if (!self || generation != generation_)
        co_return;
    if (!texts) {
        show(Shows::failed);
        co_return;
    }
    showTexts(*texts);
}

QWidget* QavmirimAboutPage::card(const QavmirimModel& text) {
    const QString title = StringExtensions::maybeLatin(text.title);
    auto* card = new QPushButton(title);
    card->setObjectName(QStringLiteral("textCard"));
    card->setCursor(Qt::PointingHandCursor);
    card->setAccessibleName(title);
    card->setMinimumHeight(52);
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    card->setGraphicsEffect(shadow);
    // The text is captured by value, so each card keeps its own copy for openText.
    connect(card, &QPushButton::clicked, this, [this, text] { openText(text); });
    return card;
}

void QavmirimAboutPage::showTexts(const QList<QavmirimModel>& texts) {
    // Deleting a widget also takes it out of its layout, so only the stretch remains before the
    // new cards go in.
    for (QWidget* old : std::as_const(cards_))
        delete old;
    cards_.clear();
    if (texts.isEmpty()) {
        show(Shows::empty);
        return;
    }
    for (const QavmirimModel& text : texts) {
        QWidget* shown = card(text);
        // Inserting at the current count puts the third card at index 2, just before the stretch.
        cardColumn_->insertWidget(int(cards_.size()), shown);
        cards_.append(shown);
    }
    show(Shows::texts);
}

void QavmirimAboutPage::show(Shows what) {
    shows_ = what;
    switch (what) {
    case Shows::loading:
        body_->setCurrentWidget(loadingBox_);
        break;
    case Shows::texts:
        body_->setCurrentWidget(listBox_);
        break;
    case Shows::empty:
        body_->setCurrentWidget(emptyText_);
        break;
    case Shows::failed:
        body_->setCurrentWidget(failedBox_);
        break;
    }
    Q_EMIT showsChanged();
}

// Without an enclosing navigation stack the tap is logged and ignored; the detail page is parented
// to the stack.
void QavmirimAboutPage::openText(const QavmirimModel& text) {
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack) {
        qCWarning(logSection) << "The texts page lies on no navigation stack";
        return;
    }
    stack->push(new QavmirimAboutDetailPage(text, stack));
}

void QavmirimAboutPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        NavigationExtensions::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
