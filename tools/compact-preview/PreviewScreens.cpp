/*
 * Lists the screens the compact preview tool can show, each as a name, a description and an action
 * run on the navigation stack. Simple entries switch the navigation bar state or push a newly
 * built page. The player and account entries start detached coroutines. These first fetch an
 * audiobook from the library or sign the demo account in, and only then push or open their screen.
 * Failures in those coroutines are thrown as exceptions, with a message under the preview logging
 * category passed to startDetached.
 */
#include "PreviewScreens.h"

#include "accounts/AccountRequests.h"
#include "base/StartDetached.h"
#include "catalogue/SearchProviders.h"
#include "compact/AboutPage.h"
#include "compact/AllBooksPage.h"
#include "compact/AudioPlayerPage.h"
#include "compact/AuthorsListPage.h"
#include "compact/CarPlayerPage.h"
#include "compact/CompactListPage.h"
#include "compact/DeleteProfileConfirm.h"
#include "compact/LanguageBottomSheet.h"
#include "compact/MainPage.h"
#include "compact/PaymentsPage.h"
#include "compact/PlayerBottomSheets.h"
#include "compact/ProfileHeaderCard.h"
#include "compact/ProfilePage.h"
#include "compact/QavmirimAboutPage.h"
#include "compact/ReadingSystemPage.h"
#include "compact/SearchPage.h"
#include "compact/SortBottomSheet.h"
#include "kit/CodeField.h"
#include "kit/NavigationStack.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "navigation/NavBarCubit.h"
#include "network/ApiService.h"
#include "player/AudioPlayerService.h"
#include "settings/AppSettingsNotifier.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QToolButton>

namespace zelvo::preview {

namespace {

// Only emits the tab's state; the stack itself is not touched.
std::function<void(NavigationStack&)> entry(NavBarState state) {
    return [state](NavigationStack&) { NavBarCubit::instance().emitState(state); };
}

// The factory runs only when the entry is applied, and it receives the stack its page is pushed
// on.
std::function<void(NavigationStack&)> pushed(std::function<QWidget*(NavigationStack&)> page) {
    return [page](NavigationStack& stack) { stack.push(page(stack)); };
}

// Used for the messages given with the detached coroutines started below.
Q_LOGGING_CATEGORY(logPreview, "zelvo.preview")

enum class PlayerView { page, car, speedSheet, timerSheet };

// The player of an audiobook of the library (a bought one when there is one).
QCoro::Task<> openPlayer(QPointer<NavigationStack> stack, PlayerView view) {
    BooksDao* books = co_await DbSingleton::instance().getDb();
    if (!books)
        throw std::runtime_error("the library is not open");
    // The first synchronisation may still be filling the library.
    QList<Items> audiobooks;
    // Tries up to 40 times, 250 ms apart (about ten seconds in all). Each try prefers purchased
    // audiobooks and falls back to ones not purchased.
    for (int attempt = 0; attempt < 40 && audiobooks.isEmpty(); ++attempt) {
        if (attempt > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(250));
        audiobooks = co_await books->getAllAudiosPurchasedUpDesc();
        if (audiobooks.isEmpty())
            audiobooks = co_await books->getAllAudiosNOTPurchased();
    }
    if (audiobooks.isEmpty())
        throw std::runtime_error("the library holds no audiobook");
    // The stack may have been destroyed during the awaits; the QPointer is then null and nothing
    // is pushed.
    if (!stack)
        co_return;
    // The car player takes the first audiobook with no second argument and returns early; the
    // other three views share the ordinary player page.
    if (view == PlayerView::car) {
        stack->push(new CarPlayerPage(audiobooks.first(), std::nullopt,
                                      AudioPlayerService::instance(), stack));
        co_return;
    }
    AudioPlayerPage* page = AudioPlayerPage::page(audiobooks.first(), stack);
    stack->push(page);
    // The sheets open only after the page is pushed, anchored to its speed or timer button.
    if (view == PlayerView::speedSheet)
        PlayerBottomSheets::showSpeedBottomSheet(page->speedButton(),
                                                 AudioPlayerService::instance());
    if (view == PlayerView::timerSheet)
        PlayerBottomSheets::showAudioDurationBottomSheet(page->timerButton(),
                                                         AudioPlayerService::instance());
}

enum class AccountView { profile, sheet, question, codePage, codeRefused };

// The profile's account screens as the demo account of the local server sees them: signed in
// with its password first, as on the sign-in page.
QCoro::Task<> openAccountView(QPointer<NavigationStack> stack, AccountView view) {
    // The ApiService lives in this coroutine's frame, so it lasts through the sign-in request.
    ApiService api;
    const auto signedIn = co_await AccountRequests::signInAndStore(
        &api, QStringLiteral("demo@zelvo.test"), QStringLiteral("demo-zelvo"));
    if (signedIn.outcome != AccountRequests::SignInResult::Outcome::signedIn)
        throw std::runtime_error("the demo account could not sign in");
    if (!stack)
        co_return;
    NavBarCubit::instance().emitState(NavBarState::profile());
    // The profile is found as the body of the main page at the bottom of the stack, after the
    // profile state has been emitted.
    auto* main = qobject_cast<MainPage*>(stack->widget(0));
    auto* profile = main ? qobject_cast<ProfilePage*>(main->body()) : nullptr;
    if (!profile)
        throw std::runtime_error("the profile entry is not shown");
    // The sheet and question views open on the profile page itself; the two code views push a
    // deletion confirmation page on top.
    if (view == AccountView::sheet)
        profile->showLogoutBottomsheet();
    if (view == AccountView::question)
        profile->askDeletion();
    if (view == AccountView::codePage || view == AccountView::codeRefused) {
        DeleteProfileConfirm* page = DeleteProfileConfirm::page(*stack);
        stack->push(page);
        if (view == AccountView::codeRefused) {
            page->codeField()->setFocus();
            // Five zero digits are posted as key presses to the focused code field. Because they
            // are posted, they are handled on later event-loop turns, after the page is shown.
            for (const char digit : {'0', '0', '0', '0', '0'})
                QCoreApplication::postEvent(page->codeField(),
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_0,
                                                          Qt::NoModifier, QString(QChar(digit))));
        }
    }
}

// Wraps openAccountView as an entry action. The coroutine outlives the call, so it holds the stack
// through a QPointer.
std::function<void(NavigationStack&)> account(AccountView view) {
    return [view](NavigationStack& stack) {
        startDetached(openAccountView(&stack, view),
                      {logPreview(), QStringLiteral("Opening an account screen for the preview")});
    };
}

// Same shape as account(), for the player views.
std::function<void(NavigationStack&)> player(PlayerView view) {
    return [view](NavigationStack& stack) {
        startDetached(openPlayer(&stack, view),
                      {logPreview(), QStringLiteral("Opening a player for the preview")});
    };
}

} // namespace

QList<PreviewScreen> previewScreens() {
    // Every entry pairs a short name with a description and an action taking the stack. entry()
    // ones only switch tabs, pushed() ones add one page, and the inline lambdas open sheets or
    // click over the current widgets.
    return {
        {QStringLiteral("qavmirim"), QStringLiteral("the Qavmirim entry"),
         entry(NavBarState::home())},
        {QStringLiteral("books"), QStringLiteral("the books entry"), entry(NavBarState::books())},
        {QStringLiteral("audiobooks"), QStringLiteral("the audiobooks entry"),
         entry(NavBarState::audiobooks())},
        {QStringLiteral("shop"), QStringLiteral("the shop entry"), entry(NavBarState::shop())},
        {QStringLiteral("profile"), QStringLiteral("the profile entry"),
         entry(NavBarState::profile())},
        {QStringLiteral("all-books"), QStringLiteral("the books not bought, whole list"),
         pushed([](NavigationStack& stack) { return AllBooksPage::page(Pages::allBooks, stack); })},
        {QStringLiteral("all-books-selection"), QStringLiteral("the whole list in selection mode"),
         pushed([](NavigationStack& stack) {
             AllBooksPage* page = AllBooksPage::page(Pages::allBooks, stack);
             // Selection mode is opened before the page is pushed, so the page first appears
             // already selecting.
             page->selection()->toogleOpened();
             return page;
         })},
        {QStringLiteral("search"), QStringLiteral("the search over the shop"),
         pushed([](NavigationStack& stack) { return SearchPage::page(Pages::shop, stack); })},
        {QStringLiteral("readed"), QStringLiteral("the read titles"),
         pushed([](NavigationStack& stack) { return new ReadedBooksPage(stack, nullptr); })},
        {QStringLiteral("discount"), QStringLiteral("the discounted titles"),
         pushed([](NavigationStack& stack) { return new DiscountedBooks(stack, nullptr); })},
        {QStringLiteral("authors"), QStringLiteral("the authors"),
         pushed([](NavigationStack& stack) { return new AuthorsListPage(stack, nullptr); })},
        {QStringLiteral("payments"), QStringLiteral("the order history"),
         pushed([](NavigationStack&) { return new PaymentsPage(nullptr); })},
        {QStringLiteral("about"), QStringLiteral("the about page"),
         pushed([](NavigationStack&) { return new AboutPage(nullptr); })},
        {QStringLiteral("reading-plan"), QStringLiteral("the reading plan"),
         pushed([](NavigationStack& stack) { return new ReadingSystemPage(stack, nullptr); })},
        {QStringLiteral("sort-sheet"), QStringLiteral("the shop with the order sheet"),
         [](NavigationStack& stack) {
             NavBarCubit::instance().emitState(NavBarState::shop());
             // The sheet opens over the stack's top widget right after the shop tab is selected.
             sortBottomSheet(stack.top(), nullptr, &AppSettingsNotifier::instance());
         }},
        {QStringLiteral("language-sheet"), QStringLiteral("the profile with the language sheet"),
         [](NavigationStack& stack) {
             NavBarCubit::instance().emitState(NavBarState::profile());
             showLanguageBottomSheet(stack.top());
         }},
        {QStringLiteral("sign-in"), QStringLiteral("the profile's sign-in page, signed out"),
         [](NavigationStack& stack) {
             NavBarCubit::instance().emitState(NavBarState::profile());
             // Clicks the profile header as a user would; nothing happens when the main page or
             // its profile body is not found.
             auto* main = qobject_cast<MainPage*>(stack.widget(0));
             if (auto* profile = main ? qobject_cast<ProfilePage*>(main->body()) : nullptr)
                 profile->header()->click();
         }},
        {QStringLiteral("profile-signed-in"),
         QStringLiteral("the profile of the demo account, signed in"),
         account(AccountView::profile)},
        {QStringLiteral("account-sheet"), QStringLiteral("the profile with the account sheet"),
         account(AccountView::sheet)},
        {QStringLiteral("delete-question"),
         QStringLiteral("the profile with the question before a deletion"),
         account(AccountView::question)},
        {QStringLiteral("delete-code"), QStringLiteral("the deletion code page"),
         account(AccountView::codePage)},
        {QStringLiteral("delete-code-refused"),
         QStringLiteral("the deletion code page after a wrong code"),
         account(AccountView::codeRefused)},
        {QStringLiteral("qavmirim-texts"), QStringLiteral("the texts about the section's author"),
         pushed([](NavigationStack& stack) { return new QavmirimAboutPage(&stack); })},
        {QStringLiteral("player"), QStringLiteral("the player of an audiobook"),
         player(PlayerView::page)},
        {QStringLiteral("car-player"), QStringLiteral("the car player of an audiobook"),
         player(PlayerView::car)},
        {QStringLiteral("speed-sheet"), QStringLiteral("the player with the speed sheet"),
         player(PlayerView::speedSheet)},
        {QStringLiteral("timer-sheet"), QStringLiteral("the player with the timer sheet"),
         player(PlayerView::timerSheet)},
    };
}

} // namespace zelvo::preview
