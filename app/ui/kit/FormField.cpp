/*
 * Builds one account-form field as a column of label, line edit and a hidden error label, and
 * checks it on demand. `validate` asks the validator for a translation key, turns it into text
 * with `qtTrId`, and hands it to `showError`, which shows the text and copies it into the edit's
 * accessible description. `addEye` puts an eye button inside the edit; `setObscured` then keeps
 * the echo mode, the icon and the button's name in step. The two free functions set up the
 * password fields of a form and check a list of fields together.
 */
#include "FormField.h"

#include "AssetIcons.h"
#include "FollowLanguage.h"
#include "Look.h"
#include "accounts/Validators.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelvo {

FormField::FormField(const QString& label, const Look& look, QWidget* parent)
    : QWidget(parent), label_(new QLabel(label, this)), edit_(new QLineEdit(this)),
      error_(new QLabel(this)), iconColor_(look.textDark) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    label_->setTextFormat(Qt::PlainText);
    // Pressing the label's mnemonic moves focus to the edit.
    label_->setBuddy(edit_);
    label_->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(cssColor(look.textDark)));
    // The edit is named by the label text, and `setLabel` keeps the two in step.
    edit_->setAccessibleName(label);
    edit_->setMinimumHeight(44);
    edit_->setStyleSheet(
        QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid #D4D4D4;"
                       " border-radius: 8px; padding: 0 12px; font-size: 15px; }"
                       "QLineEdit:focus { border: 2px solid #00A651; }"
                       "QLineEdit:disabled { color: #9E9E9E; }")
            .arg(cssColor(look.textDark), cssColor(look.dark ? look.background : Qt::white)));
    // Plain text, so a translated message is never read as rich text.
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #FF3A44; font-size: 12px;"));
    // Stays hidden until `showError` is given a non-empty message.
    error_->hide();
    column->addWidget(label_);
    column->addWidget(edit_);
    column->addWidget(error_);
    connect(edit_, &QLineEdit::returnPressed, this, &FormField::submitted);
}

QString FormField::text() const {
    return edit_->text();
}

void FormField::setLabel(const QString& label) {
    label_->setText(label);
    edit_->setAccessibleName(label);
}

void FormField::validateWhileTyping() {
    // `textEdited` fires only for the user's edits, not for `setText`, so text filled in by code
    // is not checked.
    connect(edit_, &QLineEdit::textEdited, this, [this] { validate(); });
}

bool FormField::validate() {
    // With no validator set, any text is valid.
    const std::optional<QString> key = validator_ ? validator_(edit_->text()) : std::nullopt;
    // `qtTrId` takes the key as a C string; an empty QString clears the message and hides the
    // label.
    showError(key ? qtTrId(key->toUtf8().constData()) : QString());
    return !key;
}

QString FormField::errorText() const {
    return error_->text();
}

void FormField::showError(const QString& message) {
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
    // The event is sent only when the message really changes, so a screen reader is not told again
    // at every keystroke that leaves the same message.
    if (edit_->accessibleDescription() == message)
        return;
    edit_->setAccessibleDescription(message);
    QAccessibleEvent changed(edit_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void FormField::addEye(std::function<void()> onEye) {
    // The button is a child of the edit and sits inside its frame. The stretch in the edit's own
    // layout pushes it to the right end, 8 px in, and the 32 px text margin keeps the text from
    // running under the 20 px icon.
    eye_ = new QToolButton(edit_);
    eye_->setObjectName(QStringLiteral("eyeButton"));
    eye_->setCursor(Qt::PointingHandCursor);
    eye_->setAutoRaise(true);
    eye_->setIconSize(QSize(20, 20));
    eye_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    auto* row = new QHBoxLayout(edit_);
    row->setContentsMargins(0, 0, 8, 0);
    row->addStretch();
    row->addWidget(eye_);
    edit_->setTextMargins(0, 0, 32, 0);
    // A click only calls `onEye`. The caller decides whether to call `setObscured`, and the
    // callback is moved into the lambda.
    connect(eye_, &QToolButton::clicked, this, [onEye = std::move(onEye)] { onEye(); });
    // A new password field starts with its text hidden.
    setObscured(true);
    // The eye's name follows the language, as it stands.
    followLanguage(eye_, [this] { setObscured(edit_->echoMode() == QLineEdit::Password); });
}

void FormField::setObscured(bool obscured) {
    edit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    // Without an eye button only the echo mode changes.
    if (!eye_)
        return;
    // The open eye while the text is hidden, the crossed-out one while it is shown.
    eye_->setIcon(AssetIcons::tintedIcon(obscured ? QStringLiteral("assets/images/eye.svg")
                                                  : QStringLiteral("assets/images/eye-off.svg"),
                                         QSize(20, 20), iconColor_));
    eye_->setAccessibleName(qtTrId(obscured ? "login.show_password" : "login.hide_password"));
}

void prepareNewPasswordFields(FormField* login, FormField* password, FormField* confirm) {
    login->setObjectName(QStringLiteral("loginField"));
    login->setValidator(
        [](const QString& text) { return loginValidator(text, FormVariant::registration); });
    password->setObjectName(QStringLiteral("passwordField"));
    password->setValidator(
        [](const QString& text) { return passwordValidator(text, FormVariant::registration); });
    confirm->setObjectName(QStringLiteral("confirmField"));
    // The confirm check reads the password field's current text each time it runs, so `password`
    // must outlive `confirm`'s validator.
    confirm->setValidator([password](const QString& text) {
        return confirmPasswordValidator(text, password->text());
    });
}

bool validateAll(const QList<FormField*>& fields) {
    bool valid = true;
    for (FormField* field : fields)
        valid = field->validate() && valid;
    return valid;
}

} // namespace zelvo
