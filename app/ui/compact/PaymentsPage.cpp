/*
 * Shows the order history through a QStackedWidget holding four panes: a loading indicator, a
 * scrolled column of PaymentsItem rows, a centred message and a failure text with a retry button.
 * request replaces the PaymentsPageState holder and starts its fetch, and both its fetched and
 * fetchFailed signals lead to build. build reads the sign-in token, the failure flag and the
 * holder's answer, then chooses a pane through show, which records the choice and emits
 * showsChanged.
 */
#include "PaymentsPage.h"

#include "CompactTitleBar.h"
#include "PaymentsItem.h"
#include "accounts/PaymentsPageState.h"
#include "base/StartDetached.h"
#include "kit/LoadingIndicator.h"
#include "kit/Look.h"
#include "kit/MyOutlinedButton.h"
#include "kit/NavigationExtensions.h"
#include "settings/Preferences.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

Q_LOGGING_CATEGORY(logCompactPayments, "zelvo.payments")

namespace {
constexpr int headerHeight = 56;
} // namespace

PaymentsPage::PaymentsPage(QWidget* parent) : QWidget(parent), body_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("compactPaymentsPage"));
    setAccessibleName(qtTrId("payments.title"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CompactTitleBar(qtTrId("payments.title"), this));
    column->addWidget(buildHeader());

    // The four panes are built without a parent and handed to the stack below.
    loadingBox_ = loadingIndicator(120, Qt::AlignHCenter | Qt::AlignTop);

    rows_ = new QWidget;
    rowColumn_ = new QVBoxLayout(rows_);
    rowColumn_->setContentsMargins(4, 0, 4, 0);
    rowColumn_->setSpacing(0);
    // The trailing stretch keeps rows packed at the top. It must stay the column's last item,
    // because orderCount and the rebuild in build rely on that.
    rowColumn_->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(rows_);
    scroll->viewport()->setAutoFillBackground(false);
    rows_->setAutoFillBackground(false);
    ordersBox_ = scroll;

    message_ = new QLabel;
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    messageBox_ = centred(message_);
    failedBox_ = buildFailed();
    for (QWidget* part : {loadingBox_, ordersBox_, messageBox_, failedBox_})
        body_->addWidget(part);
    column->addWidget(body_, 1);

    followLook(this, [this] {
        const Look look = Look::current();
        QPalette colours = palette();
        colours.setColor(QPalette::Window, look.background);
        setPalette(colours);
        message_->setStyleSheet(
            QStringLiteral("color: %1; font-size: 16px;").arg(cssColor(look.textDark)));
    });
    request();
}

QWidget* PaymentsPage::buildHeader() {
    QWidget* header = PaymentsItem::columnsRow({qtTrId("payments.id"), qtTrId("payments.date"),
                                                qtTrId("payments.tizim"), qtTrId("payments.price")},
                                               true, this);
    header->setObjectName(QStringLiteral("paymentsHeader"));
    header->setFixedHeight(headerHeight);
    return header;
}

QWidget* PaymentsPage::centred(QLabel* label) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    column->addWidget(label);
    column->addStretch(2);
    return box;
}

QWidget* PaymentsPage::buildFailed() {
    auto* text = new QLabel(qtTrId("payments.load_failed"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;").arg(cssColor(Look::current().textDark)));
    auto* box = centred(text);
    auto* again = new MyOutlinedButton(
        qtTrId("common.retry"), QString(), false, [this] { retry(); }, box);
    again->setObjectName(QStringLiteral("paymentsRetry"));
    // The centred box holds stretch, label, stretch, so index 2 puts the button between the label
    // and the lower stretch.
    static_cast<QVBoxLayout*>(box->layout())->insertWidget(2, again, 0, Qt::AlignHCenter);
    return box;
}

void PaymentsPage::request() {
    // A new holder for each request: the holder's limit of one request per two seconds is for
    // redraws, not for a retry the user asked for.
    delete state_;
    state_ = new PaymentsPageState(this);
    failed_ = false;
    connect(state_, &PaymentsPageState::fetched, this, &PaymentsPage::build);
    connect(state_, &PaymentsPageState::fetchFailed, this, [this] {
        failed_ = true;
        build();
    });
    // Building before the fetch puts up a pane at once, from the token and the new holder's
    // current answer.
    build();
    startDetached(state_->getList(),
                  {logCompactPayments(), QStringLiteral("Fetching the order history")});
}

void PaymentsPage::retry() {
    request();
}

void PaymentsPage::build() {
    const QString token = Preferences::instance().getToken();
    // Signed out takes precedence over a failure or a stored answer. The message label is shared
    // with the empty case, so its text is set each time.
    if (token.isEmpty()) {
        message_->setText(qtTrId("payments.login"));
        show(Shows::signedOut);
        return;
    }
    if (failed_) {
        show(Shows::failed);
        return;
    }
    // A null answer for the current token is shown as loading.
    const PaymentsModel* answer = state_->answerFor(token);
    if (!answer) {
        show(Shows::loading);
        return;
    }
    // Only a present but empty list counts as empty. An answer with no items at all falls through
    // and shows the orders pane with zero rows.
    if (answer->items && answer->items->isEmpty()) {
        message_->setText(qtTrId("payments.no_item"));
        show(Shows::empty);
        return;
    }
    // Removes every item but the last one, the stretch. The new rows then go in at indexes 0 to
    // n-1 so the stretch stays last.
    while (rowColumn_->count() > 1)
        delete rowColumn_->takeAt(0)->widget();
    const QList<PaymentsOrder> orders = answer->items.value_or(QList<PaymentsOrder>());
    for (qsizetype index = 0; index < orders.size(); ++index)
        rowColumn_->insertWidget(int(index), new PaymentsItem(orders.at(index), rows_));
    show(Shows::orders);
}

void PaymentsPage::show(Shows what) {
    shows_ = what;
    QWidget* part = loadingBox_;
    switch (what) {
    case Shows::loading:
        break;
    case Shows::orders:
        part = ordersBox_;
        break;
    case Shows::signedOut:
    case Shows::empty:
        part = messageBox_;
        break;
    case Shows::failed:
        part = failedBox_;
        break;
    }
    body_->setCurrentWidget(part);
    Q_EMIT showsChanged();
}

int PaymentsPage::orderCount() const {
    // One less than the layout count, to leave out the stretch: with three orders the count is 4
    // and this returns 3.
    return rowColumn_->count() - 1;
}

QWidget* PaymentsPage::orderRow(int index) const {
    // Indexes 0 to orderCount-1 return rows. Index orderCount reaches the stretch, whose widget is
    // null, and past that itemAt returns null.
    return rowColumn_->itemAt(index) ? rowColumn_->itemAt(index)->widget() : nullptr;
}

void PaymentsPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape leaves the page through NavigationExtensions::pop instead of passing the key to
        // the parent.
        NavigationExtensions::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
