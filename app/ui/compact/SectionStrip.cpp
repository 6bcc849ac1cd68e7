/*
 * Shows one catalogue list as a fixed-height strip that switches between four stacked views: a
 * loading indicator, the card row, a retry view and an empty-list text. The owner passes in the
 * list and its read state through showState, which picks the view and, when there are titles,
 * hands them to the strip's own model. Taps on cards and on retry leave the strip as signals.
 */
#include "SectionStrip.h"

#include "BookItem.h"
#include "TitleStrip.h"
#include "catalogue/BookListModel.h"
#include "kit/CentredText.h"
#include "kit/FollowLanguage.h"
#include "kit/ListLoadFailed.h"
#include "kit/LoadingIndicator.h"

#include <QLabel>
#include <memory>
#include <numeric>

namespace zelvo {

SectionStrip::SectionStrip(const char* nameKey, QWidget* parent)
    : QStackedWidget(parent), titles_(new BookListModel(this)) {
    setFixedHeight(stripHeight);
    loading_ = loadingIndicator(160);
    cards_ = new TitleStrip(titles_, bookItem(nullptr), stripHeight, this);
    failed_ = new ListLoadFailed([this] { Q_EMIT retryRequested(); }, this);
    QLabel* empty = centredText(qtTrId("list.empty"), 16, this);
    empty_ = empty;
    // The loading view is added first, so it is current at start and matches the initial value of
    // shows_.
    for (QWidget* part : {loading_, static_cast<QWidget*>(cards_), failed_, empty_})
        addWidget(part);
    // nameKey is kept and read again on every language change, so it must outlive the strip.
    followLanguage(this, [this, nameKey, empty] {
        setAccessibleName(qtTrId(nameKey));
        cards_->setAccessibleName(qtTrId(nameKey));
        empty->setText(qtTrId("list.empty"));
    });
    connect(cards_, &TitleStrip::cardTapped, this, &SectionStrip::cardTapped);
}

void SectionStrip::showState(const std::optional<QList<Items>>& items, bool loading) {
    // Titles take precedence over loading. Without titles, loading wins; after that a set but
    // empty list shows the empty text and an unset one shows the failure view. The positions run
    // 0..n-1 in order, so three items give {0, 1, 2}.
    if (items && !items->isEmpty()) {
        std::vector<qsizetype> positions(std::size_t(items->size()));
        std::iota(positions.begin(), positions.end(), qsizetype(0));
        titles_->show(std::make_shared<const QList<Items>>(*items), std::move(positions));
        show(Shows::titles);
        return;
    }
    if (loading)
        show(Shows::loading);
    else
        show(items ? Shows::empty : Shows::failed);
}

void SectionStrip::show(Shows what) {
    shows_ = what;
    switch (what) {
    case Shows::loading:
        setCurrentWidget(loading_);
        break;
    case Shows::titles:
        setCurrentWidget(cards_);
        break;
    case Shows::failed:
        setCurrentWidget(failed_);
        break;
    case Shows::empty:
        setCurrentWidget(empty_);
        break;
    }
}

} // namespace zelvo
