/*
 * Builds a catalogue list page around a long-lived BookListModel: a toolbar with search, then a
 * styled card. The card holds the title, an optional filter row and a stacked area whose pages are
 * loading text, empty text, card grid, load-failed view and unreachable view. The model's state
 * and listShown signals and the network holder's progress all lead to showModelState, which picks
 * the area page. The filter row is rebuilt from the holder's state when that state changes. The
 * scroll offset is stored in the model on hide and restored once the grid has a scroll range.
 */
#include "ListPage.h"

#include "BookPreview.h"
#include "CatalogueUnreachable.h"
#include "SortDropdownButton.h"
#include "base/StartDetached.h"
#include "catalogue/BookListModel.h"
#include "kit/BookCardDelegate.h"
#include "kit/CardGrid.h"
#include "kit/CentredText.h"
#include "kit/FeatureScreens.h"
#include "kit/ListLoadFailed.h"
#include "kit/Look.h"
#include "kit/MyOutlinedButton.h"
#include "kit/NavigationExtensions.h"
#include "kit/SearchController.h"
#include "kit/StyledContainer.h"
#include "kit/TitleText.h"
#include "kit/Toolbar.h"
#include "lists/CatalogueLists.h"
#include "network/NetworkBloc.h"
#include "records/BookConfig.h"
#include "settings/Preferences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QStackedWidget>

namespace zelvo {

Q_LOGGING_CATEGORY(logListPage, "zelvo.catalogue")

namespace {

// These are indices into area_, so they must follow the order in which buildCard adds the widgets:
// loading, empty, grid, failed, unreachable.
enum AreaPage { loadingPage, emptyPage, gridPage, failedPage, unreachablePage };

} // namespace

ListPage::ListPage(ListPageSetup setup, BookListModel* model, NavigationStack& windowStack,
                   QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), windowStack_(windowStack), model_(model),
      holder_(model->holder()) {
    setObjectName(QStringLiteral("listPage"));
    setAccessibleName(setup_.title());
    // Only pages other than showAll get a search controller; otherwise the Toolbar receives null.
    if (setup_.frame != ListPageSetup::Frame::showAll)
        controller_ = new SearchController(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (controller_) {
        controller_->setText(model_->searchText());
        connect(controller_, &SearchController::typingAhead, model_, &BookListModel::prepareSearch);
    }
    // The text goes to the model first, then to the holder's setter. The model is captured as a
    // QPointer, so a destroyed model is skipped while the holder still gets the text.
    auto search = [setSearch = holder_.setSearch, model = model_](const QString& text) {
        if (model)
            model->setSearchText(text);
        setSearch(text);
    };
    column->addWidget(new Toolbar(search, Preferences::instance(), controller_, this));
    // buildCard must run before the code below, because it sets sync_, grid_ and area_, which the
    // connections, showModelState and restoreScroll use.
    column->addWidget(buildCard(), 1);

    // The callback compares against the state last drawn, so only filter or sort changes rebuild
    // the buttons.
    if (holder_.onChanged) {
        holder_.onChanged(this, [this] {
            // A search keystroke leaves the filter row as it is.
            if (filterState() != shownFilterState_)
                fillFilterRow();
        });
    }
    connect(model_, &BookListModel::stateChanged, this, &ListPage::showModelState);
    connect(model_, &BookListModel::listShown, this, [this] {
        showModelState();
        Q_EMIT listShown();
    });
    // An empty answer shows what the synchronisation is doing until one has completed.
    if (sync_)
        connect(sync_, &NetworkBloc::progressChanged, this, &ListPage::showModelState);
    // Shows the model's state at once, since the model may already hold an answer from an earlier
    // page.
    showModelState();
    restoreScroll();
    // A setting the list filters by (only-Qavmirim) may have changed while no page showed it.
    model_->arrange();
}

// The grid lays its cards out later, all at once: the kept offset is set when it has.
void ListPage::restoreScroll() {
    const int offset = model_->scrollOffset();
    if (offset <= 0)
        return;
    QScrollBar* bar = grid_->verticalScrollBar();
    // The connection lives in a shared_ptr that its own lambda captures, so the lambda can
    // disconnect itself. Ranges with a maximum of 0 (grid not laid out yet) are skipped; the first
    // positive range sets the offset and ends the connection.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(bar, &QScrollBar::rangeChanged, this, [bar, offset, connection] {
        if (bar->maximum() <= 0)
            return;
        bar->setValue(offset);
        QObject::disconnect(*connection);
    });
}

void ListPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The title, loading and empty texts were set once in buildCard, so they are set again here. The
// filter row is rebuilt because its buttons take their labels when created.
void ListPage::retranslate() {
    setAccessibleName(setup_.title());
    titleText_->label()->setText(setup_.title());
    loadingText_->setText(qtTrId("common.loading"));
    emptyText_->setText(qtTrId("shop.buyed_all_books"));
    fillFilterRow();
    // The name orders follow the alphabet of the interface language.
    model_->arrange();
}

void ListPage::hideEvent(QHideEvent* event) {
    // The offset is kept in the model, which outlives the page, so a page built again starts there
    // through restoreScroll.
    if (model_)
        model_->setScrollOffset(grid_->verticalScrollBar()->value());
    QWidget::hideEvent(event);
}

bool ListPage::hasAnswer() const {
    return model_ && model_->hasAnswer();
}

// Order matters. A failure wins; rows already shown keep the grid even before the full answer; no
// answer means loading. Only an answered empty list reaches showEmptyAnswer.
void ListPage::showModelState() {
    if (!model_)
        return;
    if (model_->state() == BookListModel::State::failed)
        area_->setCurrentIndex(failedPage);
    else if (model_->showsFirstRows())
        area_->setCurrentIndex(gridPage);
    else if (!model_->hasAnswer())
        area_->setCurrentIndex(loadingPage);
    else if (model_->answerIsEmpty())
        showEmptyAnswer();
    else
        area_->setCurrentIndex(gridPage);
}

// An empty answer before a synchronisation of this session has completed is not known to be
// empty: it is loading, or the catalogue could not be reached.
void ListPage::showEmptyAnswer() {
    using EmptyAnswer = CatalogueUnreachable::EmptyAnswer;
    switch (CatalogueUnreachable::emptyAnswerShows(sync_)) {
    case EmptyAnswer::loading:
        area_->setCurrentIndex(loadingPage);
        break;
    case EmptyAnswer::unreachable:
        area_->setCurrentIndex(unreachablePage);
        break;
    case EmptyAnswer::asAnswered:
        // Only pages with emptyMeansAllBought (the shop) show the all-bought text; other pages
        // show the empty grid.
        area_->setCurrentIndex(setup_.emptyMeansAllBought ? emptyPage : gridPage);
        break;
    }
}

QWidget* ListPage::buildCard() {
    // Built inside the page, so that its controls find the look of the place the page is in.
    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    // back stays empty except on showAll pages, where the title gets a pop action.
    std::function<void()> back;
    if (setup_.frame == ListPageSetup::Frame::showAll)
        back = NavigationExtensions::popAction(this);
    titleText_ = new TitleText(setup_.title(), setup_.titleSpacing, back, this);
    bodyColumn->addWidget(titleText_);
    if (setup_.filters != ListPageSetup::Filters::none || setup_.sortControl) {
        auto* row = new QWidget(body);
        filterRow_ = new QHBoxLayout(row);
        // Author pages get 8-pixel side margins, all others 32.
        const int side = setup_.frame == ListPageSetup::Frame::authorsTitles ? 8 : 32;
        filterRow_->setContentsMargins(side, 24, side, 24);
        filterRow_->setSpacing(12);
        bodyColumn->addWidget(row);
        fillFilterRow();
    }
    area_ = new QStackedWidget(body);
    loadingText_ = centredText(qtTrId("common.loading"), 18, area_);
    area_->addWidget(loadingText_);
    emptyText_ = centredText(qtTrId("shop.buyed_all_books"), 18, area_);
    area_->addWidget(emptyText_);
    // The delegate's cell height sets the grid's rows. followLook restyles the delegate and
    // repaints the viewport whenever the look changes.
    auto* delegate = new BookCardDelegate(CardStyle::current(), setup_.showPrice, this);
    grid_ = new CardGrid(delegate->cellHeight(), area_);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate);
    grid_->setPictureRole(BookListModel::coverRole);
    followLook(delegate, [this, delegate] {
        delegate->setStyle(CardStyle::current());
        grid_->viewport()->update();
    });
    grid_->setToggleArea(&BookCardDelegate::savedToggleRect);
    connect(grid_, &CardGrid::cardTapped, this, &ListPage::openDetails);
    connect(grid_, &CardGrid::toggleTapped, this, &ListPage::toggleSaved);
    area_->addWidget(grid_);
    area_->addWidget(new ListLoadFailed(
        [model = model_] {
            if (model)
                model->reload();
        },
        area_));
    // sync_ is set here so that the unreachable view receives it and the constructor can connect
    // to its progress afterwards.
    sync_ = &NetworkBloc::instance();
    area_->addWidget(new CatalogueUnreachable(sync_, area_));
    auto* areaFrame = new QWidget(body);
    auto* areaLayout = new QVBoxLayout(areaFrame);
    const int side = setup_.frame == ListPageSetup::Frame::showAll ? 20 : 24;
    areaLayout->setContentsMargins(side, 0, side, 0);
    areaLayout->addWidget(area_);
    bodyColumn->addWidget(areaFrame, 1);
    auto* container = new StyledContainer(body, std::nullopt, std::nullopt, std::nullopt, this);
    // Only section pages get the mini player laid over their container.
    if (setup_.frame == ListPageSetup::Frame::section)
        FeatureScreens::current().layMiniPlayerOver(container, windowStack_);
    return container;
}

ListPage::FilterState ListPage::filterState() const {
    // sort is nullopt when the holder has no provider sort, so for such holders only the three
    // flags decide equality.
    return {holder_.onlyDownloaded(), holder_.onlyBook(), holder_.onlyAudio(),
            holder_.providerSort ? std::optional(holder_.providerSort->sort()) : std::nullopt};
}

void ListPage::fillFilterRow() {
    if (!filterRow_)
        return;
    // Recorded before the rebuild, so the holder's change callback can later tell whether anything
    // shown has changed.
    shownFilterState_ = filterState();
    // Old buttons are deleted later, not at once, so a button whose tap led to this rebuild is not
    // destroyed inside its own click handler.
    while (QLayoutItem* item = filterRow_->takeAt(0)) {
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
        // In the downloaded pair exactly one button is selected, and each one sets the toggle to
        // its own value.
        add("book.all", "assets/icons/all.svg", !only, [toggle] { toggle(false); });
        add("book.only_downloaded", "assets/icons/download.svg", only, [toggle] { toggle(true); });
    } else if (setup_.filters == ListPageSetup::Filters::kindPair) {
        add("nav.books_desktop", "assets/icons/book.svg", holder_.onlyBook(), holder_.setOnlyBooks);
        add("nav.audios_desktop", "assets/icons/headphones.svg", holder_.onlyAudio(),
            holder_.setOnlyAudio);
    }
    filterRow_->addStretch(1);
    // The sort button appears only if the setup asks for it and the holder has a provider sort.
    // sorter is a QPointer, so a choice made after the provider is gone does nothing.
    if (setup_.sortControl && holder_.providerSort) {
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

void ListPage::openDetails(int row) {
    // Only pages with holderToCards pass their provider sort to the bottom sheet; the others pass
    // null.
    showBookBottomSheet(this, windowStack_, model_->itemAt(row),
                        setup_.holderToCards ? holder_.providerSort.data() : nullptr);
}

void ListPage::toggleSaved(int row) {
    // Saving runs detached. A failure is logged under this file's category and shown as the
    // saved-not-stored toast.
    startDetached(CatalogueLists::toggleSaved(model_->itemAt(row), model_),
                  {logListPage(), QStringLiteral("Storing the saved state"),
                   qtTrId("toast.saved_not_stored")});
}

} // namespace zelvo
