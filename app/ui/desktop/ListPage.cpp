/*
 * Builds a catalogue list page and keeps it in step with its data holder. The page has a toolbar,
 * a title, an optional filter and sort row, and an area stacked as loading, all-bought, grid or
 * unreachable. Showing the list runs in two asynchronous stages. reload reads the list from the
 * database into remembered_. arrange then filters and sorts that remembered list by the holder's
 * current steps and hands the kept positions to the grid model. Each stage carries its own
 * generation counter, so an answer that arrives after a newer request is dropped. Database
 * changes, holder changes, sync progress and, optionally, finished downloads trigger the matching
 * stage.
 */
#include "ListPage.h"

#include "BookCardDelegate.h"
#include "BookPreview.h"
#include "CardGrid.h"
#include "CatalogueUnreachable.h"
#include "Look.h"
#include "MyOutlinedButton.h"
#include "SearchController.h"
#include "SortDropdownButton.h"
#include "StyledContainer.h"
#include "TitleText.h"
#include "Toolbar.h"
#include "base/StartDetached.h"
#include "catalogue/BookListExtensions.h"
#include "catalogue/BookListModel.h"
#include "downloads/BookFileExtensions.h"
#include "downloads/DownloadHelper.h"
#include "library/ChangeNotifier.h"
#include "library/DbSingleton.h"
#include "network/NetworkBloc.h"
#include "player/BottomAudioWidgetMacos.h"
#include "records/BookConfig.h"
#include "settings/Preferences.h"
#include "shell/NavigationService.h"
#include "shell/Providers.h"

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {

Q_LOGGING_CATEGORY(logListPage, "zelvo.catalogue")

namespace {

// The values are the stack indexes of the area's pages. buildCard must add the pages in exactly
// this order.
enum AreaPage { loadingPage, emptyPage, gridPage, unreachablePage };

QLabel* centredText(const QString& text, int pixels, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: %1px;").arg(pixels));
    return label;
}

} // namespace

ListPage::ListPage(ListPageSetup setup, ListHolderAccess holder, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), holder_(std::move(holder)) {
    setObjectName(QStringLiteral("listPage"));
    setAccessibleName(setup_.title);
    // The show-all frame gets no search controller, so the toolbar receives null.
    if (setup_.frame != ListPageSetup::Frame::showAll)
        controller_ = new SearchController(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto setSearch = holder_.setSearch;
    column->addWidget(new Toolbar([setSearch](const QString& text) { setSearch(text); },
                                  Preferences::instance(), controller_, this));
    column->addWidget(buildCard(), 1);

    // Holder changes re-arrange the remembered list without reading the database again. Only
    // database changes and downloads call reload.
    holder_.onChanged(this, [this] {
        // A search keystroke leaves the filter row as it is.
        if (filterState() != shownFilterState_)
            fillFilterRow();
        arrange();
    });
    connect(&DbSingleton::instance().changes(), &ChangeNotifier::changed, this, &ListPage::reload);
    // An empty list shows what the synchronisation is doing until one has completed.
    if (sync_)
        connect(sync_, &NetworkBloc::progressChanged, this, &ListPage::arrange);
    if (setup_.rebuildOnDownloads)
        connect(&DownloadHelper::instance().downloadedNotifier(), &DownloadedNotifier::changed,
                this, &ListPage::reload);
    // The first read starts at once. Until it answers, the area shows its first page, the loading
    // text.
    reload();
}

QWidget* ListPage::buildCard() {
    // Built inside the page, so that its controls find the look of the place the page is in.
    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    std::function<void()> back;
    if (setup_.frame == ListPageSetup::Frame::showAll)
        back = NavigationExtensions::popAction(this);
    bodyColumn->addWidget(new TitleText(setup_.title, setup_.titleSpacing, back, this));
    // The row exists only when there are filters or a sort control. Otherwise filterRow_ stays
    // null and fillFilterRow does nothing.
    if (setup_.filters != ListPageSetup::Filters::none || setup_.sortControl) {
        auto* row = new QWidget(body);
        filterRow_ = new QHBoxLayout(row);
        // The authors-titles frame uses narrower side margins (8 px) than the other frames (32
        // px).
        const int side = setup_.frame == ListPageSetup::Frame::authorsTitles ? 8 : 32;
        filterRow_->setContentsMargins(side, 24, side, 24);
        filterRow_->setSpacing(12);
        bodyColumn->addWidget(row);
        fillFilterRow();
    }
    area_ = new QStackedWidget(body);
    area_->addWidget(centredText(qtTrId("common.loading"), 18, area_));
    emptyText_ = centredText(qtTrId("shop.buyed_all_books"), 18, area_);
    area_->addWidget(emptyText_);
    model_ = new BookListModel(this);
    // The delegate's style is read from this page's context, so the page must already be inside
    // its parent look for the right colours.
    auto* delegate = new BookCardDelegate(CardStyle::of(this), setup_.showPrice, this);
    grid_ = new CardGrid(delegate->cellHeight(), area_);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate);
    grid_->setToggleArea(&BookCardDelegate::savedToggleRect);
    connect(grid_, &CardGrid::cardTapped, this, &ListPage::openDetails);
    connect(grid_, &CardGrid::toggleTapped, this, &ListPage::toggleSaved);
    area_->addWidget(grid_);
    // sync_ may be null when no NetworkBloc is provided. CatalogueUnreachable and emptyAnswerShows
    // are handed it as is.
    sync_ = read<NetworkBloc>(this);
    area_->addWidget(new CatalogueUnreachable(sync_, area_));
    auto* areaFrame = new QWidget(body);
    auto* areaLayout = new QVBoxLayout(areaFrame);
    const int side = setup_.frame == ListPageSetup::Frame::showAll ? 20 : 24;
    areaLayout->setContentsMargins(side, 0, side, 0);
    areaLayout->addWidget(area_);
    bodyColumn->addWidget(areaFrame, 1);
    auto* container = new StyledContainer(body, std::nullopt, std::nullopt, std::nullopt, this);
    // Only section frames get the mini player laid over their card.
    if (setup_.frame == ListPageSetup::Frame::section)
        BottomAudioWidgetMacos::layOver(container);
    return container;
}

ListPage::FilterState ListPage::filterState() const {
    // The sort is part of the state only when the holder has a sort provider.
    return {holder_.onlyDownloaded(), holder_.onlyBook(), holder_.onlyAudio(),
            holder_.providerSort ? std::optional(holder_.providerSort->sort()) : std::nullopt};
}

void ListPage::fillFilterRow() {
    if (!filterRow_)
        return;
    // The state is recorded before rebuilding, so the next holder change can tell whether the
    // buttons are still current.
    shownFilterState_ = filterState();
    while (QLayoutItem* item = filterRow_->takeAt(0)) {
        // Widgets go with deleteLater, so a button whose tap led to this rebuild is not destroyed
        // while it is still handling that tap.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    QWidget* row = filterRow_->parentWidget();
    auto add = [&](const char* key, const char* icon, bool selected, std::function<void()> tap) {
        filterRow_->addWidget(new MyOutlinedButton(qtTrId(key), QString::fromLatin1(icon), selected,
                                                   std::move(tap), row));
    };
    if (setup_.filters == ListPageSetup::Filters::downloadPair) {
        const bool only = holder_.onlyDownloaded();
        auto toggle = holder_.toogleOnlyDownloaded;
        add("book.all", "assets/icons/all.svg", !only, [toggle] { toggle(false); });
        add("book.only_downloaded", "assets/icons/download.svg", only, [toggle] { toggle(true); });
    } else if (setup_.filters == ListPageSetup::Filters::kindPair) {
        add("nav.books_desktop", "assets/icons/book.svg", holder_.onlyBook(), holder_.setOnlyBooks);
        add("nav.audios_desktop", "assets/icons/headphones.svg", holder_.onlyAudio(),
            holder_.setOnlyAudio);
    }
    filterRow_->addStretch(1);
    if (setup_.sortControl && holder_.providerSort) {
        // The sorter is held weakly. A dropdown that outlives its provider simply ignores the
        // choice.
        QPointer<ProviderSort> sorter = holder_.providerSort;
        filterRow_->addWidget(new SortDropdownButton(
            sorter->sort(),
            [sorter](Sort sort) {
                if (sorter)
                    sorter->sortItems(sort);
            },
            row));
    }
}

void ListPage::reload() {
    // Incrementing the generation makes any read still in flight drop its answer when it resumes.
    startDetached(runQuery(++queryGeneration_),
                  {logListPage(), QStringLiteral("Reading the list ") + setup_.title});
}

QCoro::Task<> ListPage::runQuery(int generation) {
    QPointer<ListPage> self(this);
    BooksDao* dao = co_await DbSingleton::instance().getDb();
    // With no database, the page stays on whatever it shows, which is the loading text on first
    // use.
    if (!self || generation != queryGeneration_ || !dao)
        co_return;
    auto query = setup_.query;
    QList<Items> answer = co_await query(dao);
    if (!self || generation != queryGeneration_)
        co_return;
    // A new shared list replaces the old one. Arrangements still running keep their own reference,
    // so they never read a freed list.
    remembered_ = std::make_shared<RememberedList>(std::move(answer));
    arrange();
}

void ListPage::arrange() {
    // Nothing can be arranged before the first read has answered.
    if (!remembered_)
        return;
    startDetached(runArrange(++arrangeGeneration_),
                  {logListPage(), QStringLiteral("Arranging the list ") + setup_.title});
}

ListSteps ListPage::currentSteps() const {
    ListSteps steps;
    if (setup_.kindSteps) {
        steps.onlyBook = holder_.onlyBook();
        steps.onlyAudio = holder_.onlyAudio();
    }
    steps.search = holder_.search();
    // The only-Qavmirim step applies only when the page enables it and the setting is on.
    steps.onlyQavmirim = setup_.onlyQavmirimStep && Preferences::instance().getOnlyQavmirim();
    steps.collation = BookListExtensions::interfaceCollation();
    return steps;
}

std::optional<Sort> ListPage::currentSort() const {
    // A page's fixed sort overrides the holder's sort.
    if (setup_.fixedSort)
        return setup_.fixedSort;
    if (holder_.providerSort)
        return holder_.providerSort->sort();
    return std::nullopt;
}

QCoro::Task<> ListPage::runArrange(int generation) {
    QPointer<ListPage> self(this);
    std::shared_ptr<RememberedList> list = remembered_;
    const ListSteps steps = currentSteps();
    const std::optional<Sort> sort = currentSort();
    std::vector<qsizetype> kept;
    // Only when the list needs preparing does the work go to the thread pool. Otherwise it runs
    // inline on the UI thread.
    if (list->needsPreparing(steps, sort)) {
        // Made in its own statement: g++ 12 destroys the temporaries of a co_await expression
        // twice, which would release the captured list one time too many.
        QFuture<std::vector<qsizetype>> arranging =
            QtConcurrent::run([list, steps, sort] { return list->apply(steps, sort); });
        kept = co_await arranging;
    } else {
        kept = list->apply(steps, sort);
    }
    if (!self || generation != arrangeGeneration_)
        co_return;
    showArranged(std::move(kept));
}

void ListPage::showArranged(std::vector<qsizetype> positions) {
    // The downloaded filter runs here on the UI thread, because isDownloadedSync reads in-memory
    // state. It removes positions of titles not known to be downloaded.
    if (setup_.onlyDownloadedStep && holder_.onlyDownloaded()) {
        const QList<Items>& items = remembered_->items();
        std::erase_if(positions, [&](qsizetype position) {
            return !BookFileExtensions::isDownloadedSync(items[position]);
        });
    }
    answered_ = true;
    using EmptyAnswer = CatalogueUnreachable::EmptyAnswer;
    // "Empty" means the list read from the database had no items, not that the filters left none.
    // A filtered-out list still shows the grid with no cards.
    const bool empty = remembered_->size() == 0;
    // An empty read asks the sync state what to show: loading while a sync runs, unreachable when
    // it failed, or the answer as it is. For example, an empty list during a sync stays on the
    // loading page.
    const EmptyAnswer emptyShows =
        empty ? CatalogueUnreachable::emptyAnswerShows(sync_) : EmptyAnswer::asAnswered;
    if (emptyShows == EmptyAnswer::loading) {
        area_->setCurrentIndex(loadingPage);
    } else if (emptyShows == EmptyAnswer::unreachable) {
        area_->setCurrentIndex(unreachablePage);
    } else if (setup_.emptyMeansAllBought && empty) {
        area_->setCurrentIndex(emptyPage);
    } else {
        model_->show(remembered_->shared(), std::move(positions));
        area_->setCurrentIndex(gridPage);
    }
    Q_EMIT listShown();
}

void ListPage::openDetails(int row) {
    // The sheet gets the holder's sort provider only when the setup asks for it, otherwise null.
    showBookBottomSheet(this, model_->itemAt(row),
                        setup_.holderToCards ? holder_.providerSort.data() : nullptr);
}

void ListPage::toggleSaved(int row) {
    // The saved flag is toggled by storing a config record without waiting. The card is not
    // changed here.
    startDetached(
        DbSingleton::instance().insertConfig(BookConfig::savedToggled(model_->itemAt(row))),
        {logListPage(), QStringLiteral("Storing the saved state"),
         qtTrId("toast.saved_not_stored")});
}

} // namespace zelvo
