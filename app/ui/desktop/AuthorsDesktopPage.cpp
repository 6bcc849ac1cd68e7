/*
 * Shows all authors from the local database as a card grid, arranged by the search text of the
 * authors holder. Every reload bumps a generation number and runs a coroutine query, and an answer
 * is used only if the page still exists and no newer reload has begun. The stacked area shows a
 * loading label, the grid, or a catalogue-unreachable view when the answer is empty and the sync
 * state calls for it. Tapping a card pushes that author's books onto the pane.
 */
#include "AuthorsDesktopPage.h"

#include "AuthorCardDelegate.h"
#include "CardGrid.h"
#include "CatalogueUnreachable.h"
#include "ListPages.h"
#include "SearchController.h"
#include "StyledContainer.h"
#include "TitleText.h"
#include "Toolbar.h"
#include "base/StartDetached.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/SearchProviders.h"
#include "library/BooksDao.h"
#include "library/DbSingleton.h"
#include "network/NetworkBloc.h"
#include "player/BottomAudioWidgetMacos.h"
#include "settings/Preferences.h"
#include "shell/NavigationStack.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

Q_LOGGING_CATEGORY(logAuthorsPage, "zelvo.catalogue")

AuthorsDesktopPage::AuthorsDesktopPage(AuthorsProvider* holder, NavigationStack* pane,
                                       NavigationStack& windowStack, QWidget* parent)
    : QWidget(parent), holder_(holder), pane_(pane), windowStack_(windowStack),
      controller_(new SearchController(this)) {
    setObjectName(QStringLiteral("authorsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The search callback holds only a guarded pointer, so typing after the holder is gone does
    // nothing.
    QPointer<AuthorsProvider> searchHolder = holder;
    column->addWidget(new Toolbar(
        [searchHolder](const QString& text) {
            if (searchHolder)
                searchHolder->setSeearch(text);
        },
        Preferences::instance(), controller_, this));

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(new TitleText(qtTrId("nav.authors"), QMargins(32, 32, 0, 0), {}, this));
    area_ = new QStackedWidget(body);
    auto* loading = new QLabel(qtTrId("common.loading"), area_);
    loading->setAlignment(Qt::AlignCenter);
    // The loading label is index 0 of the area. An empty answer falls back to it when the
    // catalogue is not judged unreachable.
    area_->addWidget(loading);
    model_ = new AuthorListModel(this);
    auto* delegate = new AuthorCardDelegate(CardStyle::current(), this);
    grid_ = new CardGrid(delegate->cellHeight(), area_);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate);
    grid_->setContentsMargins(24, 24, 24, 24);
    connect(grid_, &CardGrid::cardTapped, this, &AuthorsDesktopPage::openAuthor);
    area_->addWidget(grid_);
    sync_ = &NetworkBloc::instance();
    unreachable_ = new CatalogueUnreachable(sync_, area_);
    area_->addWidget(unreachable_);
    auto* areaFrame = new QWidget(body);
    auto* areaLayout = new QVBoxLayout(areaFrame);
    areaLayout->setContentsMargins(24, 24, 24, 24);
    areaLayout->addWidget(area_);
    bodyColumn->addWidget(areaFrame, 1);
    auto* container = new StyledContainer(body, std::nullopt, std::nullopt, std::nullopt, this);
    BottomAudioWidgetMacos::layOver(container, windowStack_);
    column->addWidget(container, 1);

    if (holder)
        connect(holder, &AuthorsProvider::changed, this, &AuthorsDesktopPage::reload);
    if (sync_)
        connect(sync_, &NetworkBloc::progressChanged, this, [this] {
            if (area_->currentWidget() != grid_)
                reload();
        });
    reload();
}

void AuthorsDesktopPage::reload() {
    // For example, a reload takes generation 1 and a search change takes 2 before the first query
    // ends; the answer for 1 is then dropped.
    startDetached(runQuery(++generation_),
                  {logAuthorsPage(), QStringLiteral("Reading the authors")});
}

QCoro::Task<> AuthorsDesktopPage::runQuery(int generation) {
    QPointer<AuthorsDesktopPage> self(this);
    BooksDao* dao = co_await DbSingleton::instance().getDb();
    // These checks repeat after each await, because the page may be gone or a newer reload may
    // have started in the meantime.
    if (!self || generation != generation_ || !dao)
        co_return;
    QList<Author> answer = co_await dao->getAllAuthors();
    if (!self || generation != generation_)
        co_return;
    if (answer.isEmpty()) {
        using EmptyAnswer = CatalogueUnreachable::EmptyAnswer;
        const bool unreachable =
            CatalogueUnreachable::emptyAnswerShows(sync_) == EmptyAnswer::unreachable;
        area_->setCurrentIndex(unreachable ? area_->indexOf(unreachable_) : 0);
        co_return;
    }
    // Authors are arranged by the holder's current search text, or by an empty search when there
    // is no holder.
    model_->show(
        AuthorListModel::arrange(std::move(answer), holder_ ? holder_->search() : QString()));
    area_->setCurrentWidget(grid_);
    Q_EMIT listShown();
}

void AuthorsDesktopPage::openAuthor(int row) {
    // Without a pane, a tap does nothing.
    if (pane_)
        pane_->push(AuthorsBookDesktop::page(model_->authorAt(row), windowStack_, pane_));
}

} // namespace zelvo
