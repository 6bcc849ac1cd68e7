#include "DesktopSeams.h"

#include "base/ErrorReporter.h"
#include "player/AudioPlayerPageDesktop.h"
#include "player/AudioPlayerService.h"
#include "records/Items.h"

#include <QLoggingCategory>

namespace zelvo::DesktopSeams {

Q_LOGGING_CATEGORY(logDesktop, "zelvo.desktop")

namespace {

void notAvailableYet(const char* what) {
    qCInfo(logDesktop) << what << "is not available in this build";
    showNotice(qtTrId("common.coming_soon"));
}

} // namespace

void showLoginDialog(QWidget*) {
    notAvailableYet("The sign-in dialog");
}
void showAccountMenu(QWidget*) {
    notAvailableYet("The account menu");
}
void showQavmirimSwitchDialog(QWidget*) {
    notAvailableYet("The only-Qavmirim dialog");
}
void openReader(QWidget*, const Items&) {
    notAvailableYet("The reader");
}
void openPlayer(QWidget*, const Items& audiobook) {
    AudioPlayerService::instance().clear(audiobook.id.value_or(-1));
    AudioPlayerPageDesktop::open(audiobook);
}

} // namespace zelvo::DesktopSeams
