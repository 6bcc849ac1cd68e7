/*
 * The phone section page: a banner, then a titled book strip, a reading-plan card and a titled
 * audiobook strip, all in one scroll area. page() makes the bloc, gives it to the page and starts
 * loading it. Both the bloc's state and loading signals run showState, which passes each strip its
 * list and the loading flag. A header's tap emits showAllRequested with its category, the banner
 * opens the texts page, and a card opens details through FeatureScreens.
 */
#include "QavmirimPage.h"

#include "MyListTitleBar.h"
#include "QavmirimAboutPage.h"
#include "QavmirimBanner.h"
#include "ReadingSystemBanner.h"
#include "SectionStrip.h"
#include "kit/FeatureScreens.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "network/NetworkBloc.h"
#include "section/QavmirimBloc.h"
#include "section/SectionLogging.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

QavmirimPage* QavmirimPage::page(QWidget* parent) {
    auto* bloc = new QavmirimBloc(&NetworkBloc::instance());
    auto* page = new QavmirimPage(bloc, parent);
    // The page gets the bloc in its constructor, so it can only take ownership afterwards; from
    // then on the bloc is deleted with the page.
    bloc->setParent(page);
    // Loading starts after the constructor has connected the bloc's signals, so no change is
    // missed.
    bloc->load();
    return page;
}

QavmirimPage::QavmirimPage(QavmirimBloc* bloc, QWidget* parent) : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("compactQavmirimPage"));
    followLanguage(this, [this] { setAccessibleName(qtTrId("nav.qavmirim")); });
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("qavmirimContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    banner_ = new QavmirimBanner(content);
    connect(banner_, &QAbstractButton::clicked, this, &QavmirimPage::openAbout);
    column->addWidget(banner_);
    column->addWidget(header("qavmirim.books", Pages::qavmirBooks));
    books_ = strip("qavmirim.books");
    column->addWidget(books_);
    planCard_ = new ReadingSystemBanner(content);
    column->addWidget(planCard_);
    column->addWidget(header("qavmirim.audiobooks", Pages::qavmirAudio));
    audiobooks_ = strip("qavmirim.audiobooks");
    column->addWidget(audiobooks_);
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("qavmirimScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(bloc_, &QavmirimBloc::stateChanged, this, &QavmirimPage::showState);
    connect(bloc_, &QavmirimBloc::loadingChanged, this, &QavmirimPage::showState);
    followLook(this, [this] { applyLook(); });
    // The strips show the bloc's current state before any signal comes.
    showState();
}

QWidget* QavmirimPage::header(const char* titleKey, Pages category) {
    return new MyListTitleBar(
        titleKey, [this, category] { Q_EMIT showAllRequested(category); }, this);
}

SectionStrip* QavmirimPage::strip(const char* nameKey) {
    auto* shown = new SectionStrip(nameKey, this);
    connect(shown, &SectionStrip::cardTapped, this, &QavmirimPage::openDetails);
    // A retry in either strip reloads the whole bloc, so both strips are refreshed.
    connect(shown, &SectionStrip::retryRequested, bloc_, &QavmirimBloc::load);
    return shown;
}

void QavmirimPage::showState() {
    const QavmirimState& state = bloc_->state();
    const bool loading = bloc_->isLoading();
    books_->showState(state.books, loading);
    audiobooks_->showState(state.audiobooks, loading);
}

void QavmirimPage::openAbout() {
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack) {
        qCWarning(logSection) << "The section page lies on no navigation stack";
        return;
    }
    stack->push(new QavmirimAboutPage(stack));
}

void QavmirimPage::openDetails(const Items& item) {
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack) {
        qCWarning(logSection) << "The section page lies on no navigation stack";
        return;
    }
    // Which details screen opens is left to the current FeatureScreens.
    FeatureScreens::current().showDetails(this, *stack, item);
}

void QavmirimPage::applyLook() {
    const Look look = Look::current();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, look.background);
    setPalette(colours);
    // Together with the unfilled viewport, this lets the page's window colour show through the
    // scroll area.
    setStyleSheet(QStringLiteral("#qavmirimScroll, #qavmirimContent { background: transparent; }"));
}

} // namespace zelvo
