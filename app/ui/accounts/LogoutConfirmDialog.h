#pragma once

#include "QuestionDialog.h"

namespace zelvo {

// The sign-out question. "Yes" tells the server, clears the stored sign-in, synchronises the
// catalogue without a token, redraws the window and closes.
class LogoutConfirmDialog : public QuestionDialog {
    Q_OBJECT
public:
    static LogoutConfirmDialog* show(QWidget* context);
    explicit LogoutConfirmDialog(const AccountScope& scope);

protected:
    QCoro::Task<std::optional<QString>> answer() override;
};

} // namespace zelvo
