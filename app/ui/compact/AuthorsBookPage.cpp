/*
 * Shows one author's titles in a compact list page, renames it after the author whenever the
 * interface language changes, and offers the sort sheet from the toolbar.
 */
#include "AuthorsBookPage.h"

#include "SortBottomSheet.h"
#include "TitleList.h"
#include "catalogue/BookListModel.h"
#include "catalogue/CatalogueText.h"
#include "kit/FollowLanguage.h"
#include "lists/CatalogueLists.h"
#include "records/Author.h"
#include "settings/AppSettingsNotifier.h"

namespace zelvo {

AuthorsBookPage::AuthorsBookPage(const Author& author, NavigationStack& windowStack,
                                 QWidget* parent)
    : CompactListPage(CatalogueLists::compactAuthorsTitles(author, new QObject()), nullptr,
                      windowStack, parent) {
    setObjectName(QStringLiteral("authorsBookPage"));
    // The holder passed to compactAuthorsTitles has no parent; making it a child of the page ends
    // it, and what it parents, with the page.
    titles()->parent()->setParent(this);
    followLanguage(this, [this, author] {
        setTitleText(CatalogueText::authorName(author));
        // The list's accessible name is read from the title, so it is set only after setTitleText.
        list()->setAccessibleName(title());
    });
    addIconAction("compact.sort_list", QStringLiteral("assets/images/sort.svg"),
                  [this] { sortBottomSheet(this, nullptr, &AppSettingsNotifier::instance()); });
}

} // namespace zelvo
