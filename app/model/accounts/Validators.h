#pragma once

#include <QString>
#include <optional>

namespace zelvo {

// Which form a validator's message belongs to: the sign-in forms (sign-in, login change,
// password-reset step 1) or the registration forms (registration, new password).
enum class FormVariant { signIn, registration };

// The account form validators. Each takes the field's text as it stands (no trimming: spaces
// count) and gives nothing when it is valid, else the translation key of the message to show
// under the field.
std::optional<QString> loginValidator(const QString& text, FormVariant variant);
std::optional<QString> passwordValidator(const QString& text, FormVariant variant);
// Valid when the text equals the form's current password text.
std::optional<QString> confirmPasswordValidator(const QString& text, const QString& password);
std::optional<QString> firstNameValidator(const QString& text);
std::optional<QString> lastNameValidator(const QString& text);

// "email" when the login is an e-mail address, else "phone", as the login change sends it.
QString usernameType(const QString& login);
// The login as the sign-in and registration forms hand it on: every space removed.
QString withoutSpaces(const QString& login);
// The code of a confirmation dialog as a number: exactly five characters, all digits.
std::optional<qint64> fiveDigitCode(const QString& text);

} // namespace zelvo
