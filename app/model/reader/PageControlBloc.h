#pragma once

#include "Bookmark.h"
#include "DatabaseHelper.h"
#include "PageState.h"
#include "Sections.h"
#include "base/TrailingThrottle.h"
#include "records/Items.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

namespace zelvo {

// Everything the reader knows about the book it shows: the pages, the table of contents, the
// bookmarks, the text settings, the page colour and the position. One per opening of the
// reader; it dies with the reader page. Each kind of change the screen shows has its signal.
class PageControlBloc : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultTextSize = 30;
    // How often at most the first visible page is stored while the user reads; the page shown
    // at the end of such an interval is stored then.
    static constexpr std::chrono::milliseconds positionSaveInterval{1000};

    explicit PageControlBloc(Items book, QObject* parent = nullptr);
    // Stores the position one last time.
    ~PageControlBloc() override;

    // The load step, run once after the reader has been laid out: the pages, then the stored
    // settings and position, then the sections and bookmarks without waiting for them.
    QCoro::Task<> getSplittedTextFromBloc();
    QCoro::Task<> getSections();
    QCoro::Task<> getBookmarks();

    // Jumps the page list to the page.
    void setCurrent(int index);
    // The page list reports its first visible page.
    void positionChange(int index);
    void changeState();
    // Makes the row current and jumps to its page.
    void selectSection(const BookPlace& row);
    bool pageBookmarked() const;
    // Adds the bookmark, or removes every bookmark of its page when the page has one. Presses
    // are written one after another, each decided on the bookmarks the one before it left; a
    // press made while another is written completes at once and is written after it.
    QCoro::Task<> insertDeleteBookmark(Bookmark bookmark);
    QCoro::Task<> insertBookmark(Bookmark bookmark);
    QCoro::Task<> deleteBookmark(Bookmark bookmark);
    void setTextSize(double value);
    void setCardColor(const QColor& color);
    // The bookmark the toolbar's button makes for the page.
    Bookmark bookmarkForPage(int index) const;
    // The first words of a page's HTML: up to the first space at or after position 50 of its
    // plain text, or the whole plain text when there is no such space.
    static QString bookmarkName(const QString& pageHtml);
    // A row's page as a zero-based index; absent or not a number counts as 0.
    static int pageIndexOf(const BookPlace& row);

    const Items& book() const { return book_; }
    const QStringList& pages() const { return pages_; }
    const std::optional<QList<Sections>>& sections() const { return sections_; }
    const std::optional<QList<Bookmark>>& bookmarks() const { return bookmarks_; }
    const std::optional<BookPlace>& currentSection() const { return currentSection_; }
    int currentPage() const { return currentPage_; }
    int currentIndex() const { return currentIndex_; }
    int lastPage() const { return lastPage_; }
    int textSize() const { return textSize_; }
    const QString& fontFamily() const { return fontFamily_; }
    const QColor& cardColor() const { return cardColor_; }
    PageState state() const { return state_; }
    bool isLoaded() const { return loaded_; }
    // True once the end-of-book question has been handled in this opening.
    bool lastDialogShown() const { return lastDialogShown_; }

    // The time source and timers of the limit on storing the position; tests move them.
    void setClock(Throttling::Clock clock, std::unique_ptr<OneShotClock> timers);

Q_SIGNALS:
    // The pages and the stored settings and position are read.
    void loaded();
    // The sections, the bookmarks, the current section or the page jumped to changed.
    void placesChanged();
    void currentPageChanged(int page);
    void textSizeChanged(int size);
    void cardColorChanged(const QColor& color);
    void pageStateChanged(zelvo::PageState state);
    // The page list is to show the page at its top.
    void jumpRequested(int index);
    // The last page came to the top for the first time in this opening, while signed in.
    void lastDialogRequested();

private:
    void storePosition();
    bool hasBookmarkOn(const QString& page) const;

    Items book_;
    std::optional<DatabaseHelper> databaseHelper_;
    QStringList pages_;
    std::optional<QList<Sections>> sections_;
    std::optional<QList<Bookmark>> bookmarks_;
    std::optional<BookPlace> currentSection_;
    int currentPage_ = -1;
    int currentIndex_ = 0;
    int lastPage_ = 0;
    int textSize_ = defaultTextSize;
    QString fontFamily_ = QStringLiteral("Serif");
    QColor cardColor_;
    PageState state_ = PageState::PageClosedState;
    bool lastDialogShown_ = false;
    // Bookmark presses waiting for the one being written.
    QList<Bookmark> pressedBookmarks_;
    bool bookmarkWriting_ = false;
    bool loaded_ = false;
    TrailingThrottle positionSaving_{positionSaveInterval};
};

} // namespace zelvo
