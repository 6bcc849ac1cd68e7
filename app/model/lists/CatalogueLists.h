#pragma once

#include "records/Author.h"
#include "records/Items.h"
#include "settings/Pages.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>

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

// The compact layout's lists, kept by their page's holder. They apply neither the only-Qavmirim
// mode nor a search text; those "in the app-wide order" follow the order of the lists without
// an order of their own (`AppSettingsNotifier::getSort`) whenever it is set.
enum class ShopStrip { books, audiobooks, seriesBooks, seriesAudiobooks };
// A strip of the compact shop: unbought books in the app-wide order, the others newest first.
BookListModel* shopStrip(ShopStrip strip, QObject* holder);
// A category's show-all list in the app-wide order; the holder's selection follows each answer.
BookListModel* compactCategory(Pages category, AllBooksPageProvider* holder);
// The owned titles of a tab, in the holder's order, with its only-downloaded filter.
BookListModel* compactBooks(BookPageProvider* holder);
BookListModel* compactAudiobooks(AudioPageProvider* holder);
// The read titles in the order of the answer.
BookListModel* compactReadBooks(BookPageProvider* holder);
// Titles with a discount, in the app-wide order.
BookListModel* compactDiscounted(QObject* holder);
// An author's titles (those with an empty author text for an author without a name), in the
// app-wide order.
BookListModel* compactAuthorsTitles(const Author& author, QObject* holder);
// The library query of a category (nothing for a category without one).
std::function<QCoro::Task<QList<Items>>()> categoryQuery(Pages category);

// Marks a title as opened now: it leads the recent strip of its tab.
QCoro::Task<> markOpened(Items title);
// Removes a downloaded title: its files, then its local state (bookmark and recent mark), then
// for an audiobook its stored chapter list. A step that fails stops the rest, so the local state
// stays as long as the files do; the failure is thrown.
QCoro::Task<> removeDownloaded(Items title);

// Turns a title's bookmark over: shown on `list` at once, then stored; a bookmark that could not
// be stored is taken back from the list and the failure thrown.
QCoro::Task<> toggleSaved(Items title, QPointer<BookListModel> list);

} // namespace CatalogueLists

} // namespace zelvo
