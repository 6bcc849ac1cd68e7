/*
 * Lists the modes of AudioDurationExtensions::choosersOrder in a ChoicePopup and checks the one
 * equal to the service's loopMode. The chosen mode is passed to setStopDuration.
 */
#include "PlayerTimerDialog.h"

#include "kit/ChoicePopup.h"
#include "player/AudioPlayerService.h"
#include "settings/AudioDurationExtensions.h"

#include <QPointer>

namespace zelvo::PlayerTimerDialog {

ChoicePopup* show(QWidget* timerButton, AudioPlayerService& service) {
    QList<ChoicePopup::Choice> choices;
    // A QPointer is used so that a late tap, after the service is destroyed, is ignored.
    QPointer<AudioPlayerService> player(&service);
    for (const AudioDuration mode : AudioDurationExtensions::choosersOrder)
        choices.append({AudioDurationExtensions::getName(mode),
                        [player, mode] {
                            if (player)
                                player->setStopDuration(mode);
                        },
                        service.loopMode() == mode});
    // Wider than the speed popup: "repeat one chapter" is the longest row in every language.
    ChoicePopup::Shape shape;
    shape.width = 240;
    // The popup is anchored at the timer button's left with the same 160 as the speed popup.
    return ChoicePopup::show(timerButton, new ChoicePopup(qtTrId("player.timer"), choices, shape),
                             ChoicePopup::atAnchorLeft(timerButton, 160));
}

} // namespace zelvo::PlayerTimerDialog
