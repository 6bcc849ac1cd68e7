/*
 * Pure form checks that give nothing for valid text and otherwise a translation key, with keyOf
 * choosing the "login." or "reg." prefix by form. The helpers also normalise a login, name its
 * type, and read a five-digit confirmation code.
 */
#include "Validators.h"

#include "text/IsEmail.h"
#include "text/IsPhone.h"

namespace zelvo {
namespace {

constexpr int minimumPasswordLength = 6;
constexpr int minimumNameLength = 3;
constexpr int codeLength = 5;

// Example: passwordValidator("abc", FormVariant::registration) gives "reg.enter_password".
QString keyOf(FormVariant variant, const char* name) {
    return QLatin1String(variant == FormVariant::signIn ? "login." : "reg.") + QLatin1String(name);
}

} // namespace

std::optional<QString> loginValidator(const QString& text, FormVariant variant) {
    if (isEmail(text) || isPhone(text))
        return std::nullopt;
    return keyOf(variant, "enter_email_phone");
}

std::optional<QString> passwordValidator(const QString& text, FormVariant variant) {
    // The length counts UTF-16 code units and spaces, so six spaces pass.
    if (text.size() >= minimumPasswordLength)
        return std::nullopt;
    return keyOf(variant, "enter_password");
}

std::optional<QString> confirmPasswordValidator(const QString& text, const QString& password) {
    if (text == password)
        return std::nullopt;
    return QStringLiteral("reg.invalid_pass");
}

std::optional<QString> firstNameValidator(const QString& text) {
    if (text.size() >= minimumNameLength)
        return std::nullopt;
    return QStringLiteral("reg.enter_first");
}

std::optional<QString> lastNameValidator(const QString& text) {
    if (text.size() >= minimumNameLength)
        return std::nullopt;
    return QStringLiteral("reg.enter_last");
}

QString usernameType(const QString& login) {
    return isEmail(login) ? QStringLiteral("email") : QStringLiteral("phone");
}

// Only plain spaces are removed; tabs and other whitespace stay.
QString withoutSpaces(const QString& login) {
    QString result = login;
    return result.remove(QLatin1Char(' '));
}

// Only ASCII digits pass, and exactly five of them; "01234" gives 1234, losing the leading zero,
// and five digits cannot overflow qint64.
std::optional<qint64> fiveDigitCode(const QString& text) {
    if (text.size() != codeLength)
        return std::nullopt;
    for (const QChar character : text) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toLongLong();
}

} // namespace zelvo
