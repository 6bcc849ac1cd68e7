#pragma once

#include <QFrame>
#include <QMargins>
#include <optional>

namespace zelvo {

// The rounded page card of the desktop pages, with an outer margin (14 on every side unless
// given) and an optional inner spacing.
class StyledContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultMargin = 14;
    // The room a page leaves below its card for the mini player band.
    static constexpr int miniPlayerRoom = 114;

    StyledContainer(QWidget* child, std::optional<int> width = std::nullopt,
                    std::optional<QMargins> margin = std::nullopt,
                    std::optional<QMargins> spacing = std::nullopt, QWidget* parent = nullptr);

    // The margin of a page card that has the mini player band below it: room for the band
    // while an audiobook is loaded, otherwise the default margin.
    //
    // A page with the mini player makes one call after building its card:
    //     FeatureScreens::current().layMiniPlayerOver(container, windowStack);
    // The band then lies over the bottom of the container and the card's margin follows this
    // rule whenever the player loads or forgets an audiobook, for as long as the page lives;
    // the page needs no rebuild and keeps its scroll position.
    static std::optional<QMargins> marginForMiniPlayer(bool audiobookLoaded);
    // Replaces the outer margin (unset: the default margin).
    void setOuterMargin(std::optional<QMargins> margin);

    QFrame* card() const { return card_; }

private:
    QFrame* card_;
};

} // namespace zelvo
