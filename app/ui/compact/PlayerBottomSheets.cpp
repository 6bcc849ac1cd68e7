/*
 * Builds the speed and sleep-timer choosers as ChoicePopup rows placed in a BottomSheet, one
 * Choice per value, with the service's current value flagged. openSheet keeps both sheets alike
 * and focuses the current row once the sheet is open.
 */
#include "PlayerBottomSheets.h"

#include "kit/BottomSheet.h"
#include "kit/ChoicePopup.h"
#include "player/AudioPlayerService.h"
#include "settings/AudioDurationExtensions.h"
#include "settings/SpeedExtensions.h"

#include <QPointer>

namespace zelvo::PlayerBottomSheets {

namespace {

constexpr ChoicePopup::Shape sheetRows{.width = 0, .rowHeight = 48, .card = false};

OverlayDialog* openSheet(QWidget* context, const QString& title,
                         const QList<ChoicePopup::Choice>& choices) {
    auto* rows = new ChoicePopup(title, choices, sheetRows);
    OverlayDialog* sheet = BottomSheet::open(context, rows, title);
    // Focus moves after BottomSheet::open has placed the rows, so the keyboard starts on the
    // current value.
    rows->focusCurrentRow();
    return sheet;
}

} // namespace

OverlayDialog* showSpeedBottomSheet(QWidget* context, AudioPlayerService& service) {
    QList<ChoicePopup::Choice> choices;
    // The QPointer makes a choice made after the service is gone do nothing instead of calling it.
    QPointer<AudioPlayerService> player(&service);
    for (const Speed speed : SpeedExtensions::values)
        choices.append({SpeedExtensions::getName(speed),
                        [player, speed] {
                            if (player)
                                player->setSpeed(speed);
                        },
                        service.speed() == speed});
    return openSheet(context, qtTrId("player.speed"), choices);
}

OverlayDialog* showAudioDurationBottomSheet(QWidget* context, AudioPlayerService& service) {
    QList<ChoicePopup::Choice> choices;
    QPointer<AudioPlayerService> player(&service);
    for (const AudioDuration mode : AudioDurationExtensions::choosersOrder)
        choices.append({AudioDurationExtensions::getName(mode),
                        [player, mode] {
                            if (player)
                                player->setStopDuration(mode);
                        },
                        service.loopMode() == mode});
    return openSheet(context, qtTrId("player.timer"), choices);
}

} // namespace zelvo::PlayerBottomSheets
