#include "PreviewScreens.h"

#include "catalogue/SearchProviders.h"
#include "compact/AboutPage.h"
#include "compact/AllBooksPage.h"
#include "compact/AuthorsListPage.h"
#include "compact/CompactListPage.h"
#include "compact/LanguageBottomSheet.h"
#include "compact/PaymentsPage.h"
#include "compact/ReadingSystemPage.h"
#include "compact/SearchPage.h"
#include "compact/SortBottomSheet.h"
#include "kit/NavigationStack.h"
#include "navigation/NavBarCubit.h"
#include "settings/AppSettingsNotifier.h"

namespace zelvo::preview {

namespace {

std::function<void(NavigationStack&)> entry(NavBarState state) {
    return [state](NavigationStack&) { NavBarCubit::instance().emitState(state); };
}

std::function<void(NavigationStack&)> pushed(std::function<QWidget*(NavigationStack&)> page) {
    return [page](NavigationStack& stack) { stack.push(page(stack)); };
}

} // namespace

QList<PreviewScreen> previewScreens() {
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
             sortBottomSheet(stack.top(), nullptr, &AppSettingsNotifier::instance());
         }},
        {QStringLiteral("language-sheet"), QStringLiteral("the profile with the language sheet"),
         [](NavigationStack& stack) {
             NavBarCubit::instance().emitState(NavBarState::profile());
             showLanguageBottomSheet(stack.top());
         }},
    };
}

} // namespace zelvo::preview
