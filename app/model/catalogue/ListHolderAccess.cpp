/*
 * Builds a ListHolderAccess for each kind of list state holder: common fills the search and
 * change-notice members, and each overload of `of` adds the members its holder has, leaving the
 * rest at their defaults. Every closure holds a QPointer, so once the holder is destroyed, reads
 * give the fallback and actions do nothing.
 */
#include "ListHolderAccess.h"

#include <QPointer>

namespace zelvo {

namespace {

// The holder may go before a page that is being retired: every call checks it first.
template <class Holder, class Value, class Read>
std::function<Value()> reading(QPointer<Holder> holder, Value fallback, Read read) {
    // The pointer is captured by value, so the closure outlives this call; for example, search()
    // on a destroyed holder gives an empty QString.
    return [holder, fallback, read] { return holder ? read(holder.data()) : fallback; };
}

template <class Holder> ListHolderAccess common(Holder* raw) {
    QPointer<Holder> holder(raw);
    ListHolderAccess access;
    access.object = raw;
    access.search = reading(holder, QString(), [](Holder* h) { return h->search(); });
    access.setSearch = [holder](const QString& text) {
        if (holder)
            holder->setSearch(text);
    };
    access.onChanged = [holder](QObject* receiver, std::function<void()> listener) {
        // A holder destroyed before this call leaves the listener unconnected, and nothing
        // connects it later.
        if (holder)
            QObject::connect(holder.data(), &Holder::changed, receiver, std::move(listener));
    };
    return access;
}

} // namespace

ListHolderAccess ListHolderAccess::of(DownloadedListProvider* raw) {
    ListHolderAccess access = common(raw);
    QPointer<DownloadedListProvider> holder(raw);
    access.providerSort = raw;
    access.onlyDownloaded = reading(holder, false, [](auto* h) { return h->onlyDownloaded(); });
    access.toogleOnlyDownloaded = [holder](bool value) {
        if (holder)
            holder->toogleOnlyDownloaded(value);
    };
    return access;
}

ListHolderAccess ListHolderAccess::of(KindListProvider* raw) {
    ListHolderAccess access = common(raw);
    QPointer<KindListProvider> holder(raw);
    access.providerSort = raw;
    access.onlyBook = reading(holder, false, [](auto* h) { return h->onlyBook(); });
    access.onlyAudio = reading(holder, false, [](auto* h) { return h->onlyAudio(); });
    access.setOnlyBooks = [holder] {
        if (holder)
            holder->setOnlyBooks();
    };
    access.setOnlyAudio = [holder] {
        if (holder)
            holder->setOnlyAudio();
    };
    return access;
}

// The show-all holder keeps no order or kind filters, so providerSort stays null and those members
// keep their defaults.
ListHolderAccess ListHolderAccess::of(AllBooksPageProvider* holder) {
    return common(holder);
}

} // namespace zelvo
