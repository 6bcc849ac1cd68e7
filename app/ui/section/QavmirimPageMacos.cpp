/*
 * Builds the Qavmirim section page and switches it between a sections view and a search grid
 * according to the state of a QavmirimBloc. A toolbar sits above a StyledContainer that wraps a
 * stacked widget. The sections scroll area goes in first, and the search page only when a search
 * is first shown or asked for. Each stateChanged goes to showState, which fills both book strips
 * or the search page and then emits stateShown. Show-all links and the reading plan open on pane_,
 * while the full texts and book details open on windowStack_.
 */
#include "QavmirimPageMacos.h"

#include "BookStrip.h"
#include "OurAppsHorizontal.h"
#include "QavmirimBannerDesktop.h"
#include "QavmirimFull.h"
#include "ReadingSystemBannerDesktop.h"
#include "SearchPageQavmirimDesktop.h"
#include "VerticalScroll.h"
#include "kit/FeatureScreens.h"
#include "kit/FollowLanguage.h"
#include "kit/NavigationStack.h"
#include "kit/SearchController.h"
#include "kit/ShowAllWidget.h"
#include "kit/StyledContainer.h"
#include "kit/TitleText.h"
#include "kit/Toolbar.h"
#include "network/NetworkBloc.h"
#include "section/QavmirimBloc.h"
#include "settings/Pages.h"
#include "settings/Preferences.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

QavmirimPageMacos* QavmirimPageMacos::page(NavigationStack& pane, NavigationStack& windowStack,
                                           QWidget* parent) {
    // The bloc is made without a parent and handed to the page once it exists, so the page owns
    // it. load runs after the constructor has connected stateChanged, so the loaded state reaches
    // showState.
    auto* bloc = new QavmirimBloc(&NetworkBloc::instance());
    auto* page = new QavmirimPageMacos(bloc, pane, windowStack, parent);
    bloc->setParent(page);
    bloc->load();
    return page;
}

QavmirimPageMacos::QavmirimPageMacos(QavmirimBloc* bloc, NavigationStack& pane,
                                     NavigationStack& windowStack, QWidget* parent)
    : QWidget(parent), bloc_(bloc), pane_(pane), windowStack_(windowStack),
      search_(new SearchController(this)) {
    setObjectName(QStringLiteral("qavmirimPage"));
    followLanguage(this, [this] { setAccessibleName(qtTrId("nav.qavmirim")); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The toolbar's callback holds only a QPointer, so a search after the bloc is gone does
    // nothing.
    QPointer<QavmirimBloc> holder(bloc_);
    toolbar_ = new Toolbar(
        [holder](const QString& text) {
            if (holder)
                holder->search(text);
        },
        Preferences::instance(), search_, this);
    column->addWidget(toolbar_);

    content_ = new QStackedWidget(this);
    container_ = new StyledContainer(content_, std::nullopt, std::nullopt, std::nullopt, this);
    // The mini player is laid over the container before the content is built into it.
    FeatureScreens::current().layMiniPlayerOver(container_, windowStack_);
    buildContent();
    column->addWidget(container_, 1);

    connect(bloc_, &QavmirimBloc::stateChanged, this, &QavmirimPageMacos::showState);
    // Shows the bloc's current state at once, so the page is filled before the next change
    // arrives.
    showState(bloc_->state());
}

// key is kept as a raw pointer in the language callback, so it must outlive the title, as a string
// literal does.
QWidget* QavmirimPageMacos::sectionTitle(const char* key, QWidget* parent) {
    auto* title = new TitleText(QString(), QMargins(32, 24, 0, 12), {}, parent);
    followLanguage(title, [title, key] { title->label()->setText(qtTrId(key)); });
    title->setPixelSize(28);
    titles_.append(title);
    return title;
}

QWidget* QavmirimPageMacos::buildSections() {
    sections_ = verticalScroll(QStringLiteral("qavmirimScroll"), content_);
    auto* list = new QWidget(sections_->viewport());
    list->setObjectName(QStringLiteral("qavmirimSections"));
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, 24);
    entries->setSpacing(0);

    // The banner's "more" link opens the full texts page.
    banner_ = new QavmirimBannerDesktop([this] { openFull(); }, list);
    entries->addWidget(banner_);

    auto* planRow = new QWidget(list);
    auto* planMargins = new QVBoxLayout(planRow);
    planMargins->setContentsMargins(32, 24, 32, 0);
    readingBanner_ = new ReadingSystemBannerDesktop(pane_, windowStack_, planRow);
    planMargins->addWidget(readingBanner_);
    entries->addWidget(planRow);

    entries->addWidget(sectionTitle("qavmirim.books", list));
    booksStrip_ = new BookStrip("qavmirim.books", list);
    entries->addWidget(booksStrip_);
    booksShowAll_ =
        new ShowAllWidget([this] { showAll(Pages::qavmirBooks); }, "qavmirim.books", list);
    entries->addWidget(booksShowAll_);

    entries->addWidget(sectionTitle("qavmirim.audiobooks", list));
    audiobooksStrip_ = new BookStrip("qavmirim.audiobooks", list);
    entries->addWidget(audiobooksStrip_);
    audiobooksShowAll_ =
        new ShowAllWidget([this] { showAll(Pages::qavmirAudio); }, "qavmirim.audiobooks", list);
    entries->addWidget(audiobooksShowAll_);

    entries->addWidget(sectionTitle("profile.ourapps", list));
    entries->addWidget(new OurAppsHorizontal(list));
    entries->addStretch(1);

    // A tap on a card in either strip opens that item's details on the window stack.
    for (BookStrip* strip : {booksStrip_, audiobooksStrip_})
        connect(strip, &BookStrip::cardTapped, this, [this](const Items& item) {
            FeatureScreens::current().showDetails(this, windowStack_, item);
        });

    setScrolledContent(sections_, list);
    return sections_;
}

// The cards show their titles in the script of the new language.
void QavmirimPageMacos::changeEvent(QEvent* event) {
    // The current state is shown again, so the strips are refilled after the language changes.
    if (event->type() == QEvent::LanguageChange)
        showState(bloc_->state());
    QWidget::changeEvent(event);
}

bool QavmirimPageMacos::showsSearch() const {
    // False until the search page has been made.
    return searchPage_ && content_->currentWidget() == searchPage_;
}

// Made once, on first use, and added to the stack without becoming the current page.
SearchPageQavmirimDesktop* QavmirimPageMacos::searchPage() {
    if (!searchPage_) {
        searchPage_ = new SearchPageQavmirimDesktop(windowStack_, content_);
        content_->addWidget(searchPage_);
    }
    return searchPage_;
}

void QavmirimPageMacos::showState(const QavmirimState& state) {
    // A search state shows all matches, treating an unset list as empty, and makes the search page
    // on first use.
    if (state.isSearch) {
        searchPage()->showItems(state.all.value_or(QList<Items>()));
        content_->setCurrentWidget(searchPage_);
    } else {
        // Each strip gets its optional list as it is; an unset or empty list shows the strip's
        // progress indicator.
        booksStrip_->showItems(state.books);
        audiobooksStrip_->showItems(state.audiobooks);
        content_->setCurrentWidget(sections_);
    }
    Q_EMIT stateShown();
}

void QavmirimPageMacos::buildContent() {
    // titles_ is emptied first so it holds only the titles made by this build.
    titles_.clear();
    content_->addWidget(buildSections());
}

// The cards, titles and banners take their colours when they are made: the content is made
// again in the new look, while the page, its search field and its state holder stay.
void QavmirimPageMacos::openFull() {
    // A new full page is made on every opening, and its constructor loads its texts.
    windowStack_.push(new QavmirimFull(&windowStack_));
}

void QavmirimPageMacos::showAll(Pages category) {
    // No page is pushed when FeatureScreens returns none for the category.
    if (QWidget* page = FeatureScreens::current().allTitlesPage(category, windowStack_, &pane_))
        pane_.push(page);
}

} // namespace zelvo
