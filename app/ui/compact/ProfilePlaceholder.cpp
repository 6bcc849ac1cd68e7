/*
 * Builds a profile page for when no account pages exist: a centred note and six rows. Each row
 * pushes a new page onto the window stack or opens the language sheet. Some rows use other text
 * ids than ProfilePage does, such as payments.title and nav.about.
 */
#include "ProfilePlaceholder.h"

#include "AboutPage.h"
#include "AuthorsListPage.h"
#include "CompactListPage.h"
#include "LanguageBottomSheet.h"
#include "MyProfileButton.h"
#include "PaymentsPage.h"
#include "kit/CentredText.h"
#include "kit/FollowLanguage.h"
#include "kit/NavigationStack.h"

#include <QLabel>
#include <QPushButton>

namespace zelvo {

ProfilePlaceholder::ProfilePlaceholder(NavigationStack& windowStack, QWidget* parent)
    : MyNestedAppBar(parent), windowStack_(windowStack) {
    setObjectName(QStringLiteral("profilePlaceholder"));
    setTitleKey("nav.profile");
    QLabel* note = centredText(qtTrId("compact.profile_soon"), 15, this);
    note->setMinimumHeight(60);
    // The note's text is set when it is made; followLanguage sets it again from the same id when
    // the language changes.
    followLanguage(note, [note] { note->setText(qtTrId("compact.profile_soon")); });
    addChild(note);
    addChild(
        myProfileButton([this] { windowStack_.push(new ReadedBooksPage(windowStack_, nullptr)); },
                        "profile.readed", this));
    addChild(
        myProfileButton([this] { windowStack_.push(new DiscountedBooks(windowStack_, nullptr)); },
                        "profile.discount", this));
    addChild(
        myProfileButton([this] { windowStack_.push(new AuthorsListPage(windowStack_, nullptr)); },
                        "profile.authors", this));
    addChild(myProfileButton([this] { windowStack_.push(new PaymentsPage(nullptr)); },
                             "payments.title", this));
    addChild(
        myProfileButton([this] { windowStack_.push(new AboutPage(nullptr)); }, "nav.about", this));
    addChild(myProfileButton([this] { showLanguageBottomSheet(this); }, "compact.language", this));
}

} // namespace zelvo
