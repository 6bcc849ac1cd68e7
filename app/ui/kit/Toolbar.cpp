/*
 * Builds a page's top bar and keeps it in step with the search controller, the preferences and the
 * app-wide look. At construction the search field copies the controller's text. Each user edit
 * goes to the controller first and then to the onSearch callback, and the clear action empties
 * both. The account button takes its text from the preferences on every sign-in or name change.
 * showTexts and applyLook run again on language and look changes. The make functions must run
 * before showTexts and applyLook, which use the widgets those functions store.
 */
#include "Toolbar.h"

#include "AssetIcons.h"
#include "CachedShadowEffect.h"
#include "FeatureScreens.h"
#include "IconButton.h"
#include "LanguageDialogDesktop.h"
#include "Look.h"
#include "SearchController.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"
#include "settings/LocaleExtension.h"
#include "settings/Localization.h"
#include "settings/Preferences.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>

namespace zelvo {

namespace {
constexpr QSize iconSize{20, 20};
constexpr int accountHeight = 50;
constexpr int accountMinimumWidth = 180;
constexpr int accountMaximumWidth = 320;
constexpr int accountPadding = 12;
// The search field's hinted and maximum width, and its fixed height.
constexpr QSize searchSize{492, 40};
constexpr int searchMinimumWidth = 200;

// The search field asks for its full width and gives way first when the window is narrow, so
// the controls at the end of the bar always show their whole text.
class SearchField : public QLineEdit {
public:
    // A QPointer reads as null once the controller is deleted, so the field never calls into a
    // dead controller.
    SearchField(QPointer<SearchController> controller, QWidget* parent)
        : QLineEdit(parent), controller_(std::move(controller)) {}
    QSize sizeHint() const override { return searchSize; }

protected:
    void focusInEvent(QFocusEvent* event) override {
        // The base handler runs first, so the field already has focus when typingAhead is emitted.
        QLineEdit::focusInEvent(event);
        if (controller_)
            controller_->announceTyping();
    }

private:
    QPointer<SearchController> controller_;
};
} // namespace

Toolbar::Toolbar(SearchAction onSearch, Preferences& preferences, SearchController* controller,
                 QWidget* parent)
    : QFrame(parent), onSearch_(std::move(onSearch)), preferences_(preferences),
      controller_(controller) {
    setObjectName(QStringLiteral("toolbar"));
    setFixedHeight(barHeight);
    setGraphicsEffect(new CachedShadowEffect(10, QPointF(0, 2), QColor(0, 0, 0, 40), this));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 24, 0);
    row->setSpacing(24);
    row->addWidget(makeSearchField());
    // The stretch takes the free room. The field's Preferred policy, with a minimum of 200, lets
    // it shrink while the fixed-size controls keep their width.
    row->addStretch(1);
    row->addWidget(makeThemeButton());
    row->addWidget(makeLanguageChip());
    row->addWidget(makeAccountButton(preferences));
    // showTexts ends by calling showAccount, so the account button gets its text and width here
    // too. For this, all four widgets must already exist.
    showTexts();
    applyLook();
    // Reapplies the style sheet and icon tints whenever the app-wide look changes, for as long as
    // the bar lives.
    connect(&AppSettingsNotifier::instance(), &AppSettingsNotifier::lookChanged, this,
            &Toolbar::applyLook);
}

QWidget* Toolbar::makeSearchField() {
    searchField_ = new SearchField(controller_, this);
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->setFixedHeight(searchSize.height());
    searchField_->setMinimumWidth(searchMinimumWidth);
    searchField_->setMaximumWidth(searchSize.width());
    searchField_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    searchField_->addAction(AssetIcons::tintedIcon(QStringLiteral("assets/images/search.svg"),
                                                   iconSize, Colors::greyColor),
                            QLineEdit::LeadingPosition);
    clearAction_ =
        searchField_->addAction(AssetIcons::tintedIcon(QStringLiteral("assets/images/cancel.svg"),
                                                       iconSize, Colors::greyColor),
                                QLineEdit::TrailingPosition);
    // Without a controller the field starts empty. The clear action then stays hidden even after
    // typing, because each visibility check needs a controller.
    if (controller_)
        searchField_->setText(controller_->text());
    clearAction_->setVisible(controller_ && !controller_->text().isEmpty());
    connect(searchField_, &QLineEdit::textEdited, this, &Toolbar::onTextEdited);
    connect(clearAction_, &QAction::triggered, this, &Toolbar::clearSearch);
    return searchField_;
}

// textEdited fires only for user edits, not for setText, so filling the field from the controller
// does not loop back into it.
void Toolbar::onTextEdited(const QString& text) {
    if (controller_)
        controller_->setText(text);
    clearAction_->setVisible(controller_ && !text.isEmpty());
    if (onSearch_)
        onSearch_(text);
}

void Toolbar::clearSearch() {
    // QLineEdit::clear does not emit textEdited, so the controller and onSearch_ are told here
    // directly, with an empty string.
    searchField_->clear();
    if (controller_)
        controller_->clear();
    clearAction_->setVisible(false);
    if (onSearch_)
        onSearch_(QString());
}

QWidget* Toolbar::makeThemeButton() {
    themeButton_ = new IconButton("toolbar.theme", 24, this);
    themeButton_->setObjectName(QStringLiteral("themeButton"));
    themeButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The click goes straight to the app-wide notifier, not through the bar.
    connect(themeButton_, &QToolButton::clicked, &AppSettingsNotifier::instance(),
            &AppSettingsNotifier::toggleTheme);
    return themeButton_;
}

QWidget* Toolbar::makeLanguageChip() {
    languageChip_ = new IconButton("toolbar.language", iconSize.width(), this);
    languageChip_->setObjectName(QStringLiteral("languageChip"));
    languageChip_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    languageChip_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(languageChip_, &QToolButton::clicked, this,
            [this] { LanguageDialogDesktop::show(this); });
    return languageChip_;
}

// The user's name; a sign-in that stored only the token (or an account without a name) shows
// the login name, or the profile title, so that the button never shows as an empty block.
QString Toolbar::signedInText(const Preferences& preferences) {
    // Example: first name "Ann" and an empty last name give "Ann " trimmed to "Ann". Two empty
    // names give " ", trimmed to empty, and fall through to the login name.
    const QString name =
        (preferences.getFirstName() + QLatin1Char(' ') + preferences.getLastName()).trimmed();
    if (!name.isEmpty())
        return name;
    const QString login = preferences.getUsername().trimmed();
    return login.isEmpty() ? qtTrId("nav.profile") : login;
}

QWidget* Toolbar::makeAccountButton(Preferences& preferences) {
    accountButton_ = new QPushButton(this);
    accountButton_->setObjectName(QStringLiteral("accountButton"));
    accountButton_->setFixedHeight(accountHeight);
    accountButton_->setCursor(Qt::PointingHandCursor);
    connect(accountButton_, &QPushButton::clicked, this, [this] {
        // The sign-in is checked on every click, so the account menu or the sign-in page follows
        // the token stored at that moment.
        if (isSignedIn())
            FeatureScreens::current().showAccountMenu(this);
        else
            FeatureScreens::current().showSignIn(this);
    });
    // Both signals rerun showAccount, which restyles the button, resets its text and refits its
    // width.
    connect(&preferences, &Preferences::signedInChanged, this, &Toolbar::showAccount);
    connect(&preferences, &Preferences::accountNamesChanged, this, &Toolbar::showAccount);
    return accountButton_;
}

bool Toolbar::isSignedIn() const {
    // Signed in means only that a non-empty token is stored. Names play no part.
    return !preferences_.getToken().isEmpty();
}

// The user's name while signed in, else the invitation to sign in.
void Toolbar::showAccount() {
    const bool signedIn = isSignedIn();
    // The signed-in text is drawn at 14 pixels and the sign-in invitation at 12.
    accountButton_->setStyleSheet(
        QStringLiteral("#accountButton { background: %1; color: white; border: none;"
                       " border-radius: 6px; font-size: %2px; padding: 0 %3px; }"
                       "#accountButton:focus { border: 3px solid %4; }")
            .arg(cssColor(Colors::primaryColor))
            .arg(signedIn ? 14 : 12)
            .arg(accountPadding)
            .arg(cssColor(Colors::focusRingOnAccent)));
    const QString account =
        signedIn ? signedInText(preferences_) : qtTrId("profile.login_or_register");
    accountButton_->setAccessibleName(account);
    showWithinAccountWidth(account);
}

// The button grows past its usual width to show a longer text whole (the sign-in text in
// Russian); only a text too long even for the widest button (a long name) is shortened, and then
// the tooltip shows it whole.
void Toolbar::showWithinAccountWidth(const QString& text) {
    // Polishing first applies the style sheet, so font() already carries its font size when the
    // text is measured.
    accountButton_->ensurePolished();
    const QFontMetrics metrics(accountButton_->font());
    // Example: the widest text allowed is 320 - 2 * 12 = 296 pixels, and a longer name is cut to
    // fit with a trailing ellipsis.
    const QString shown =
        metrics.elidedText(text, Qt::ElideRight, accountMaximumWidth - 2 * accountPadding);
    accountButton_->setText(shown);
    // A tool tip takes text that looks like HTML as HTML: the name is shown as plain text.
    accountButton_->setToolTip(
        shown == text ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    // The size hint is clamped to the range 180 to 320, so even a short text gets a button 180
    // pixels wide.
    accountButton_->setFixedWidth(
        std::clamp(accountButton_->sizeHint().width(), accountMinimumWidth, accountMaximumWidth));
}

void Toolbar::showTexts() {
    searchField_->setPlaceholderText(qtTrId("search.title"));
    searchField_->setAccessibleName(qtTrId("search.title"));
    clearAction_->setText(qtTrId("search.clear"));
    clearAction_->setToolTip(qtTrId("search.clear"));
    themeButton_->setToolTip(qtTrId("toolbar.theme"));
    themeButton_->setAccessibleName(qtTrId("toolbar.theme"));
    const QString shortName =
        LocaleExtension::getLocaleName(Localization::instance().currentLocale());
    // The chip shows the locale's short name, then two spaces and a down-pointing triangle.
    languageChip_->setText(shortName + QStringLiteral("  \u25BE"));
    languageChip_->setToolTip(qtTrId("toolbar.language"));
    languageChip_->setAccessibleName(qtTrId("toolbar.language") + QStringLiteral(": ") + shortName);
    // Calling showAccount here also retranslates the sign-in invitation and the profile title on a
    // language change.
    showAccount();
}

void Toolbar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        showTexts();
    QFrame::changeEvent(event);
}

void Toolbar::applyLook() {
    // The look is read once, so the style sheet and both icon tints use the same values.
    const Look look = Look::current();
    setStyleSheet(QStringLiteral("#toolbar { background: %1; }"
                                 "#searchField { background: %2; color: %3; border: 1px solid %4;"
                                 " border-radius: 6px; font-size: 15px; padding: 0 4px; }"
                                 "#searchField:focus { border: 2px solid %5; }"
                                 "#languageChip { color: %3; font-size: 15px; border: none;"
                                 " padding: 4px 6px; }"
                                 "#themeButton { border: none; padding: 4px; }"
                                 // The control the keyboard is on shows a ring.
                                 "#languageChip:focus, #themeButton:focus"
                                 " { border: 2px solid %5; border-radius: 6px; }")
                      .arg(cssColor(look.loginCard),
                           cssColor(look.dark ? look.card : look.background),
                           cssColor(look.textDark), cssColor(Colors::borderColor),
                           cssColor(Colors::primaryColor)));
    themeButton_->showIcon(QStringLiteral("assets/images/moon.svg"), look.textDark);
    languageChip_->showIcon(QStringLiteral("assets/images/language.svg"), look.textDark);
}

} // namespace zelvo
