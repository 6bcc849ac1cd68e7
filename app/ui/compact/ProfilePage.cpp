/*
 * Builds the compact profile page: a header card in a margined row, then one button row per entry
 * of a table that pairs a text id with a tap action. The ProfileBloc's signals drive the
 * reactions: a finished sign-out pushes the sign-in page, failures show a snackbar or a notice, a
 * sent deletion code pushes the code page, and each state change repaints the header. A header tap
 * picks the sign-in page or the account sheet from the stored token. The sheet and the deletion
 * question open over stackPage(), and their callbacks hold QPointers, because they can outlive
 * this page.
 */
#include "ProfilePage.h"

#include "AboutPage.h"
#include "AuthorsListPage.h"
#include "CompactListPage.h"
#include "CompactPainting.h"
#include "CompactSheet.h"
#include "DeleteProfileConfirm.h"
#include "DeleteProfileQuestion.h"
#include "LanguageBottomSheet.h"
#include "MyProfileButton.h"
#include "PaymentsPage.h"
#include "ProfileHeaderCard.h"
#include "accounts/AccountsLogging.h"
#include "accounts/ProfileBloc.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "kit/OverlayDialog.h"
#include "kit/SnackBar.h"
#include "platform/BrowserPlugin.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/BuildSettings.h"
#include "settings/Preferences.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zelvo {
namespace {

// Used for the deletion row's icon and, through the stylesheet swap in showLogoutBottomsheet, its
// text.
const QColor deleteRed(0xFF, 0x3A, 0x44);
const QColor iconGrey(0x9E, 0x9E, 0x9E);

// A missing browser plugin and a refused open end the same way, in one exception that carries the
// address.
QCoro::Task<> openOutside(QString address) {
    auto* browser = findPlugin<platform::BrowserPlugin>();
    bool opened = false;
    if (browser)
        opened = co_await browser->openUrl(QUrl(address));
    if (!opened)
        throw std::runtime_error(
            QStringLiteral("the browser did not open %1").arg(address).toStdString());
}

// Runs openOutside without waiting; its failures go to startDetached along with the accounts log
// category and these texts.
void openInBrowser(const QString& address) {
    startDetached(openOutside(address), {logAccounts(), QStringLiteral("Opening an outside page"),
                                         qtTrId("common.error")});
}

// Plain text keeps names from being read as markup. Sizes above 16 px get weight 600, so the 18 px
// name line is heavier than the 14 px user name line.
QLabel* sheetLine(const QString& text, int pixels, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(CompactPainting::font(pixels, pixels > 16 ? 600 : 400));
    label->setStyleSheet(
        QStringLiteral("color: %1; padding: 0 24px 4px 24px;").arg(cssColor(color)));
    label->setWordWrap(true);
    return label;
}

} // namespace

// The preferences load is started, not awaited, so the page is built at once and the header first
// shows whatever the preferences hold at that moment.
ProfilePage* ProfilePage::page(NavigationStack& windowStack, AccountPages accountPages,
                               QWidget* parent) {
    startDetached(Preferences::instance().init(),
                  {logAccounts(), QStringLiteral("Loading the preferences")});
    return new ProfilePage(windowStack, std::move(accountPages), parent);
}

ProfilePage::ProfilePage(NavigationStack& windowStack, AccountPages accountPages, QWidget* parent)
    : MyNestedAppBar(parent), windowStack_(windowStack), accountPages_(std::move(accountPages)),
      bloc_(new ProfileBloc(this)), header_(new ProfileHeaderCard(this)) {
    setObjectName(QStringLiteral("profilePage"));
    setTitleKey("nav.profile");
    auto* headerRow = new QWidget(this);
    headerRow->setObjectName(QStringLiteral("profileHeaderRow"));
    auto* headerMargins = new QVBoxLayout(headerRow);
    headerMargins->setContentsMargins(16, 8, 16, 8);
    headerMargins->addWidget(header_);
    addChild(headerRow);
    // The header's press opens either the sign-in page or the account sheet; see tapHeader.
    connect(header_, &QAbstractButton::clicked, this, &ProfilePage::tapHeader);
    addRows();

    // The holder has already forgotten the sign-in and started the synchronisation.
    connect(bloc_, &ProfileBloc::signedOut, this,
            [this] { pushAccountPage(accountPages_.signIn); });
    connect(bloc_, &ProfileBloc::signOutFailed, this,
            [this](const QString& message) { ContextExtension::showSnackbar(this, message); });
    connect(bloc_, &ProfileBloc::deletionCodeSent, this, &ProfilePage::openCodePage);
    connect(bloc_, &ProfileBloc::deletionFailed, this, [] {
        // The fixed short text of this notice is the publisher's own.
        showNotice(QStringLiteral("Xato"));
    });
    // After the reactions, so the header reads the sign-in they left.
    connect(bloc_, &ProfileBloc::stateChanged, header_, [this](ProfileBloc::State state) {
        // Busy only while the bloc is loading; every other state makes the card read the stored
        // sign-in again.
        header_->showState(state == ProfileBloc::State::loading);
    });
    // The first look, before the bloc has changed state, comes from the stored sign-in.
    header_->showState(false);
}

// Each row's object name is set to its text id, which is how row() finds it again; the ids in the
// table are all distinct.
void ProfilePage::addRows() {
    struct Row {
        const char* key;
        std::function<void()> tapped;
    };
    NavigationStack& stack = windowStack_;
    const Row rows[] = {
        {"profile.payments", [&stack] { stack.push(new PaymentsPage(nullptr)); }},
        {"profile.authors", [&stack] { stack.push(new AuthorsListPage(stack, nullptr)); }},
        {"profile.readed", [&stack] { stack.push(new ReadedBooksPage(stack, nullptr)); }},
        {"profile.discount", [&stack] { stack.push(new DiscountedBooks(stack, nullptr)); }},
        {"profile.language", [this] { showLanguageBottomSheet(this); }},
        {"profile.theme", [] { AppSettingsNotifier::instance().toggleTheme(); }},
        {"profile.ourapps", [] { openInBrowser(BuildSettings::developerPage()); }},
        {"profile.contact", [] { openInBrowser(BuildSettings::helpChat()); }},
        {"profile.about", [&stack] { stack.push(new AboutPage(nullptr)); }},
    };
    for (const Row& each : rows) {
        QPushButton* button = myProfileButton(each.tapped, each.key, this);
        button->setObjectName(QString::fromLatin1(each.key));
        addChild(button);
    }
}

// findChild searches all descendants by object name; an id that is not in the table gives null.
QPushButton* ProfilePage::row(const char* textKey) const {
    return findChild<QPushButton*>(QString::fromLatin1(textKey));
}

// Only the stored token decides, not the bloc's state: an empty token means signed out.
void ProfilePage::tapHeader() {
    if (Preferences::instance().getToken().isEmpty())
        pushAccountPage(accountPages_.signIn);
    else
        showLogoutBottomsheet();
}

// An empty function, meaning the placer gave no such page, is logged and nothing is pushed.
void ProfilePage::pushAccountPage(const std::function<QWidget*()>& make) {
    if (!make) {
        qCWarning(logAccounts) << "No account page was given to the profile";
        return;
    }
    windowStack_.push(make());
}

// Climbs parents until reaching the widget whose parent is the window stack. For example, profile
// page → tab host → stack gives the tab host. If the climb reaches a widget with no parent, it
// falls back to this page.
QWidget* ProfilePage::stackPage() {
    QWidget* page = this;
    while (page->parentWidget() && page->parentWidget() != &windowStack_)
        page = page->parentWidget();
    return page->parentWidget() == &windowStack_ ? page : this;
}

// The names are read once, when the sheet opens. With both names empty, the first line is a single
// space.
OverlayDialog* ProfilePage::showLogoutBottomsheet() {
    const Preferences& preferences = Preferences::instance();
    const Look look = Look::current();
    auto* sheet = new CompactSheet(qtTrId("profile.account"));
    sheet->addWidget(
        sheetLine(preferences.getFirstName() + QLatin1Char(' ') + preferences.getLastName(), 18,
                  look.textDark, sheet));
    sheet->addWidget(sheetLine(preferences.getUsername(), 14, iconGrey, sheet));
    // The sheet lives over the stack's page, which may outlive this one.
    const QPointer<ProfilePage> self(this);
    // The sheet is left open, so the pushed page covers it and it is still there when that page
    // closes.
    QPushButton* change = sheet->addRow(qtTrId("profile.change_username"), [self] {
        if (self)
            self->pushAccountPage(self->accountPages_.changeLogin);
    });
    change->setIcon(
        AssetIcons::tintedIcon(QStringLiteral("assets/images/edit.svg"), {22, 22}, iconGrey));
    // The bloc is asked to sign out only if the page still exists, but the sheet is closed either
    // way.
    QPushButton* logout = sheet->addRow(qtTrId("profile.logout"), [self, sheet] {
        if (self)
            self->bloc_->logOut();
        OverlayDialog::closeEnclosing(sheet);
    });
    logout->setIcon(
        AssetIcons::tintedIcon(QStringLiteral("assets/images/log-out.svg"), {22, 22}, iconGrey));
    // The sheet closes before the question opens, and the question opens over the same stack page.
    QPushButton* remove = sheet->addRow(qtTrId("profile.doyouwantdelete"), [self, sheet] {
        OverlayDialog::closeEnclosing(sheet);
        if (self)
            self->askDeletion();
    });
    remove->setIcon(
        AssetIcons::tintedIcon(QStringLiteral("assets/images/trash.svg"), {22, 22}, deleteRed));
    // The red text comes from swapping the dark text colour inside the row's existing stylesheet.
    // If that colour string is not in it, the text keeps its colour.
    remove->setStyleSheet(
        remove->styleSheet().replace(cssColor(look.textDark), cssColor(deleteRed)));
    for (QPushButton* row : {change, logout, remove})
        row->setIconSize({22, 22});
    // sheet_ is a QPointer, so accountSheet() returns null once the dialog is gone.
    sheet_ = sheet->openOn(stackPage());
    return sheet_;
}

OverlayDialog* ProfilePage::accountSheet() const {
    return sheet_;
}

OverlayDialog* ProfilePage::askDeletion() {
    // The question can outlive the page and its bloc; a confirmation after that does nothing.
    const QPointer<ProfileBloc> bloc(bloc_);
    return DeleteProfileQuestion::openOn(stackPage(), [bloc] {
        if (bloc)
            bloc->deleteProfile();
    });
}

void ProfilePage::openCodePage() {
    DeleteProfileConfirm* page = DeleteProfileConfirm::page(windowStack_);
    // Whether confirmed or left, the header is read again from the stored sign-in.
    connect(page, &DeleteProfileConfirm::closed, bloc_, &ProfileBloc::stateChange);
    windowStack_.push(page);
}

} // namespace zelvo
