/*
 * Implements the question card. The constructor lays out the title, the wrapped question and a row
 * of two equally wide buttons: "no" closes the card, and "yes" starts runAnswer detached.
 * runAnswer awaits the subclass's answer. It then either shows the failure text and leaves the
 * card open, or marks the card finished and closes it.
 */
#include "QuestionDialog.h"

#include "accounts/AccountsLogging.h"
#include "base/StartDetached.h"
#include "kit/MyElevatedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QuestionDialog::QuestionDialog(const QString& name, const AccountScope& scope, const QString& title,
                               const QString& question)
    : AccountCard(name, cardWidth, scope.look), scope_(scope),
      no_(new QPushButton(qtTrId("dialog.no"), this)),
      yes_(myElevatedButton(
          qtTrId("dialog.yes"),
          [this] {
              // Running the task detached lets the click handler return at once; the task is
              // logged under the accounts category.
              startDetached(runAnswer(), {logAccounts(), QStringLiteral("Answering a question")});
          },
          false, std::nullopt, this)) {
    addTitle(title);
    auto* text = new QLabel(question, this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size: 16px;"));
    column()->addWidget(text);
    no_->setObjectName(QStringLiteral("noButton"));
    no_->setAccessibleName(no_->text());
    no_->setCursor(Qt::PointingHandCursor);
    no_->setFixedHeight(BusyButton::buttonHeight);
    // Expanding width with stretch 1 on both buttons splits the row evenly between them.
    no_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    no_->setStyleSheet(QStringLiteral("QPushButton { color: #00A651; background: transparent;"
                                      " border: 1px solid #00A651; border-radius: 6px;"
                                      " font-size: 16px; }"
                                      "QPushButton:focus { border-width: 2px; }"));
    yes_->setObjectName(QStringLiteral("yesButton"));
    // As the default button, "yes" is the one that Enter presses.
    yes_->setDefault(true);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(no_, 1);
    row->addWidget(yes_, 1);
    column()->addLayout(row);
    connect(no_, &QPushButton::clicked, this, [this] { close(); });
}

QCoro::Task<> QuestionDialog::runAnswer() {
    // The guarded pointer turns null if the dialog is destroyed during the wait, so nothing after
    // the wait touches a freed object.
    QPointer<QuestionDialog> self(this);
    const std::optional<QString> failure = co_await answer();
    // Once a success has closed the card, any later answer that completes does nothing.
    if (!self || finished_)
        co_return;
    if (failure) {
        showSnackbar(*failure);
        co_return;
    }
    // The flag is set before close so that any answer still running stops at the guard.
    finished_ = true;
    close();
}

} // namespace zelvo
