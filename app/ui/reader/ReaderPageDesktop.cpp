/*
 * Builds the desktop reader screen: a side panel beside a right column that holds a toolbar, the
 * page list and a failure label. A PageControlBloc holds the book's state; its signals call
 * refresh, or only refreshPanel and refreshIcons, and the list's moves and taps go back to it.
 * Opening runs in order: the first showEvent schedules startLoading, which awaits the pages, lays
 * the first few out on the worker pool, then refresh hands them to the list. Below a set width the
 * panel moves into the right column and takes the pages' place while it is shown.
 */
#include "ReaderPageDesktop.h"

#include "LeftPageReader.h"
#include "PageListView.h"
#include "ReaderFonts.h"
#include "ReadingModeChangingDialogContent.h"
#include "ShowLastDialog.h"
#include "base/AppContext.h"
#include "base/ErrorReporter.h"
#include "base/StartDetached.h"
#include "catalogue/CatalogueText.h"
#include "kit/AssetIcons.h"
#include "kit/EmptyToolbar.h"
#include "kit/IconButton.h"
#include "kit/KeyIntents.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "kit/NavigationStack.h"
#include "reader/ColorExtensions.h"
#include "reader/PageControlBloc.h"
#include "reader/ReaderLogging.h"
#include "settings/AppSettingsNotifier.h"
#include "settings/Colors.h"

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {
namespace {

const QColor darkPageBackground(0x1A, 0x1C, 0x1E);
const QColor bookmarkedColor(0xFF, 0x98, 0x00);
constexpr int iconSize = 24;
// Pages laid out ahead when a book opens: those a screen shows.
constexpr int openingPages = 3;
// Below this width the side panel takes the pages' place instead of lying beside them.
constexpr int narrowBelow = 800;
constexpr int narrowMargin = 10;

} // namespace

ReaderPageDesktop* ReaderPageDesktop::page(const Items& book, QWidget* parent) {
    return new ReaderPageDesktop(book, parent);
}

ReaderPageDesktop* ReaderPageDesktop::open(NavigationStack& windowStack, const Items& book) {
    auto* reader = page(book, &windowStack);
    // The stack becomes the reader's parent through page() before the push.
    windowStack.push(reader);
    return reader;
}

ReaderPageDesktop::ReaderPageDesktop(const Items& book, QWidget* parent)
    : QWidget(parent), bloc_(new PageControlBloc(book, this)), panel_(new LeftPageReader(this)),
      right_(new QWidget(this)), rightColumn_(new QVBoxLayout(right_)),
      settingsButton_(toolButton("readerSettings", "reader.settings")),
      panelButton_(toolButton("readerSidePanel", "reader.side_panel")),
      bookmarkButton_(toolButton("readerBookmark", "reader.bookmark_page")),
      pageList_(new PageListView(right_)),
      failure_(new QLabel(qtTrId("reader.open_failed"), right_)) {
    setObjectName(QStringLiteral("readerPageDesktop"));
    setAccessibleName(CatalogueText::title(book));
    setFocusPolicy(Qt::StrongFocus);
    settings_ = &AppSettingsNotifier::instance();
    failure_->setObjectName(QStringLiteral("readerFailure"));
    failure_->setTextFormat(Qt::PlainText);
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setWordWrap(true);
    failure_->hide();
    // The list stays hidden until refresh finds pages, so an empty or failed book shows only the
    // notice.
    pageList_->hide();

    rightColumn_->setContentsMargins(0, 0, 20, 20);
    rightColumn_->setSpacing(20);
    rightColumn_->addWidget(pageList_, 1);
    rightColumn_->addWidget(failure_, 1);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(20);
    row_->addWidget(panel_);
    row_->addWidget(right_, 1);
    // Raised above its siblings so the panel's drop shadow draws over the right column.
    panel_->raise();
    // In a window too narrow for the panel beside the pages, the page never forces it wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    connect(settingsButton_, &QToolButton::clicked, this,
            [this] { ReadingModeChangingDialogContent::show(this, bloc_); });
    connect(panelButton_, &QToolButton::clicked, this, &ReaderPageDesktop::toggleSidePanel);
    connect(bookmarkButton_, &QToolButton::clicked, this, &ReaderPageDesktop::toggleBookmark);
    bindState();
    bindKeys();
    // Signals are bound before the first refresh, so no change from the bloc is missed after it.
    refresh();
}

QToolButton* ReaderPageDesktop::toolButton(const char* objectName, const char* nameKey) {
    auto* button = new IconButton(nameKey, iconSize, this);
    button->setObjectName(QString::fromLatin1(objectName));
    // Hidden until refreshToolbar places the buttons in a toolbar and shows them.
    button->hide();
    return button;
}

void ReaderPageDesktop::bindState() {
    connect(bloc_, &PageControlBloc::loaded, this, &ReaderPageDesktop::refresh);
    // Text size and card colour go through refresh, which resets the page style, box colour,
    // toolbar and icons together.
    connect(bloc_, &PageControlBloc::textSizeChanged, this, &ReaderPageDesktop::refresh);
    connect(bloc_, &PageControlBloc::cardColorChanged, this, &ReaderPageDesktop::refresh);
    connect(bloc_, &PageControlBloc::placesChanged, this, [this] {
        refreshPanel();
        refreshIcons();
    });
    connect(bloc_, &PageControlBloc::currentPageChanged, this, [this] {
        refreshPanel();
        refreshIcons();
    });
    // A jump from the bloc moves the list directly; the list's firstVisibleChanged then reports
    // the new position back through positionChange.
    connect(bloc_, &PageControlBloc::jumpRequested, pageList_, &PageListView::jumpTo);
    connect(bloc_, &PageControlBloc::lastDialogRequested, this,
            [this] { showLastDialog(this, bloc_->book()); });
    connect(pageList_, &PageListView::firstVisibleChanged, bloc_, &PageControlBloc::positionChange);
    connect(pageList_, &PageListView::tapped, bloc_, &PageControlBloc::changeState);
    connect(panel_, &LeftPageReader::backPressed, this, &ReaderPageDesktop::onBack);
    connect(panel_, &LeftPageReader::bookmarksPressed, this, [this] {
        // The bookmarks stay on show until onBack switches back to the sections.
        bookmarksList_ = true;
        refreshPanel();
    });
    connect(panel_, &LeftPageReader::rowTapped, bloc_, &PageControlBloc::selectSection);
    // Connected after selectSection, so Qt runs the move first; in narrow mode the panel then
    // closes over the chosen place.
    connect(panel_, &LeftPageReader::rowTapped, this, [this] {
        if (panelCoversPages())
            toggleSidePanel(); // the chosen place shows at once
    });
    connect(panel_, &LeftPageReader::rowDeleted, this, [this](const BookPlace& row) {
        // The task runs detached; a failure is logged under the reader category and shown with the
        // bookmark error text.
        startDetached(
            bloc_->deleteBookmark(row),
            {logReader(), QStringLiteral("Removing a bookmark"), qtTrId("reader.bookmark_failed")});
    });
    if (settings_)
        connect(settings_, &AppSettingsNotifier::lookChanged, this, &ReaderPageDesktop::refresh);
}

// The reader's own keys, active wherever the focus is inside it.
void ReaderPageDesktop::bindKeys() {
    for (const int key : {Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // Active whenever the focus is in the reader or any of its children, not only on the
        // reader itself.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            const int first = pageList_->firstVisible();
            switch (*intentForKey(key)) {
            case KeyIntent::clear:
                close();
                break;
            case KeyIntent::prevPage:
                // Moves one page from the first visible page, not from the bloc's index, and stays
                // on page 0 at the start.
                if (pageList_->count() > 0)
                    bloc_->setCurrent(std::max(0, first - 1));
                break;
            case KeyIntent::nextPage:
                if (pageList_->count() > 0)
                    bloc_->setCurrent(std::min(first + 1, pageList_->count() - 1));
                break;
            case KeyIntent::top:
            case KeyIntent::bottom:
                break; // the reader does not scroll by these keys
            }
        });
    }
}

void ReaderPageDesktop::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Takes the focus so the reader's shortcuts work at once.
    setFocus(Qt::OtherFocusReason);
    // showEvent runs on every show; loading starts only on the first.
    if (loadingStarted_)
        return;
    loadingStarted_ = true;
    // After the first layout, so the page list knows its width.
    QTimer::singleShot(0, this, &ReaderPageDesktop::startLoading);
}

void ReaderPageDesktop::startLoading() {
    const auto shown = [this] {
        refresh();
        Q_EMIT loaded();
    };
    startDetached(bloc_->getSplittedTextFromBloc(),
                  {logReader(), QStringLiteral("Opening a book"), qtTrId("reader.open_failed")},
                  this, [this, shown] {
                      // An empty book still ends with refresh and loaded, but skips the layout
                      // stage.
                      if (bloc_->pages().isEmpty()) {
                          showNotice(qtTrId("reader.open_failed"));
                          shown();
                          return;
                      }
                      startDetached(layOutFirstPages(),
                                    {logReader(), QStringLiteral("Laying out the first pages"),
                                     qtTrId("reader.open_failed")},
                                    this, shown);
                  });
}

// The pages in view at the opening are read and laid out off the user-interface thread, so the
// window answers while a book opens; the list then shows them as they are.
QCoro::Task<> ReaderPageDesktop::layOutFirstPages() {
    QPointer<ReaderPageDesktop> self(this);
    const QStringList pages = bloc_->pages();
    // The caller has checked the pages are not empty, so the upper bound is at least 0. For
    // example, a last page of 120 in a 100-page book starts at 99.
    const int first = std::clamp(bloc_->lastPage(), 0, int(pages.size()) - 1);
    const PageStyle style = pageStyle();
    // The list takes its place now, so the pages are made at the width they are shown at.
    pageList_->show();
    // activate applies the layout now, so the list's width is real before the text width is taken
    // from it.
    rightColumn_->activate();
    const int width = pageList_->textWidthAt(pageList_->width(), int(pages.size()));
    QList<std::pair<int, QString>> texts;
    // At most openingPages pages from the first, fewer near the end of the book.
    for (int index = first; index < std::min(int(pages.size()), first + openingPages); ++index)
        texts.append({index, PageListView::shownText(pages.at(index), style)});
    QThread* target = thread();
    QFuture<PageListView::Prepared> making =
        QtConcurrent::run(&AppContext::current().workerPool(), [texts, style, width, target] {
            PageListView::Prepared made;
            for (const auto& [index, text] : texts) {
                std::shared_ptr<QTextDocument> document =
                    PageListView::makeDocument(text, style, width);
                // The documents are QObjects made on the worker, so each is handed to the widget's
                // thread before the list uses it.
                document->moveToThread(target);
                made.insert(index, std::move(document));
            }
            return made;
        });
    PageListView::Prepared made = co_await making;
    // The reader may have been destroyed during the await; the QPointer then reads null and
    // nothing is stored.
    if (!self)
        co_return;
    // A style changed meanwhile makes them anew.
    firstPages_ = pageStyle() == style ? made : PageListView::Prepared();
}

// A Russian book is shown as it is; the others follow the interface script.
bool ReaderPageDesktop::isRussian() const {
    // A book with no language counts as not Russian.
    return bloc_->book().lang.value_or(QString()) == QLatin1String("ru");
}

bool ReaderPageDesktop::isDarkMode() const {
    // The reader is dark when the chosen card colour is dark or the application's look is dark.
    return ColorExtensions::isDarkColor(bloc_->cardColor()) || (settings_ && settings_->isDark());
}

PageStyle ReaderPageDesktop::pageStyle() {
    const bool appDark = settings_ && settings_->isDark();
    // With the application dark, the text colour comes from cardColors[2] instead of the chosen
    // card colour.
    const QColor textColor =
        ColorExtensions::getTextColor(appDark ? cardColors[2] : bloc_->cardColor());
    return {bloc_->textSize(), fontFamily(), textColor, isRussian()};
}

void ReaderPageDesktop::refresh() {
    const bool hasPages = !bloc_->pages().isEmpty();
    // The failure label shows only after loading ends with no pages, not while loading runs.
    failure_->setVisible(bloc_->isLoaded() && !hasPages);
    pageList_->setVisible(hasPages && !panelCoversPages());
    if (hasPages) {
        pageList_->setPageStyle(pageStyle());
        pageList_->setBoxColor(isDarkMode() ? Colors::cardColorNight : bloc_->cardColor());
        // Runs once: after setPages the list's count is above zero. The exchange leaves an empty
        // hash in firstPages_.
        if (pageList_->count() == 0 && firstPages_)
            pageList_->setPages(bloc_->pages(), bloc_->lastPage(), std::exchange(*firstPages_, {}));
    }
    refreshToolbar();
    refreshPanel();
    refreshIcons();
    // shownDark_ is an optional, so the first refresh always styles the failure label.
    if (shownDark_ != isDarkMode()) {
        shownDark_ = isDarkMode();
        failure_->setStyleSheet(
            QStringLiteral("color: %1; font-size: 18px;")
                .arg(cssColor(*shownDark_ ? QColor(0xF0, 0xF0, 0xF0) : Colors::textColor)));
        update();
    }
}

// The installed font behind the family name, looked up again only when the name changes.
QString ReaderPageDesktop::fontFamily() {
    // The font database is queried only when the bloc's family name differs from the one last
    // resolved.
    if (resolvedFont_.first != bloc_->fontFamily())
        resolvedFont_ = {bloc_->fontFamily(), ReaderFonts::resolve(bloc_->fontFamily())};
    return resolvedFont_.second;
}

void ReaderPageDesktop::refreshToolbar() {
    const bool hasPages = !bloc_->pages().isEmpty();
    const bool dark = ColorExtensions::isDarkColor(bloc_->cardColor());
    const std::pair look{dark, settings_ && settings_->isDark()};
    // EmptyToolbar takes the dark flag when it is made, so a change of either dark flag builds a
    // new toolbar around the same controls.
    if (hasPages && toolbarLook_ != look) {
        const QList<QWidget*> controls{settingsButton_, panelButton_, bookmarkButton_};
        auto* toolbar = new EmptyToolbar(dark, controls, right_);
        toolbar->setAccessibleName(qtTrId("reader.toolbar"));
        if (toolbar_) {
            // The layout hands back the old toolbar's item, which is ours to delete.
            delete rightColumn_->replaceWidget(toolbar_, toolbar);
            // The old toolbar is deleted later, after the current event finishes with it.
            toolbar_->deleteLater();
        } else {
            rightColumn_->insertWidget(0, toolbar);
        }
        toolbar_ = toolbar;
        toolbarLook_ = look;
        for (QWidget* control : controls)
            control->show();
    }
    if (toolbar_)
        toolbar_->setVisible(hasPages);
}

void ReaderPageDesktop::refreshPanel() {
    // The rows come from the bookmarks or the sections depending on bookmarksList_, with the
    // bloc's current section selected.
    panel_->setRows(bookmarksList_ ? bloc_->bookmarks() : bloc_->sections(), bookmarksList_,
                    isDarkMode(), bloc_->currentSection(), isRussian());
}

// White on a dark toolbar, the default icon colour on a light one.
QColor ReaderPageDesktop::plainIconColor() const {
    const bool appDark = settings_ && settings_->isDark();
    return appDark || ColorExtensions::isDarkColor(bloc_->cardColor()) ? QColor(Qt::white)
                                                                       : Colors::textColorDark;
}

QColor ReaderPageDesktop::bookmarkIconColor() const {
    return bloc_->pageBookmarked() ? bookmarkedColor : plainIconColor();
}

void ReaderPageDesktop::refreshIcons() {
    const std::pair colours{plainIconColor().rgba(), bookmarkIconColor().rgba()};
    // The icons are re-tinted only when either colour actually changes; the pair of rgba values
    // serves as the key.
    if (iconColours_ == colours)
        return;
    iconColours_ = colours;
    const QSize size(iconSize, iconSize);
    const QColor plain = QColor::fromRgba(colours.first);
    settingsButton_->setIcon(
        AssetIcons::tintedIcon(QStringLiteral("assets/icons/reader_text_size.svg"), size, plain));
    panelButton_->setIcon(
        AssetIcons::tintedIcon(QStringLiteral("assets/icons/reader_full_mode.svg"), size, plain));
    bookmarkButton_->setIcon(
        AssetIcons::tintedIcon(QStringLiteral("assets/icons/reader_bookmark.svg"), size,
                               QColor::fromRgba(colours.second)));
}

void ReaderPageDesktop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), isDarkMode() ? darkPageBackground : Look::current().background);
}

void ReaderPageDesktop::close() {
    NavigationExtensions::pop(this);
}

void ReaderPageDesktop::onBack() {
    // Back first leaves the bookmarks list; only from the sections does it close the reader.
    if (bookmarksList_) {
        bookmarksList_ = false;
        refreshPanel();
        return;
    }
    close();
}

void ReaderPageDesktop::toggleSidePanel() {
    panel_->setHidden(!panel_->isHidden());
    // In narrow mode the panel and the list share one place, so refresh shows the list again or
    // hides it.
    if (narrow_)
        refresh();
    bloc_->setCurrent(bloc_->currentIndex());
}

bool ReaderPageDesktop::panelCoversPages() const {
    return narrow_ && !panel_->isHidden();
}

// Narrow, the panel lies under the toolbar in the pages' place, shown by the panel button.
void ReaderPageDesktop::setNarrow(bool narrow) {
    if (narrow == narrow_)
        return;
    narrow_ = narrow;
    if (narrow) {
        row_->removeWidget(panel_);
        // Placed just before the page list with stretch 1, so while shown it fills the space the
        // hidden list leaves.
        rightColumn_->insertWidget(rightColumn_->indexOf(pageList_), panel_, 1);
        // Clears the fixed width from LeftPageReader so the panel stretches across the narrow
        // column.
        panel_->setMinimumWidth(0);
        panel_->setMaximumWidth(QWIDGETSIZE_MAX);
        panel_->hide();
        rightColumn_->setContentsMargins(narrowMargin, 0, narrowMargin, narrowMargin);
    } else {
        rightColumn_->setContentsMargins(0, 0, 20, 20);
        rightColumn_->removeWidget(panel_);
        row_->insertWidget(0, panel_);
        // Back beside the pages, the panel regains its fixed width and is always shown.
        panel_->setFixedWidth(LeftPageReader::panelWidth);
        panel_->show();
    }
    refresh();
}

void ReaderPageDesktop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For example, width 799 switches to narrow and 800 to wide; setNarrow ignores a repeat of the
    // same state.
    setNarrow(width() < narrowBelow);
}

void ReaderPageDesktop::toggleBookmark() {
    // The bookmark acts on the first visible page of the list, whatever page the bloc holds as
    // current.
    const int first = pageList_->firstVisible();
    startDetached(
        bloc_->insertDeleteBookmark(bloc_->bookmarkForPage(first)),
        {logReader(), QStringLiteral("Changing a bookmark"), qtTrId("reader.bookmark_failed")});
}

} // namespace zelvo
