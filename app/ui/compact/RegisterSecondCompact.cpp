/*
 * Builds registration step 2. It has name and city fields, plus a phone field shown only for
 * e-mail logins and never sent. A terms checkbox beside a rich-text label links to the terms page.
 * The register button's look follows both the checkbox and the current look. submit sends the data
 * to a LoginBloc owned by the page. A success pushes the code page, which is given the earlier
 * steps plus this page, while a failure shows the translated message.
 */
#include "RegisterSecondCompact.h"

#include "RegisterConfirmCompact.h"
#include "accounts/AccountSession.h"
#include "accounts/AccountsLogging.h"
#include "accounts/LoginBloc.h"
#include "accounts/Validators.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "kit/FollowLanguage.h"
#include "kit/FormField.h"
#include "kit/Look.h"
#include "kit/MyElevatedButton.h"
#include "platform/BrowserPlugin.h"
#include "settings/BuildSettings.h"
#include "text/IsEmail.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace zelvo {
namespace {

// Green while the terms are accepted, else light grey (a dark grey in the dark look).
QString buttonStyle(bool termsAccepted, bool dark) {
    // For example, an accepted state in either look gives a green background with white text. An
    // unaccepted state in the light look gives #F5F5F5 with grey #9E9E9E text.
    const QString background = termsAccepted ? QStringLiteral("#00A651")
                               : dark        ? QStringLiteral("#424242")
                                             : QStringLiteral("#F5F5F5");
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                          " border-radius: 6px; font-size: 16px; }"
                          "QPushButton:focus { border: 3px solid #007A3B; }")
        .arg(background, termsAccepted ? QStringLiteral("white") : QStringLiteral("#9E9E9E"));
}

// The text beside the terms box: one Tab stop (a label would stop again at its link), and
// Enter or Space on it opens the terms, as a click on its link does.
class TermsText : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // This calls QWidget's version and skips QLabel's, which would step through each link. As a
    // result, Tab leaves the label in one step.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // The key emits the same signal as a mouse click on the link, so both paths open the
            // terms page.
            Q_EMIT linkActivated(QStringLiteral("terms"));
            return;
        }
        QLabel::keyPressEvent(event);
    }
};

} // namespace

RegisterSecondCompact* RegisterSecondCompact::page(QString password, QString login,
                                                   NavigationStack& windowStack,
                                                   QList<QPointer<QWidget>> earlierSteps) {
    return new RegisterSecondCompact(std::move(password), std::move(login), windowStack,
                                     std::move(earlierSteps));
}

RegisterSecondCompact::RegisterSecondCompact(QString password, QString login,
                                             NavigationStack& windowStack,
                                             QList<QPointer<QWidget>> earlierSteps, QWidget* parent)
    : AccountFormPage(QStringLiteral("registerSecondCompact"), "reg.reg", windowStack, parent),
      password_(std::move(password)), login_(std::move(login)),
      earlierSteps_(std::move(earlierSteps)), bloc_(new LoginBloc(this)) {
    addHeading("reg.reg");
    firstName_ = addField("reg.first_name", QStringLiteral("firstNameField"));
    // Only the names get validators. The city is sent as typed.
    firstName_->setValidator(firstNameValidator);
    lastName_ = addField("reg.last_name", QStringLiteral("lastNameField"));
    lastName_->setValidator(lastNameValidator);
    city_ = addField("reg.city_txt", QStringLiteral("cityField"));
    QList<FormField*> fields{firstName_, lastName_, city_};
    // A phone login gets no phone field, and phone_ then stays null.
    if (isEmail(login_)) {
        // Asked for only; it is part of no request.
        phone_ = addField("reg.phone", QStringLiteral("phoneField"));
        phone_->edit()->setPlaceholderText(QStringLiteral("+998940000000"));
        phone_->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        fields << phone_;
    }
    for (FormField* field : fields)
        connect(field, &FormField::submitted, this, &RegisterSecondCompact::submit);
    addTermsRow();
    button_ = addButton("reg.reg_btn", [this] { submit(); });
    back_ = addLink("reg.back", [this] { closeWith(); });
    // Both the terms text colour and the button background depend on the look, so both are rebuilt
    // when it changes.
    followLook(this, [this] {
        showTermsText();
        showTermsAccepted();
    });
    setFirstFocus(firstName_->edit());

    connect(bloc_, &LoginBloc::stateChanged, this, [this](LoginBloc::State state) {
        button_->setLoading(state == LoginBloc::State::registerLoading);
    });
    connect(bloc_, &LoginBloc::registerSucceeded, this, [this] {
        // If the page has already been taken off the stack, for example by the back link while the
        // request ran, no code page is pushed.
        if (!isOnStack())
            return;
        // The code page receives step 1 and this page, so confirming the code closes the whole
        // registration.
        QList<QPointer<QWidget>> flow = earlierSteps_;
        flow << this;
        pushNext([this, flow] {
            return RegisterConfirmCompact::page(login_, password_, this->windowStack(), flow);
        });
    });
    connect(bloc_, &LoginBloc::registerFailed, this, [this](const QString& message) {
        // The message goes through the translation lookup once more.
        showMessage(qtTrId(message.toUtf8().constData()));
    });
}

void RegisterSecondCompact::addTermsRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The checkbox and label are parented to the form's card, and their row is appended after the
    // fields that exist so far.
    terms_ = new QCheckBox(card());
    terms_->setObjectName(QStringLiteral("termsBox"));
    terms_->setCursor(Qt::PointingHandCursor);
    termsText_ = new TermsText(card());
    termsText_->setObjectName(QStringLiteral("termsText"));
    termsText_->setWordWrap(true);
    termsText_->setTextFormat(Qt::RichText); // our own two texts, escaped
    // Only the mouse can use the link here. Keyboard activation comes from TermsText.
    termsText_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    termsText_->setFocusPolicy(Qt::StrongFocus);
    followLanguage(termsText_, [this] { showTermsText(); });
    // The link opens the terms page whatever its href is.
    connect(termsText_, &QLabel::linkActivated, this, [] {
        startDetached(AccountSession::openTermsPage(),
                      {logAccounts(), QStringLiteral("Opening the terms page")});
    });
    termsText_->setStyleSheet(QStringLiteral(
        "QLabel { font-size: 14px; } QLabel:focus { border-bottom: 2px solid #1E88E5; }"));
    connect(terms_, &QCheckBox::toggled, this, &RegisterSecondCompact::showTermsAccepted);
    row->addWidget(terms_, 0, Qt::AlignTop);
    row->addWidget(termsText_, 1);
    column()->addLayout(row);
}

void RegisterSecondCompact::showTermsText() {
    const QString terms = qtTrId("reg.terms");
    const QString agree = qtTrId("reg.agree");
    const QString grey =
        Look::current().dark ? QStringLiteral("#BDBDBD") : QStringLiteral("#757575");
    // Both texts are HTML-escaped before they go into the rich text, so markup characters in a
    // translation are shown as plain text.
    termsText_->setText(
        QStringLiteral("<a href=\"terms\" style=\"color: #1E88E5; font-weight: bold;"
                       " text-decoration: none;\">%1</a> "
                       "<span style=\"color: %3; font-weight: bold;\">%2</span>")
            .arg(terms.toHtmlEscaped(), agree.toHtmlEscaped(), grey));
    termsText_->setAccessibleName(terms);
    // The checkbox's accessible name joins both texts, so a screen reader announces what ticking
    // the box means.
    terms_->setAccessibleName(terms + QLatin1Char(' ') + agree);
}

void RegisterSecondCompact::showTermsAccepted() {
    // button_ is still null while the terms row is being built, because addButton runs after
    // addTermsRow.
    if (button_)
        button_->setStyleSheet(buttonStyle(terms_->isChecked(), Look::current().dark));
}

void RegisterSecondCompact::submit() {
    // Until the terms are accepted the button does nothing, and says nothing.
    if (!terms_->isChecked())
        return;
    // Only the two names are checked here. The city is not validated, and the phone is neither
    // validated nor sent.
    if (!validateAll({firstName_, lastName_}))
        return;
    bloc_->registerUser(login_, password_, city_->text(), firstName_->text(), lastName_->text());
}

} // namespace zelvo
