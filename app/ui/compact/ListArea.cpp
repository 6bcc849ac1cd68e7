/*
 * Switches a stacked widget between a loading text, the list, an empty text and a retry panel,
 * choosing again each time the model signals a change. The pages are added in the order of the
 * Shown enum, so an enum value is the stack index. Changing either order breaks shown() and
 * follow().
 */
#include "ListArea.h"

#include "catalogue/BookListModel.h"
#include "kit/CentredText.h"
#include "kit/FollowLanguage.h"
#include "kit/ListLoadFailed.h"

#include <QLabel>

namespace zelvo {

ListArea::ListArea(BookListModel* titles, QWidget* list, const char* emptyKey, QWidget* parent)
    : QStackedWidget(parent), titles_(titles), emptyKey_(emptyKey) {
    setObjectName(QStringLiteral("listArea"));
    // As wide as its page: a strip or a notice never widens the page past a phone's width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* loadingText = centredText(qtTrId("common.loading"), 16, this);
    addWidget(loadingText);
    addWidget(list);
    emptyText_ = centredText(QString(), 16, this);
    addWidget(emptyText_);
    addWidget(new ListLoadFailed([titles] { titles->reload(); }, this));
    followLanguage(this, [this, loadingText] {
        loadingText->setText(qtTrId("common.loading"));
        emptyText_->setText(emptyKey_ ? qtTrId(emptyKey_) : QString());
    });
    connect(titles, &BookListModel::stateChanged, this, &ListArea::follow);
    connect(titles, &BookListModel::listShown, this, &ListArea::follow);
    connect(titles, &QAbstractItemModel::modelReset, this, &ListArea::follow);
    follow();
}

void ListArea::keepListWhenFilteredOut() {
    keepFilteredList_ = true;
    follow();
}

void ListArea::follow() {
    // True when the query answered with rows but none is left in the model, e.g. a filter that
    // matched nothing: rowCount is 0 and the answer is not empty. Only keepListWhenFilteredOut
    // makes this case show the list.
    const bool filteredOut = titles_->hasAnswer() && !titles_->answerIsEmpty();
    if (titles_->rowCount() > 0 || (keepFilteredList_ && filteredOut))
        setCurrentIndex(list);
    else if (titles_->state() == BookListModel::State::failed)
        setCurrentIndex(failed);
    else if (!titles_->hasAnswer() && !titles_->showsFirstRows())
        setCurrentIndex(loading);
    else
        setCurrentIndex(empty);
}

} // namespace zelvo
