/*
 * Makes an indeterminate progress bar, named for screen readers, inside a holder widget. The
 * holder has no parent, so the caller owns it.
 */
#include "LoadingIndicator.h"

#include "FollowLanguage.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace zelvo {

QWidget* loadingIndicator(int width, Qt::Alignment placement) {
    auto* bar = new QProgressBar;
    // A 0..0 range makes the bar show a busy animation instead of a fraction.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(width);
    // Sets the name now and again on every language change.
    followLanguage(bar, [bar] { bar->setAccessibleName(qtTrId("common.loading")); });
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->addWidget(bar, 0, placement);
    return holder;
}

} // namespace zelvo
