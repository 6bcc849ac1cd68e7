/*
 * Signs in through the browser on desktop. A press makes a random state value, opens the
 * provider's authorisation page with it through the browser plugin, and hands the provider and
 * value to a ProviderSignInPoll. The cubit holds the poll through a QPointer and reads the
 * provider name and state value from it. The destructor tells the poll that its holder is closing
 * instead of stopping it, and the injected clock is passed on to the poll.
 */
#include "SocialLoginDesktopCubit.h"

#include "AccountsLogging.h"
#include "ProviderSignInPoll.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "platform/BrowserPlugin.h"
#include "settings/BuildSettings.h"

#include <QUuid>

namespace zelvo {
namespace {

// A missing browser plugin and a failed open both end in the same notice.
QCoro::Task<> openInBrowser(QUrl url) {
    auto* browser = findPlugin<platform::BrowserPlugin>();
    bool opened = false;
    if (browser) {
        auto opening = browser->openUrl(url);
        opened = co_await std::move(opening);
    }
    if (!opened) {
        qCWarning(logAccounts) << "The browser did not open the provider's page";
        showNotice(qtTrId("login.browser_failed"));
    }
}

} // namespace

SocialLoginDesktopCubit::SocialLoginDesktopCubit(PollClock* clock, QObject* parent)
    : QObject(parent), clock_(clock) {}

// The poll is not stopped here; it is only told that the holder is going, so the poll can keep
// running.
SocialLoginDesktopCubit::~SocialLoginDesktopCubit() {
    if (poll_)
        poll_->holderClosed();
}

// Both accessors give empty strings until the first press creates a poll.
QString SocialLoginDesktopCubit::providerName() const {
    return poll_ ? poll_->providerName() : QString();
}

QString SocialLoginDesktopCubit::stateValue() const {
    return poll_ ? poll_->stateValue() : QString();
}

void SocialLoginDesktopCubit::googleLogin() {
    start(QStringLiteral("Google"));
}
void SocialLoginDesktopCubit::facebookLogin() {
    start(QStringLiteral("Facebook"));
}
void SocialLoginDesktopCubit::yandexLogin() {
    start(QStringLiteral("Yandex"));
}

// Any name other than Google or Facebook gets the Yandex page. Values are appended without
// encoding; the state is a braceless UUID of hex digits and hyphens. Only the Google and Facebook
// pages carry a redirect to the site host.
QUrl SocialLoginDesktopCubit::authorizationUrl(const QString& providerName,
                                               const QString& stateValue) {
    const QString site = BuildSettings::siteHost();
    QString address;
    if (providerName == QLatin1String("Google")) {
        address = BuildSettings::googleAuthHost() + QStringLiteral("/o/oauth2/auth") +
                  QStringLiteral("?client_id=") + BuildSettings::googleClientId() +
                  QStringLiteral("&response_type=code&redirect_uri=") + site +
                  QStringLiteral("/qolvira/newapi/google&scope=email+profile&state=") + stateValue;
    } else if (providerName == QLatin1String("Facebook")) {
        address = BuildSettings::facebookAuthHost() + QStringLiteral("/v2.10/dialog/oauth") +
                  QStringLiteral("?client_id=") + BuildSettings::facebookClientId() +
                  QStringLiteral("&response_type=code&redirect_uri=") + site +
                  QStringLiteral("/qolvira/newapi/facebook&scope=public_profile,email&state=") +
                  stateValue;
    } else {
        address = BuildSettings::yandexAuthHost() + QStringLiteral("/authorize") +
                  QStringLiteral("?client_id=") + BuildSettings::yandexClientId() +
                  QStringLiteral("&response_type=code&state=") + stateValue;
    }
    return QUrl(address);
}

void SocialLoginDesktopCubit::start(const QString& providerName) {
    // A fresh value for each press, so the poll can tell this attempt from any earlier one.
    const QString stateValue = QUuid::createUuid().toString(QUuid::WithoutBraces);
    startDetached(openInBrowser(authorizationUrl(providerName, stateValue)),
                  {logAccounts(), QStringLiteral("Opening the provider's page")});
    // The poll is created once and reused; later presses hand restart the new provider and state
    // value on the same object.
    if (!poll_)
        poll_ = new ProviderSignInPoll(this, clock_);
    poll_->restart(providerName, stateValue);
}

// Nothing in this file calls it; the friend ProviderSignInPoll can.
void SocialLoginDesktopCubit::setState(State state) {
    state_ = state;
    Q_EMIT stateChanged(state);
}

} // namespace zelvo
