/*
 * Holds the reader's state for one book and fills it from the book database and the preferences.
 * getSplittedTextFromBloc loads the pages and stored settings, marks the object loaded, then
 * starts the section and bookmark reads in the background, which set sections_ and bookmarks_ when
 * they finish. positionChange follows the visible page, updates the current section and throttles
 * storing the position. Bookmark presses are queued and written one at a time. Each coroutine
 * holds a QPointer and stops touching members once the object is gone.
 */
#include "PageControlBloc.h"

#include "ColorExtensions.h"
#include "ReaderLogging.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "settings/Preferences.h"

#include <QPointer>
#include <QRegularExpression>

namespace zelvo {
namespace {

// The list the reading gives; a failure is logged and gives nothing, so the list stays unset.
QCoro::Task<std::optional<QList<BookPlace>>>
readPlaces(QCoro::Task<QList<BookPlace>> reading, std::optional<qint64> bookId, const char* what) {
    // Wrapping the read lets a failed table read leave the optional unset, which tells "not read"
    // apart from an empty list.
    try {
        QList<BookPlace> places = co_await std::move(reading);
        co_return places;
    } catch (const std::exception& error) {
        qCWarning(logReader) << "The" << what << "of book" << bookId.value_or(0)
                             << "cannot be read:" << error.what();
    }
    co_return std::nullopt;
}

} // namespace

PageControlBloc::PageControlBloc(Items book, QObject* parent)
    : QObject(parent), book_(std::move(book)), cardColor_(cardColors[0]) {}

PageControlBloc::~PageControlBloc() {
    // Preferences are written only while an AppContext is found.
    if (AppContext::find())
        storePosition();
}

QCoro::Task<> PageControlBloc::getSplittedTextFromBloc() {
    QPointer<PageControlBloc> self(this);
    // The pages are kept only when the object still exists after the await.
    const DatabaseHelper helper = DatabaseHelper::instance(book_);
    const QStringList pages = co_await helper.getContent();
    if (!self)
        co_return;
    databaseHelper_ = helper;
    pages_ = pages;
    const Preferences& preferences = Preferences::instance();
    lastPage_ = preferences.getLastPage(book_.friendlyUrl.value_or(QString()));
    // With a stored last page of 120 and 100 pages, reading starts at 99; with no pages the stored
    // value is kept as it is.
    if (!pages_.isEmpty())
        lastPage_ = std::clamp(lastPage_, 0, int(pages_.size()) - 1);
    textSize_ = preferences.getTextSize();
    fontFamily_ = preferences.getFontFamily();
    // An out-of-range stored colour index falls back to the first page colour.
    cardColor_ = ColorExtensions::cardColorAt(preferences.getColorIndex());
    currentIndex_ = lastPage_;
    loaded_ = true;
    // Neither read is awaited, so loaded is emitted before the sections and bookmarks arrive.
    startDetached(getSections(), {logReader(), QStringLiteral("Reading the sections")});
    startDetached(getBookmarks(), {logReader(), QStringLiteral("Reading the bookmarks")});
    Q_EMIT loaded();
}

QCoro::Task<> PageControlBloc::getSections() {
    QPointer<PageControlBloc> self(this);
    auto reading = readPlaces(DatabaseHelper::instance(book_).getSections(), book_.id, "sections");
    const auto sections = co_await std::move(reading);
    if (!self || !sections)
        co_return;
    sections_ = sections;
    Q_EMIT placesChanged();
    // The page in view may begin a section that was not known when it was reported.
    if (currentPage_ >= 0)
        positionChange(currentPage_);
}

QCoro::Task<> PageControlBloc::getBookmarks() {
    QPointer<PageControlBloc> self(this);
    auto reading =
        readPlaces(DatabaseHelper::instance(book_).getBookmarks(), book_.id, "bookmarks");
    const auto bookmarks = co_await std::move(reading);
    if (!self || !bookmarks)
        co_return;
    bookmarks_ = bookmarks;
    Q_EMIT placesChanged();
}

void PageControlBloc::setCurrent(int index) {
    currentIndex_ = index;
    Q_EMIT jumpRequested(index);
    Q_EMIT placesChanged();
}

void PageControlBloc::positionChange(int index) {
    currentIndex_ = index;
    positionSaving_.call([this] { storePosition(); });
    // A repeated report of the same page returns early only once a section is current; otherwise
    // the section lookup runs again.
    if (currentPage_ == index && currentSection_)
        return;
    currentPage_ = index;
    Q_EMIT currentPageChanged(index);
    if (sections_) {
        std::optional<BookPlace> startingHere;
        // When several sections start on the same page, the last one in the list wins.
        for (const Sections& section : *sections_) {
            if (pageIndexOf(section) == index)
                startingHere = section;
        }
        // On a page that starts no section, currentSection_ stays as it was, so it keeps the
        // section last entered.
        if (startingHere && startingHere != currentSection_) {
            currentSection_ = startingHere;
            Q_EMIT placesChanged();
        }
    }
    // The check runs once per opening: reaching index 99 of 100 pages sets lastDialogShown_ even
    // when signed out, so the dialog is not requested later in this opening.
    if (lastDialogShown_ || index + 1 != pages_.size())
        return;
    lastDialogShown_ = true;
    if (!Preferences::instance().getToken().isEmpty())
        Q_EMIT lastDialogRequested();
}

void PageControlBloc::changeState() {
    state_ = state_ == PageState::PageClosedState ? PageState::PageOpenedState
                                                  : PageState::PageClosedState;
    Q_EMIT pageStateChanged(state_);
}

void PageControlBloc::selectSection(const BookPlace& row) {
    currentSection_ = row;
    setCurrent(pageIndexOf(row));
}

bool PageControlBloc::pageBookmarked() const {
    // Bookmarks match on the text of their page number, so a stored "5" matches index 5 but "05"
    // does not.
    return hasBookmarkOn(QString::number(currentIndex_));
}

bool PageControlBloc::hasBookmarkOn(const QString& page) const {
    return bookmarks_ &&
           std::any_of(bookmarks_->begin(), bookmarks_->end(),
                       [&page](const Bookmark& bookmark) { return bookmark.pageNumber == page; });
}

QCoro::Task<> PageControlBloc::insertDeleteBookmark(Bookmark bookmark) {
    // The press is queued first; only a call that finds no write under way drains the queue.
    pressedBookmarks_.append(std::move(bookmark));
    // A press while another one is written waits its turn: it is decided against the list that
    // the write in flight leaves, not the one from before it.
    if (bookmarkWriting_)
        co_return;
    bookmarkWriting_ = true;
    QPointer<PageControlBloc> self(this);
    try {
        // Each press is decided after the previous write and its refresh, because insertBookmark
        // and deleteBookmark both await getBookmarks.
        while (self && !self->pressedBookmarks_.isEmpty()) {
            Bookmark next = self->pressedBookmarks_.takeFirst();
            if (self->hasBookmarkOn(next.pageNumber))
                co_await self->deleteBookmark(std::move(next));
            else
                co_await self->insertBookmark(std::move(next));
        }
    } catch (...) {
        // The presses after a failed one are dropped: they were meant against a list that
        // did not come about.
        if (self) {
            self->pressedBookmarks_.clear();
            self->bookmarkWriting_ = false;
        }
        // The failure is rethrown to the caller of the draining call.
        throw;
    }
    if (self)
        self->bookmarkWriting_ = false;
}

QCoro::Task<> PageControlBloc::insertBookmark(Bookmark bookmark) {
    QPointer<PageControlBloc> self(this);
    co_await DatabaseHelper::instance(book_).insertBookmark(std::move(bookmark));
    // The list is read again from the database rather than patched, so bookmarks_ follows the
    // stored rows.
    if (self)
        co_await self->getBookmarks();
}

QCoro::Task<> PageControlBloc::deleteBookmark(Bookmark bookmark) {
    QPointer<PageControlBloc> self(this);
    co_await DatabaseHelper::instance(book_).removeBookmark(bookmark.pageNumber);
    if (self)
        co_await self->getBookmarks();
}

void PageControlBloc::setTextSize(double value) {
    // Fractional values are truncated: 30.9 becomes 30.
    textSize_ = int(value);
    Preferences::instance().setTextSize(textSize_);
    Q_EMIT textSizeChanged(textSize_);
}

void PageControlBloc::setCardColor(const QColor& color) {
    if (color.rgba() == cardColor_.rgba())
        return;
    cardColor_ = color;
    // A colour outside the three is stored as index 0, while cardColor_ keeps the colour itself.
    Preferences::instance().setColorIndex(std::max(0, ColorExtensions::indexOfCardColor(color)));
    Q_EMIT cardColorChanged(color);
}

Bookmark PageControlBloc::bookmarkForPage(int index) const {
    const QString html = index >= 0 && index < pages_.size() ? pages_.at(index) : QString();
    // The startIndex is always "0"; an index outside the pages gives an empty name.
    return Bookmark{bookmarkName(html), QStringLiteral("0"), QString::number(index)};
}

QString PageControlBloc::bookmarkName(const QString& pageHtml) {
    // Tags and entities such as &nbsp; are removed first, then newlines and runs of five spaces.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|&[^;]+;"));
    QString plain = pageHtml;
    plain.remove(markup);
    plain.remove(QLatin1Char('\n'));
    plain.remove(QStringLiteral("     "));
    // For a plain text of 80 characters with spaces at 48 and 53, the name is its first 53
    // characters.
    const qsizetype space = plain.indexOf(QLatin1Char(' '), 50);
    return space < 0 ? plain : plain.left(space);
}

int PageControlBloc::pageIndexOf(const BookPlace& row) {
    bool ok = false;
    const int page = row.pageNumber.trimmed().toInt(&ok);
    // " 7 " gives 7 after trimming; "abc" or "" gives 0.
    return ok ? page : 0;
}

void PageControlBloc::setClock(Throttling::Clock clock, std::unique_ptr<OneShotClock> timers) {
    positionSaving_.setClock(std::move(clock), std::move(timers));
}

void PageControlBloc::storePosition() {
    // Nothing is stored before the pages are loaded, so closing early keeps the page saved before.
    if (loaded_ && !pages_.isEmpty())
        Preferences::instance().setLastPage(book_.friendlyUrl.value_or(QString()), currentIndex_);
}

} // namespace zelvo
