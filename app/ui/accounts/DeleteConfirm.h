#pragma once

#include "AccountScope.h"
#include "CodeDialog.h"

namespace zelvo {

class RegConfirmBloc;

// The account-deletion code dialog. Typing sends nothing; "next" with five digits confirms the
// deletion, which clears the stored sign-in and redraws the window (no synchronisation).
class DeleteConfirm : public CodeDialog {
    Q_OBJECT
public:
    static DeleteConfirm* show(QWidget* context);
    explicit DeleteConfirm(const AccountScope& scope);

    RegConfirmBloc* bloc() const { return bloc_; }

private:
    AccountScope scope_;
    RegConfirmBloc* bloc_;
};

} // namespace zelvo
