#pragma once

#include "records/Author.h"
#include "settings/Pages.h"

class QObject;
class QWidget;

namespace zelvo {

class AuthorListModel;
class AuthorsProvider;
class NavigationStack;
class BookPageProvider;
class AudioPageProvider;
class ShopPageProvider;
class DiscountedBooksPageProvider;
class SavedBooksPageProvider;

// The builders of the catalogue list pages, each given the state holder its place keeps and the
// application window's navigation stack, where a title's reader or player opens.
namespace BooksPageDesktop {
QWidget* page(BookPageProvider* holder, NavigationStack& windowStack, QWidget* parent = nullptr);
}
namespace AudiosPageDesktop {
QWidget* page(AudioPageProvider* holder, NavigationStack& windowStack, QWidget* parent = nullptr);
}
namespace ShopPageDesktop {
QWidget* page(ShopPageProvider* holder, NavigationStack& windowStack, QWidget* parent = nullptr);
}
namespace DiscountedBooksPageDesktop {
QWidget* page(DiscountedBooksPageProvider* holder, NavigationStack& windowStack,
              QWidget* parent = nullptr);
}
namespace SavedBooksPageDesktop {
QWidget* page(SavedBooksPageProvider* holder, NavigationStack& windowStack,
              QWidget* parent = nullptr);
}
namespace ReadedBooksPageDesktop {
QWidget* page(BookPageProvider* holder, NavigationStack& windowStack, QWidget* parent = nullptr);
}
// The authors list kept by `holder`, made and set to follow the library on first use.
AuthorListModel* authorListOf(AuthorsProvider* holder);
// Pages pushed onto the right pane: they own their holder.
namespace AuthorsBookDesktop {
QWidget* page(const Author& author, NavigationStack& windowStack, QWidget* parent = nullptr);
}
namespace AllBooksPageDsktop {
// `context` is where the page is shown from; the page is built as its child.
QWidget* page(Pages category, NavigationStack& windowStack, QWidget* context);
} // namespace AllBooksPageDsktop

} // namespace zelvo
