#include "PlayerSpeedDialog.h"

#include "PlayerChoicePopup.h"
#include "player/AudioPlayerService.h"
#include "settings/SpeedExtensions.h"

#include <QPointer>

namespace zelvo::PlayerSpeedDialog {

OverlayDialog* show(QWidget* speedButton, AudioPlayerService& service) {
    QList<PlayerChoicePopup::Choice> choices;
    QPointer<AudioPlayerService> player(&service);
    for (const Speed speed : SpeedExtensions::values)
        choices.append({SpeedExtensions::getName(speed), service.speed() == speed, [player, speed] {
                            if (player)
                                player->setSpeed(speed);
                        }});
    return PlayerChoicePopup::show(speedButton, qtTrId("player.speed"), choices);
}

} // namespace zelvo::PlayerSpeedDialog
