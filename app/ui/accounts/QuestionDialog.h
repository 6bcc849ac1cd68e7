#pragma once

#include "AccountCard.h"
#include "AccountScope.h"

#include <QCoroTask>
#include <optional>

namespace zelvo {

class BusyButton;

// A question card, 400 wide: a title, the question, and "no" (closes) beside "yes". "Yes"
// runs the answer; a failed answer shows its text and leaves the question open.
class QuestionDialog : public AccountCard {
    Q_OBJECT
public:
    static constexpr int cardWidth = 400;

    QuestionDialog(const QString& name, const AccountScope& scope, const QString& title,
                   const QString& question);

    QPushButton* noButton() const { return no_; }
    BusyButton* yesButton() const { return yes_; }

protected:
    // Runs on "yes"; gives the failure's text, or nothing when the question is answered. It
    // must not touch the dialog after its first wait: the dialog may be gone by then.
    virtual QCoro::Task<std::optional<QString>> answer() = 0;

    const AccountScope& scope() const { return scope_; }

private:
    QCoro::Task<> runAnswer();

    AccountScope scope_;
    QPushButton* no_;
    BusyButton* yes_;
    bool finished_ = false;
};

} // namespace zelvo
