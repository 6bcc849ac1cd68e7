#include "PlayerTimerDialog.h"

#include "kit/ChoicePopup.h"
#include "player/AudioPlayerService.h"
#include "settings/AudioDurationExtensions.h"

#include <QPointer>

namespace zelvo::PlayerTimerDialog {

ChoicePopup* show(QWidget* timerButton, AudioPlayerService& service) {
    // Unlike their declared order, the popup lists "repeat one" after the minute modes.
    constexpr AudioDuration rows[] = {AudioDuration::loopAll,  AudioDuration::oneItem,
                                      AudioDuration::minute60, AudioDuration::minute45,
                                      AudioDuration::minute30, AudioDuration::minute15,
                                      AudioDuration::loopOne};
    QList<ChoicePopup::Choice> choices;
    QPointer<AudioPlayerService> player(&service);
    for (const AudioDuration mode : rows)
        choices.append({AudioDurationExtensions::getName(mode),
                        [player, mode] {
                            if (player)
                                player->setStopDuration(mode);
                        },
                        service.loopMode() == mode});
    // Wider than the speed popup: "repeat one chapter" is the longest row in every language.
    ChoicePopup::Shape shape;
    shape.width = 240;
    return ChoicePopup::show(timerButton, new ChoicePopup(qtTrId("player.timer"), choices, shape),
                             ChoicePopup::atAnchorLeft(timerButton, 160));
}

} // namespace zelvo::PlayerTimerDialog
