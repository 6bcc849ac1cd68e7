#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace zelvo {

struct Look;

// One field of an account form: its label above, the line edit, and the validator's message
// under it. The message is also the edit's accessible description, so a screen reader reads
// it with the field. A password field has an eye button at its end.
class FormField : public QWidget {
    Q_OBJECT
public:
    // Gives the translation key of the message, or nothing when the text is valid.
    using Validator = std::function<std::optional<QString>(const QString& text)>;

    FormField(const QString& label, const Look& look, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    // The label above the field, which also names the edit for a screen reader.
    void setLabel(const QString& label);
    void setValidator(Validator validator) { validator_ = std::move(validator); }
    // From the first change on, the field checks itself as the user types.
    void validateWhileTyping();
    // Shows the validator's message, if any; true when the text is valid.
    bool validate();
    QString errorText() const;

    // Makes it a password field with an eye button that calls `onEye`.
    void addEye(std::function<void()> onEye);
    void setObscured(bool obscured);

Q_SIGNALS:
    // Enter was pressed in the field.
    void submitted();

private:
    void showError(const QString& message);

    QLabel* label_;
    QLineEdit* edit_;
    QLabel* error_;
    QToolButton* eye_ = nullptr;
    Validator validator_;
    QColor iconColor_;
};

// Names and validators of the login, password and repeated-password fields of the forms that
// set a password (registration step 1, the new password of a reset).
void prepareNewPasswordFields(FormField* login, FormField* password, FormField* confirm);

// Validates every field (so every message shows at once); true when all are valid.
bool validateAll(const QList<FormField*>& fields);

} // namespace zelvo
