#include "PlayerTimerDialog.h"

#include "kit/ChoicePopup.h"
#include "player/AudioPlayerService.h"
#include "settings/AudioDurationExtensions.h"

#include <QPointer>

namespace zelvo::PlayerTimerDialog {

ChoicePopup* show(QWidget* timerButton, AudioPlayerService& service) {
    QList<ChoicePopup::Choice> choices;
    QPointer<AudioPlayerService> player(&service);
    for (const AudioDuration mode : AudioDurationExtensions::choosersOrder)
        choices.append({AudioDurationExtensions::getName(mode),
                        [player, mode] {
                            if (player)
                                player->setStopDuration(mode);
                        },
                        service.loopMode() == mode});
    return ChoicePopup::show(timerButton, new ChoicePopup(qtTrId("player.timer"), choices, {}),
                             ChoicePopup::atAnchorLeft(timerButton, 160));
}

} // namespace zelvo::PlayerTimerDialog
