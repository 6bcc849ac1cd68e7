#pragma once

#include <QPointer>
#include <QWidget>

namespace zelvo {

class BusyButton;
class CodeField;
class DeleteProfileBloc;
class NavigationStack;

// The page that confirms an account's deletion with the code the server sent: five characters
// typed (or "next" pressed with five) send the code. A refused code shows why and the page stays;
// a confirmed one closes this page, and only it, once, while it is on the stack. Escape and the
// back arrow leave it without deleting anything.
class DeleteProfileConfirm : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 350;

    // A new page with its own state holder, to be pushed on the stack.
    static DeleteProfileConfirm* page(NavigationStack& stack);

    DeleteProfileBloc* bloc() const { return bloc_; }
    CodeField* codeField() const { return code_; }
    BusyButton* nextButton() const { return next_; }

Q_SIGNALS:
    // The page left the stack: `deleted` after a confirmed deletion, else by going back.
    void closed(bool deleted);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    DeleteProfileConfirm(NavigationStack& stack, QWidget* parent);
    QWidget* buildCard();
    void sendCode();
    void close(bool deleted);

    QPointer<NavigationStack> stack_;
    DeleteProfileBloc* bloc_;
    CodeField* code_ = nullptr;
    BusyButton* next_ = nullptr;
    bool closed_ = false;
};

} // namespace zelvo
