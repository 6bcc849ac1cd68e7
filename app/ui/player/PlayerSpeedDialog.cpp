/*
 * Builds one ChoicePopup choice per speed in SpeedExtensions::values, checks the one equal to the
 * service's current speed, and shows the popup anchored to the speed button.
 */
#include "PlayerSpeedDialog.h"

#include "kit/ChoicePopup.h"
#include "player/AudioPlayerService.h"
#include "settings/SpeedExtensions.h"

#include <QPointer>

namespace zelvo::PlayerSpeedDialog {

ChoicePopup* show(QWidget* speedButton, AudioPlayerService& service) {
    QList<ChoicePopup::Choice> choices;
    // A QPointer is used so that a choice tapped after the service is destroyed does nothing
    // instead of calling it.
    QPointer<AudioPlayerService> player(&service);
    for (const Speed speed : SpeedExtensions::values)
        choices.append({SpeedExtensions::getName(speed),
                        [player, speed] {
                            if (player)
                                player->setSpeed(speed);
                        },
                        service.speed() == speed});
    // The shape is value-initialised, unlike the timer popup, which sets a width of 240.
    return ChoicePopup::show(speedButton, new ChoicePopup(qtTrId("player.speed"), choices, {}),
                             ChoicePopup::atAnchorLeft(speedButton, 160));
}

} // namespace zelvo::PlayerSpeedDialog
