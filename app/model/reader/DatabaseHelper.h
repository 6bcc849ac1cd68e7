#pragma once

#include "Bookmark.h"
#include "Sections.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace zelvo {

// Access to one downloaded book's database: its pages (table "content"), its table of
// contents (table "section") and its bookmarks (table "bookmark"). The tables come with the
// downloaded file; only rows of "bookmark" are ever written. Objects are cheap: make one per
// use with `instance`. Every operation opens the file that is at the book's path when it runs.
class DatabaseHelper {
public:
    static DatabaseHelper instance(Items item) { return DatabaseHelper(std::move(item)); }

    // The connection to the book's file; fails with "db base not found" when there is none.
    QCoro::Task<int> database() const { return openBook(item_); }
    // The pages, ready to show. Never fails: after a failure it reports the broken book and
    // yields the pages read before it.
    QCoro::Task<QStringList> getContent() const { return readContent(item_); }
    QCoro::Task<QList<Sections>> getSections() const { return readSections(item_); }
    QCoro::Task<QList<Bookmark>> getBookmarks() const { return readBookmarks(item_); }
    QCoro::Task<> insertBookmark(Bookmark bookmark) const {
        return addBookmark(item_, std::move(bookmark));
    }
    // Removes every bookmark of the page; a page number that is not a decimal integer
    // removes nothing.
    QCoro::Task<> removeBookmark(QString pageNumber) const {
        return deleteBookmarks(item_, std::move(pageNumber));
    }

    // One page as stored, turned into what the reader shows.
    static QString prepareText(QString page);

private:
    explicit DatabaseHelper(Items item) : item_(std::move(item)) {}

    static QCoro::Task<int> openBook(Items item);
    static QCoro::Task<QStringList> readContent(Items item);
    static QCoro::Task<QList<Sections>> readSections(Items item);
    static QCoro::Task<QList<Bookmark>> readBookmarks(Items item);
    static QCoro::Task<> addBookmark(Items item, Bookmark bookmark);
    static QCoro::Task<> deleteBookmarks(Items item, QString pageNumber);

    Items item_;
};

} // namespace zelvo
