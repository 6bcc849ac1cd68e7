/*
 * Second registration step: name and city fields, plus a phone field for e-mail logins, a terms
 * link and a button whose submit sends the registration through a LoginBloc. The bloc's loading
 * state drives the button, and a failure shows its message as a snackbar. On success, registered
 * closes this card and step 1 once, then opens RegisterConfirm over the window. firstStep_ is a
 * guarded pointer, so a step 1 that has already closed is skipped.
 */
#include "RegisterSecond.h"

#include "AccountScope.h"
#include "RegisterConfirm.h"
#include "accounts/AccountSession.h"
#include "accounts/AccountsLogging.h"
#include "accounts/LoginBloc.h"
#include "accounts/Validators.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "kit/FormField.h"
#include "kit/MyElevatedButton.h"
#include "platform/BrowserPlugin.h"
#include "settings/BuildSettings.h"
#include "text/IsEmail.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zelvo {
namespace {} // namespace

RegisterSecond* RegisterSecond::show(AccountCard* firstStep, QString password, QString login) {
    auto* page = new RegisterSecond(AccountScope::current().look, std::move(password),
                                    std::move(login), firstStep);
    // Step 1 is both the card this one opens over and the one that registered closes later.
    page->openOver(firstStep, Barrier::transparent);
    return page;
}

RegisterSecond::RegisterSecond(const Look& look, QString password, QString login,
                               AccountCard* firstStep)
    : AccountCard(QStringLiteral("registerSecond"), cardWidth, look),
      password_(std::move(password)), login_(std::move(login)), firstStep_(firstStep),
      bloc_(new LoginBloc(this)), firstName_(new FormField(qtTrId("reg.first_name"), look, this)),
      lastName_(new FormField(qtTrId("reg.last_name"), look, this)),
      city_(new FormField(qtTrId("reg.city_txt"), look, this)),
      button_(myElevatedButton(
          qtTrId("reg.reg"), [this] { submit(); }, false, std::nullopt, this)) {
    addTitle(qtTrId("reg.reg"));
    firstName_->setObjectName(QStringLiteral("firstNameField"));
    firstName_->setValidator(firstNameValidator);
    lastName_->setObjectName(QStringLiteral("lastNameField"));
    lastName_->setValidator(lastNameValidator);
    city_->setObjectName(QStringLiteral("cityField"));
    // The phone field is added to this list only for e-mail logins, so phone_ stays null
    // otherwise.
    QList<FormField*> fields{firstName_, lastName_, city_};
    if (isEmail(login_)) {
        // Asked for only; it is part of no request.
        phone_ = new FormField(qtTrId("reg.phone"), look, this);
        phone_->setObjectName(QStringLiteral("phoneField"));
        phone_->edit()->setPlaceholderText(QStringLiteral("+998940000000"));
        phone_->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        fields.append(phone_);
    }
    for (FormField* field : fields) {
        column()->addWidget(field);
        // Enter in any of the fields submits, the same as the button.
        connect(field, &FormField::submitted, this, &RegisterSecond::submit);
    }
    QPushButton* terms = addLink(qtTrId("reg.terms_desktop"), QStringLiteral("#1E88E5"), [] {
        // Opening the terms page runs detached, and its outcome is logged under the accounts
        // category.
        startDetached(AccountSession::openTermsPage(),
                      {logAccounts(), QStringLiteral("Opening the terms page")});
    });
    terms->setObjectName(QStringLiteral("termsLink"));
    // The underline is appended to the link's existing style, so the colour set by addLink is
    // kept.
    terms->setStyleSheet(terms->styleSheet() +
                         QStringLiteral("QPushButton { text-decoration: underline; }"));
    column()->addWidget(button_);
    auto* about = new QLabel(qtTrId("reg.about_profile"), this);
    about->setTextFormat(Qt::PlainText);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignCenter);
    about->setStyleSheet(QStringLiteral("font-size: 12px;"));
    column()->addWidget(about);

    connect(bloc_, &LoginBloc::stateChanged, this, [this](LoginBloc::State state) {
        button_->setLoading(state == LoginBloc::State::registerLoading);
    });
    connect(bloc_, &LoginBloc::registerSucceeded, this, &RegisterSecond::registered);
    connect(bloc_, &LoginBloc::registerFailed, this, [this](const QString& message) {
        // The message goes through the translation lookup once more.
        showSnackbar(qtTrId(message.toUtf8().constData()));
    });
}

void RegisterSecond::submit() {
    // Only the two name fields are validated; the city is sent as typed, and the phone takes no
    // part.
    if (!validateAll({firstName_, lastName_}))
        return;
    bloc_->registerUser(login_, password_, city_->text(), firstName_->text(), lastName_->text());
}

void RegisterSecond::registered() {
    // The flag makes a repeated success signal open no second code dialog.
    if (finished_)
        return;
    finished_ = true;
    // The window is taken before the cards close so the code dialog has a widget to open over.
    QWidget* context = window();
    close();
    if (firstStep_)
        firstStep_->close();
    // The password goes before the login, as RegisterConfirm::show expects.
    RegisterConfirm::show(context, password_, login_);
}

} // namespace zelvo
