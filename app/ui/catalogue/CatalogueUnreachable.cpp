/*
 * Decides what an empty list answer should show from the synchronisation holder's state, and
 * builds the retry view. The view is a centred text above a fixed-width button, which sits between
 * two stretches and asks the holder to fetch everything again.
 */
#include "CatalogueUnreachable.h"

#include "kit/CentredText.h"
#include "kit/MyElevatedButton.h"
#include "network/NetworkBloc.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

// The checks run in order. A null holder or a completed synchronisation takes the empty answer at
// face value. A failed last run with no run now under way means unreachable. Anything else, such
// as a run still going, means loading.
CatalogueUnreachable::EmptyAnswer CatalogueUnreachable::emptyAnswerShows(const NetworkBloc* bloc) {
    if (!bloc || bloc->isSynchronised())
        return EmptyAnswer::asAnswered;
    if (bloc->lastRunFailed() && !bloc->isSynchronising())
        return EmptyAnswer::unreachable;
    return EmptyAnswer::loading;
}

CatalogueUnreachable::CatalogueUnreachable(NetworkBloc* bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("catalogueUnreachable"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    QLabel* text = centredText(qtTrId("catalogue.unreachable"), 18, this);
    column->addWidget(text);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    retry_ = myElevatedButton(
        qtTrId("common.retry"),
        [this] {
            // bloc_ is a QPointer, so a tap after the holder is destroyed does nothing.
            if (bloc_)
                bloc_->getAll();
        },
        false, std::nullopt, this);
    retry_->setObjectName(QStringLiteral("retrySynchronisation"));
    retry_->setAccessibleName(qtTrId("common.retry"));
    retry_->setFixedWidth(240);
    row->addWidget(retry_);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

} // namespace zelvo
