/*
 * Runs a search over one catalogue category inside a collapsing app bar. Every text change in the
 * field is passed to a SearchBloc built from the category's query. Each state change shows either
 * the "not found" text or the results model inside a stacked area. Tapping a row opens its details
 * on the window stack, and the close action removes the page from that stack. The field takes
 * focus once the page has been shown.
 */
#include "SearchPage.h"

#include "CompactPainting.h"
#include "TitleList.h"
#include "catalogue/BookListModel.h"
#include "catalogue/SearchBloc.h"
#include "kit/CentredText.h"
#include "kit/FeatureScreens.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "lists/CatalogueLists.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zelvo {

SearchPage::SearchPage(Pages category, NavigationStack& windowStack, QWidget* parent)
    : MyNestedAppBar(parent), windowStack_(windowStack),
      bloc_(new SearchBloc(CatalogueLists::categoryQuery(category), this)),
      results_(new BookListModel(this)) {
    setObjectName(QStringLiteral("searchPage"));
    setTitleKey("search.title");
    setBackTo(&windowStack, false);
    addIconAction("compact.close", QStringLiteral("assets/images/close.svg"),
                  [this] { windowStack_.remove({this}); });

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    field_ = new QLineEdit(content);
    field_->setObjectName(QStringLiteral("searchField"));
    field_->setMinimumHeight(54);
    field_->setFont(CompactPainting::font(16, 400));
    field_->setClearButtonEnabled(true);
    auto* fieldCard = new QWidget(content);
    // The card is 70 pixels tall with 8-pixel margins at the top and bottom. That leaves 70 - 16 =
    // 54 pixels, exactly the field's minimum height.
    fieldCard->setFixedHeight(70);
    auto* cardLayout = new QVBoxLayout(fieldCard);
    cardLayout->setContentsMargins(12, 8, 12, 8);
    cardLayout->addWidget(field_);
    layout->addWidget(fieldCard);
    auto* area = new QStackedWidget(content);
    notFound_ = centredText(qtTrId("search.not_found"), 16, area);
    list_ = new TitleList(results_, area);
    area->addWidget(notFound_);
    area->addWidget(list_);
    layout->addWidget(area, 1);
    setBody(content);
    // The bar collapses over the results; the field stays pinned under it.
    collapseWhileScrolling(list_);
    followLanguage(this, [this] {
        field_->setPlaceholderText(qtTrId("search.title"));
        field_->setAccessibleName(qtTrId("search.title"));
        // The cast relies on centredText returning a QLabel.
        static_cast<QLabel*>(notFound_)->setText(qtTrId("search.not_found"));
    });
    // The lambda is tied to fieldCard, so it stops running once the card is destroyed.
    followLook(fieldCard, [fieldCard, this] {
        const Look look = Look::current();
        field_->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; color: %2;"
                           " border: 1px solid %3; border-radius: 10px;"
                           " padding: 0 12px; }")
                .arg(cssColor(look.card), cssColor(look.textDark), cssColor(look.menuItemCard)));
        Q_UNUSED(fieldCard);
    });
    // Every keystroke, and also clearing the field with its button, starts a new search.
    connect(field_, &QLineEdit::textChanged, bloc_, &SearchBloc::searchWord);
    connect(bloc_, &SearchBloc::stateChanged, this, &SearchPage::showState);
    connect(list_, &TitleList::rowTapped, this, [this](const Items& item) {
        FeatureScreens::current().showDetails(this, windowStack_, item);
    });
    // Until the first successful search the area shows "not found".
    showState();
}

SearchPage* SearchPage::page(Pages category, NavigationStack& windowStack) {
    auto* made = new SearchPage(category, windowStack, nullptr);
    // The empty search runs before the page is shown, so it opens with the bloc's answer for no
    // text.
    made->bloc_->searchWord(QString());
    return made;
}

bool SearchPage::showsNotFound() const {
    // isVisibleTo checks visibility relative to the page, so this answers correctly even before
    // the page is shown.
    return notFound_->isVisibleTo(this) || !list_->isVisibleTo(this);
}

void SearchPage::showState() {
    auto* area = static_cast<QStackedWidget*>(list_->parentWidget());
    // Any state other than success, including a search still running, shows "not found".
    if (bloc_->state() != SearchBloc::State::success) {
        area->setCurrentWidget(notFound_);
        return;
    }
    // The model is refilled only on success, so the previous results are kept while "not found"
    // shows.
    results_->show(bloc_->list(), bloc_->found());
    area->setCurrentWidget(list_);
}

void SearchPage::showEvent(QShowEvent* event) {
    MyNestedAppBar::showEvent(event);
    // Focus is set on the next event-loop turn, after the show completes. Using field_ as the
    // context drops the call if the field is destroyed first.
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

} // namespace zelvo
