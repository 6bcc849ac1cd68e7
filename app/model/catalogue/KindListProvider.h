#pragma once

#include "KindFilter.h"
#include "ProviderOnlyDownloaded.h"

namespace zelvo {

// The state of a list page with the book-or-audiobook pair: the shared kind filter, the search
// text and an order read at `init` from the given category's stored order.
class KindListProvider : public ProviderOnlyDownloaded {
    Q_OBJECT
public:
    enum class SortStorage { stored, notStored };
    KindListProvider(Pages sortCategory, SortStorage storage, QObject* parent);

    bool onlyBook() const { return filter_.onlyBook; }
    bool onlyAudio() const { return filter_.onlyAudio; }
    QString search() const { return filter_.search; }

    void init();
    void sortItems(Sort sort) override;
    void setOnlyBooks();
    void setOnlyAudio();
    void setSearch(const QString& text);

private:
    Pages sortCategory_;
    SortStorage storage_;
    KindFilter filter_;
};

// The shop's state; its order is stored and read by the discounted and saved pages too.
class ShopPageProvider : public KindListProvider {
    Q_OBJECT
public:
    explicit ShopPageProvider(QObject* parent = nullptr)
        : KindListProvider(Pages::shop, SortStorage::stored, parent) {}
    void setSeearch(const QString& text) { setSearch(text); }
};

// The discounted titles page's state: starts with the shop's order, keeps its own unstored.
class DiscountedBooksPageProvider : public KindListProvider {
    Q_OBJECT
public:
    explicit DiscountedBooksPageProvider(QObject* parent = nullptr)
        : KindListProvider(Pages::shop, SortStorage::notStored, parent) {}
};

// The saved titles page's state: as the discounted page's.
class SavedBooksPageProvider : public KindListProvider {
    Q_OBJECT
public:
    explicit SavedBooksPageProvider(QObject* parent = nullptr)
        : KindListProvider(Pages::shop, SortStorage::notStored, parent) {}
};

// One author's titles: the order lives only as long as the page.
class AuthorsBooksProvider : public KindListProvider {
    Q_OBJECT
public:
    explicit AuthorsBooksProvider(QObject* parent = nullptr)
        : KindListProvider(Pages::authorsBook, SortStorage::notStored, parent) {}
    void setSeearch(const QString& text) { setSearch(text); }
};

} // namespace zelvo
