#include "PlayerTimerDialog.h"

#include "PlayerChoicePopup.h"
#include "player/AudioPlayerService.h"
#include "settings/AudioDurationExtensions.h"

#include <QPointer>

namespace zelvo::PlayerTimerDialog {

OverlayDialog* show(QWidget* timerButton, AudioPlayerService& service) {
    // Unlike their declared order, the popup lists "repeat one" after the minute modes.
    constexpr AudioDuration rows[] = {AudioDuration::loopAll,  AudioDuration::oneItem,
                                      AudioDuration::minute60, AudioDuration::minute45,
                                      AudioDuration::minute30, AudioDuration::minute15,
                                      AudioDuration::loopOne};
    QList<PlayerChoicePopup::Choice> choices;
    QPointer<AudioPlayerService> player(&service);
    for (const AudioDuration mode : rows)
        choices.append(
            {AudioDurationExtensions::getName(mode), service.loopMode() == mode, [player, mode] {
                 if (player)
                     player->setStopDuration(mode);
             }});
    return PlayerChoicePopup::show(timerButton, qtTrId("player.timer"), choices);
}

} // namespace zelvo::PlayerTimerDialog
