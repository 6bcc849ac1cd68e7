/*
 * Asks for a five-character code before the profile is deleted. Any change to the field, a submit,
 * or a press of Next sends it to DeleteProfileBloc once it has five characters. The page reports
 * the outcome once through closed. It sends true after a deletion, when it also removes itself
 * from the stack, and false when it leaves the stack some other way, as seen on pageChanged.
 * closed_ guards both paths.
 */
#include "DeleteProfileConfirm.h"

#include "CompactTitleBar.h"
#include "accounts/DeleteProfileBloc.h"
#include "kit/CodeField.h"
#include "kit/Look.h"
#include "kit/MyElevatedButton.h"
#include "kit/NavigationStack.h"
#include "kit/SnackBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zelvo {
namespace {

// Compared with the text's size, so five characters of any kind pass.
constexpr int codeLength = 5;

// The card the form sits on, in the form card colour of the look.
class FormCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // No outline and 12 px corners; the look is read on each paint, so a look change shows at the
    // next repaint.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Look::current().loginCard);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

} // namespace

// Made without a parent; pushing it is left to the caller.
DeleteProfileConfirm* DeleteProfileConfirm::page(NavigationStack& stack) {
    return new DeleteProfileConfirm(stack, nullptr);
}

DeleteProfileConfirm::DeleteProfileConfirm(NavigationStack& stack, QWidget* parent)
    : QWidget(parent), stack_(&stack), bloc_(new DeleteProfileBloc(this)) {
    setObjectName(QStringLiteral("deleteProfileConfirm"));
    setAccessibleName(qtTrId("forget.confirm"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CompactTitleBar(qtTrId("forget.confirm"), this));
    // Stretches of 1 and 2 place the card above the vertical centre.
    column->addStretch(1);
    column->addWidget(buildCard(), 0, Qt::AlignHCenter);
    column->addStretch(2);
    // Only the window colour follows the look; the card paints its own colour.
    followLook(this, [this] {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Look::current().background);
        setPalette(colours);
    });

    connect(bloc_, &DeleteProfileBloc::stateChanged, this, [this](DeleteProfileBloc::State state) {
        next_->setLoading(state == DeleteProfileBloc::State::loading);
    });
    connect(bloc_, &DeleteProfileBloc::deletionFailed, this,
            [this](const QString& message) { ContextExtension::showSnackbar(this, message); });
    // The holder has already cleared the sign-in and started the synchronisation.
    connect(bloc_, &DeleteProfileBloc::deleted, this, [this] { close(true); });
    // Going back (the arrow, Escape) takes the page off the stack without a confirmed code.
    connect(&stack, &NavigationStack::pageChanged, this, [this] {
        // Runs on every page change of the stack, but reports only the first time the page is
        // found gone, and only if close has not already reported.
        if (!closed_ && stack_ && stack_->indexOf(this) < 0) {
            closed_ = true;
            Q_EMIT closed(false);
        }
    });
}

QWidget* DeleteProfileConfirm::buildCard() {
    auto* card = new FormCard(this);
    card->setObjectName(QStringLiteral("deleteProfileCard"));
    card->setFixedWidth(cardWidth);
    card->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(11, 24, 11, 24);
    form->setSpacing(24);
    code_ = new CodeField(qtTrId("code.field"), Look::current().textDark, card);
    form->addWidget(code_, 0, Qt::AlignHCenter);
    next_ = myElevatedButton(
        qtTrId("forget.next"), [this] { sendCode(); }, false, std::nullopt, card);
    next_->setAccessibleName(qtTrId("forget.next"));
    form->addWidget(next_);
    // Typing, submitting and the button all call sendCode, so one full code can be sent more than
    // once; close makes the page react only once.
    connect(code_, &CodeField::textChanged, this, [this] { sendCode(); });
    connect(code_, &CodeField::submitted, this, [this] { sendCode(); });
    return card;
}

void DeleteProfileConfirm::sendCode() {
    const QString code = code_->text();
    // Shorter or longer text sends nothing.
    if (code.size() == codeLength)
        bloc_->deleteEvent(code);
}

// Closes exactly this page, once, and only while the stack still holds it: a second confirmed
// code (typed, then pressed) must not close the page beneath.
void DeleteProfileConfirm::close(bool deleted) {
    if (closed_ || !stack_ || stack_->indexOf(this) < 0)
        return;
    // closed_ is set before the removal, so the pageChanged that removal raises does not also emit
    // closed(false).
    closed_ = true;
    Q_EMIT closed(deleted);
    stack_->remove({this});
}

void DeleteProfileConfirm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape is swallowed even when another page is on top; a removal here is then reported as
        // closed(false) through pageChanged.
        if (stack_ && stack_->top() == this)
            stack_->remove({this});
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
