#pragma once

#include "QuestionDialog.h"

namespace zelvo {

// The account-deletion question. "Yes" asks the server to send a deletion code, closes, and
// opens the code dialog.
class DeleteAlertDialog : public QuestionDialog {
    Q_OBJECT
public:
    static DeleteAlertDialog* show(QWidget* context);
    explicit DeleteAlertDialog(const AccountScope& scope);

protected:
    QCoro::Task<std::optional<QString>> answer() override;
};

} // namespace zelvo
