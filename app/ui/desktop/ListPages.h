#pragma once

#include "records/Author.h"
#include "settings/Pages.h"

class QObject;
class QWidget;

namespace zelvo {

class AuthorsProvider;
class BookPageProvider;
class AudioPageProvider;
class ShopPageProvider;
class DiscountedBooksPageProvider;
class SavedBooksPageProvider;

// The builders of the catalogue list pages, each given the state holder its place keeps.
namespace BooksPageDesktop {
QWidget* page(BookPageProvider* holder);
}
namespace AudiosPageDesktop {
QWidget* page(AudioPageProvider* holder);
}
namespace ShopPageDesktop {
QWidget* page(ShopPageProvider* holder);
}
namespace DiscountedBooksPageDesktop {
QWidget* page(DiscountedBooksPageProvider* holder);
}
namespace SavedBooksPageDesktop {
QWidget* page(SavedBooksPageProvider* holder);
}
namespace ReadedBooksPageDesktop {
QWidget* page(BookPageProvider* holder);
}
// Pages pushed onto the right pane: they own their holder.
namespace AuthorsBookDesktop {
QWidget* page(const Author& author);
}
namespace AllBooksPageDsktop {
QWidget* page(Pages category, QWidget* context);
}

} // namespace zelvo
