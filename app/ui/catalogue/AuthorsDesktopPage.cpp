/*
 * Builds the authors page: a toolbar that passes its search text to the holder, a title, and a
 * stacked area. The area switches between a loading label, the card grid, an unreachable-catalogue
 * panel and a load-failed panel with a retry. The model's listShown and listFailed signals and the
 * network's progress changes choose which of the four is current, and showList decides between the
 * grid and the empty-answer panels. A tap pushes the author's page onto the pane, and a change of
 * language retitles the page and relabels the model.
 */
#include "AuthorsDesktopPage.h"

#include "AuthorCardDelegate.h"
#include "CatalogueUnreachable.h"
#include "ListPages.h"
#include "catalogue/AuthorListModel.h"
#include "catalogue/SearchProviders.h"
#include "kit/CardGrid.h"
#include "kit/FeatureScreens.h"
#include "kit/ListLoadFailed.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "kit/SearchController.h"
#include "kit/StyledContainer.h"
#include "kit/TitleText.h"
#include "kit/Toolbar.h"
#include "network/NetworkBloc.h"
#include "settings/Preferences.h"

#include <QEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

// The model is taken from the holder through authorListOf, and both are handed to the constructor.
QWidget* AuthorsDesktopPage::page(AuthorsProvider* holder, NavigationStack* pane,
                                  NavigationStack& windowStack, QWidget* parent) {
    return new AuthorsDesktopPage(authorListOf(holder), holder, pane, windowStack, parent);
}

AuthorsDesktopPage::AuthorsDesktopPage(AuthorListModel* model, AuthorsProvider* holder,
                                       NavigationStack* pane, NavigationStack& windowStack,
                                       QWidget* parent)
    : QWidget(parent), holder_(holder), pane_(pane), windowStack_(windowStack), model_(model),
      controller_(new SearchController(this)) {
    setObjectName(QStringLiteral("authorsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The toolbar's callback holds only a guarded pointer, so a search typed after the holder is
    // gone is dropped.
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
    title_ = new TitleText(qtTrId("nav.authors"), QMargins(32, 32, 0, 0), {}, this);
    bodyColumn->addWidget(title_);
    area_ = new QStackedWidget(body);
    // The loading label is added first, which makes it index 0 of the stack; showList depends on
    // that index.
    loadingText_ = new QLabel(qtTrId("common.loading"), area_);
    loadingText_->setAlignment(Qt::AlignCenter);
    area_->addWidget(loadingText_);
    auto* delegate = new AuthorCardDelegate(CardStyle::current(), this);
    grid_ = new CardGrid(delegate->cellHeight(), area_);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate);
    grid_->setContentsMargins(24, 24, 24, 24);
    // On a change of look the delegate takes the new card style, and the viewport update makes the
    // grid redraw with it.
    followLook(delegate, [this, delegate] {
        delegate->setStyle(CardStyle::current());
        grid_->viewport()->update();
    });
    connect(grid_, &CardGrid::cardTapped, this, &AuthorsDesktopPage::openAuthor);
    area_->addWidget(grid_);
    sync_ = &NetworkBloc::instance();
    unreachable_ = new CatalogueUnreachable(sync_, area_);
    area_->addWidget(unreachable_);
    // The retry captures the guarded model pointer by value, so a press after the model is gone
    // does nothing.
    failed_ = new ListLoadFailed(
        [model = model_] {
            if (model)
                model->reload();
        },
        area_);
    area_->addWidget(failed_);
    auto* areaFrame = new QWidget(body);
    auto* areaLayout = new QVBoxLayout(areaFrame);
    areaLayout->setContentsMargins(24, 24, 24, 24);
    areaLayout->addWidget(area_);
    bodyColumn->addWidget(areaFrame, 1);
    auto* container = new StyledContainer(body, std::nullopt, std::nullopt, std::nullopt, this);
    FeatureScreens::current().layMiniPlayerOver(container, windowStack_);
    column->addWidget(container, 1);

    connect(model_, &AuthorListModel::listShown, this, &AuthorsDesktopPage::showList);
    connect(model_, &AuthorListModel::listFailed, this,
            [this] { area_->setCurrentWidget(failed_); });
    // Each network progress change reads the list again unless the grid is already current. A page
    // left on loading, unreachable or failed therefore tries again as a synchronisation moves on.
    if (sync_)
        connect(sync_, &NetworkBloc::progressChanged, this, [this] {
            if (model_ && area_->currentWidget() != grid_)
                model_->reload();
        });
    // An answer that arrived before the connections above existed would otherwise leave the page
    // on the loading label.
    if (model_->hasAnswer())
        showList();
}

void AuthorsDesktopPage::showList() {
    if (!model_)
        return;
    // An empty answer shows the unreachable panel only when emptyAnswerShows says so for the
    // current network state. Otherwise the stack goes to index 0, the loading label, so the grid
    // is never shown empty.
    if (model_->answerIsEmpty()) {
        using EmptyAnswer = CatalogueUnreachable::EmptyAnswer;
        const bool unreachable =
            CatalogueUnreachable::emptyAnswerShows(sync_) == EmptyAnswer::unreachable;
        area_->setCurrentIndex(unreachable ? area_->indexOf(unreachable_) : 0);
        return;
    }
    area_->setCurrentWidget(grid_);
    // listShown is emitted only when the grid becomes current, never for an empty answer.
    Q_EMIT listShown();
}

void AuthorsDesktopPage::changeEvent(QEvent* event) {
    // Only texts taken from translations are set again here, and the event still goes on to
    // QWidget::changeEvent.
    if (event->type() == QEvent::LanguageChange) {
        title_->label()->setText(qtTrId("nav.authors"));
        loadingText_->setText(qtTrId("common.loading"));
        // The names are shown in the script of the interface.
        if (model_)
            model_->relabel();
    }
    QWidget::changeEvent(event);
}

void AuthorsDesktopPage::openAuthor(int row) {
    // Nothing happens once the pane or the model is gone; the row is the tapped card's row in the
    // model.
    if (pane_ && model_)
        pane_->push(AuthorsBookDesktop::page(model_->authorAt(row), windowStack_, pane_));
}

} // namespace zelvo
