#include "AccountPageStandIn.h"

#include "kit/CentredText.h"
#include "kit/FollowLanguage.h"

#include <QLabel>

namespace zelvo {

AccountPageStandIn::AccountPageStandIn(const char* titleKey, NavigationStack& stack)
    : MyNestedAppBar(nullptr) {
    setObjectName(QStringLiteral("accountPageStandIn"));
    setTitleKey(titleKey);
    setBackTo(&stack);
    QLabel* note = centredText(qtTrId("compact.page_soon"), 15, this);
    note->setMinimumHeight(60);
    followLanguage(note, [note] { note->setText(qtTrId("compact.page_soon")); });
    addChild(note);
}

} // namespace zelvo
