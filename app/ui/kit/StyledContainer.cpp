/*
 * Wraps a child widget in a rounded card frame. The outer layout's margins make the page margin.
 * The card colour is set inside the callback handed to followLook. marginForMiniPlayer gives the
 * bottom room a page needs while the mini player band lies over it.
 */
#include "StyledContainer.h"

#include "Look.h"

#include <QVBoxLayout>

namespace zelvo {

StyledContainer::StyledContainer(QWidget* child, std::optional<int> width,
                                 std::optional<QMargins> margin, std::optional<QMargins> spacing,
                                 QWidget* parent)
    : QWidget(parent), card_(new QFrame(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(card_);
    // setOuterMargin goes through layout(), so the outer layout must already be installed here.
    setOuterMargin(margin);
    card_->setObjectName(QStringLiteral("styledCard"));
    followLook(this, [this] {
        card_->setStyleSheet(QStringLiteral("#styledCard { background: %1; border-radius: 6px; }")
                                 .arg(cssColor(Look::current().loginCard)));
    });
    if (width)
        card_->setFixedWidth(*width);
    auto* inner = new QVBoxLayout(card_);
    inner->setContentsMargins(spacing.value_or(QMargins()));
    if (child)
        inner->addWidget(child);
}

void StyledContainer::setOuterMargin(std::optional<QMargins> margin) {
    const int m = defaultMargin;
    layout()->setContentsMargins(margin.value_or(QMargins(m, m, m, m)));
}

std::optional<QMargins> StyledContainer::marginForMiniPlayer(bool audiobookLoaded) {
    if (!audiobookLoaded)
        return std::nullopt;
    // Example: with an audiobook loaded this gives 14, 14, 14, 114. Without one it gives nullopt,
    // which setOuterMargin turns into 14 on every side.
    return QMargins(defaultMargin, defaultMargin, defaultMargin, miniPlayerRoom);
}

} // namespace zelvo
