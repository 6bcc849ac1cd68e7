/*
 * Builds the order history page and rebuilds its content card whenever the data, the language, the
 * look or the sign-in state changes. The constructor stacks a toolbar over a styled container that
 * holds body_. It connects the state's fetched signal, the look and the sign-in change to build,
 * and fetchFailed to a notice. build reads the current token, asks the state for that token's
 * answer, and starts a fetch when there is none. It then replaces content_ with a sign-in prompt,
 * an empty-history text or the table from buildTable, recording the choice in shown_ and
 * orderRows_.
 */
#include "PaymentsPageDesktop.h"

#include "PaymentsItemDesktop.h"
#include "accounts/PaymentsPageState.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "kit/CentredText.h"
#include "kit/FeatureScreens.h"
#include "kit/Look.h"
#include "kit/StyledContainer.h"
#include "kit/Toolbar.h"
#include "settings/Preferences.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

// This category labels the log output of the detached history fetch started in build.
Q_LOGGING_CATEGORY(logPaymentsPage, "zelvo.payments")

namespace {

QLabel* middleText(const QString& text, QWidget* parent) {
    QLabel* label = centredText(text, 18, parent);
    label->setObjectName(QStringLiteral("paymentsText"));
    return label;
}

QWidget* insetDivider(const QColor& color, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    // The 16 px side margins inset each rule from the row edges.
    layout->setContentsMargins(16, 0, 16, 0);
    auto* line = new QFrame(holder);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(cssColor(color)));
    layout->addWidget(line);
    return holder;
}

} // namespace

PaymentsPageDesktop::PaymentsPageDesktop(PaymentsPageState* state, NavigationStack& windowStack,
                                         QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("paymentsPage"));
    setAccessibleName(qtTrId("payments.title"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The search field changes nothing here.
    column->addWidget(new Toolbar({}, Preferences::instance(), nullptr, this));
    auto* body = new QWidget(this);
    body_ = new QVBoxLayout(body);
    body_->setContentsMargins(0, 0, 0, 0);
    auto* container = new StyledContainer(body, std::nullopt, std::nullopt, std::nullopt, this);
    FeatureScreens::current().layMiniPlayerOver(container, windowStack);
    column->addWidget(container, 1);
    // Without a state the page never fetches, and a signed-in user sees a table with only the
    // header.
    if (state_) {
        connect(state_, &PaymentsPageState::fetched, this, &PaymentsPageDesktop::build);
        connect(state_, &PaymentsPageState::fetchFailed, this,
                [] { showNotice(qtTrId("payments.load_failed")); });
    }
    // The row dividers and the rows take their colours from the look; signed out, the page asks
    // to sign in.
    followLook(this, [this] { build(); });
    // Signing in or out rebuilds the card, which switches between the sign-in prompt and the
    // table.
    connect(&Preferences::instance(), &Preferences::signedInChanged, this,
            &PaymentsPageDesktop::build);
}

void PaymentsPageDesktop::changeEvent(QEvent* event) {
    // Rebuilding on a language change redoes every translated text of the card, not just the
    // accessible name.
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(qtTrId("payments.title"));
        build();
    }
    QWidget::changeEvent(event);
}

void PaymentsPageDesktop::build() {
    const QString token = Preferences::instance().getToken();
    // Answers are kept per token, so after a change of account the answer from the old token is
    // not used.
    const PaymentsModel* answer = state_ ? state_->answerFor(token) : nullptr;
    // The fetch starts before the card is chosen; when it completes, the fetched signal runs build
    // again and finds the answer.
    if (state_ && !answer)
        startDetached(state_->getList(),
                      {logPaymentsPage(), QStringLiteral("Fetching the order history")});
    // The previous card is deleted before the new one is added, so body_ holds only one card at a
    // time.
    if (content_)
        delete content_;
    // The count is reset here because only buildTable sets it again.
    orderRows_ = 0;
    if (token.isEmpty()) {
        shown_ = Shown::signedOut;
        content_ = middleText(qtTrId("payments.login"), this);
    } else if (answer && answer->items && answer->items->isEmpty()) {
        shown_ = Shown::noOrders;
        content_ = middleText(qtTrId("payments.no_item"), this);
    } else {
        shown_ = Shown::table;
        content_ = buildTable(answer);
    }
    body_->addWidget(content_);
}

QWidget* PaymentsPageDesktop::buildTable(const PaymentsModel* answer) {
    auto* table = new QWidget(this);
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(24, 16, 24, 0);
    column->setSpacing(0);
    QWidget* header = paymentsColumns({qtTrId("payments.tizim"), qtTrId("payments.id"),
                                       qtTrId("payments.date"), qtTrId("payments.price")},
                                      true, table);
    header->setObjectName(QStringLiteral("paymentsHeader"));
    header->setFixedHeight(56);
    column->addWidget(header);

    auto* rows = new QWidget(table);
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    const Look look = Look::current();
    // The divider colour is read at each build, so a rebuild after a look change picks up the new
    // colour.
    const QColor dividerColor = look.dark ? QColor(0x42, 0x42, 0x42) : QColor(0xE0, 0xE0, 0xE0);
    const QList<PaymentsOrder> orders =
        answer && answer->items ? *answer->items : QList<PaymentsOrder>();
    for (qsizetype index = 0; index < orders.size(); ++index) {
        // Dividers go only between orders, never above the first one.
        if (index > 0)
            rowColumn->addWidget(insetDivider(dividerColor, rows));
        rowColumn->addWidget(new PaymentsItemDesktop(orders.at(index), rows));
    }
    orderRows_ = int(orders.size());
    // The stretch keeps a short list at the top of the scroll area.
    rowColumn->addStretch(1);
    auto* scroll = new QScrollArea(table);
    scroll->setObjectName(QStringLiteral("paymentsRows"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget keeps the rows as wide as the viewport, so the four columns divide the
    // full width.
    scroll->setWidgetResizable(true);
    // Making the scroll area and its inner widgets transparent lets the card's own background show
    // behind the rows.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #paymentsRows > QWidget > QWidget"
                                         " { background: transparent; }"));
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
    return table;
}

} // namespace zelvo
