#pragma once

#include "records/Author.h"
#include "records/Items.h"
#include "settings/Pages.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

namespace zelvo {

class AllBooksPageProvider;
class AudioPageProvider;
class AuthorListModel;
class AuthorsBooksProvider;
class AuthorsProvider;
class BookListModel;
class BookPageProvider;
class DiscountedBooksPageProvider;
class SavedBooksPageProvider;
class ShopPageProvider;

// The catalogue lists the list pages show, each kept by its state holder: made on first use
// with its library query, set to follow the library tables it reads (and, where a page filters
// by it, the downloaded files), and found again by a page built later on the same holder.
namespace CatalogueLists {

BookListModel* books(BookPageProvider* holder);
BookListModel* readBooks(BookPageProvider* holder);
BookListModel* audiobooks(AudioPageProvider* holder);
BookListModel* shop(ShopPageProvider* holder);
BookListModel* discounted(DiscountedBooksPageProvider* holder);
BookListModel* saved(SavedBooksPageProvider* holder);
// The titles of one author.
BookListModel* authorsTitles(const Author& author, AuthorsBooksProvider* holder);
// A category's show-all list, in the order of the lists without an order of their own.
BookListModel* category(Pages category, AllBooksPageProvider* holder);
// The translated title of a category's show-all list.
QString categoryTitle(Pages category);

AuthorListModel* authors(AuthorsProvider* holder);

// Turns a title's bookmark over: shown on `list` at once, then stored; a bookmark that could not
// be stored is taken back from the list and the failure thrown.
QCoro::Task<> toggleSaved(Items title, QPointer<BookListModel> list);

} // namespace CatalogueLists

} // namespace zelvo
