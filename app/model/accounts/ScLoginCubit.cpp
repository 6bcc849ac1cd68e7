/*
 * Runs a native provider sign-in in three steps: a helper gets a token from the platform plugin,
 * exchange sends it through SocialLoginRepo, and applySuccessRule stores the session id and user
 * name from the site host's answer. start lets only one flow run by holding the provider in
 * running_, and run clears it and chooses which failure message to emit, if any. QPointer guards
 * on the plugins, the repo and the cubit end the flow quietly when one of them is destroyed during
 * an await.
 */
#include "ScLoginCubit.h"

#include "AccountsLogging.h"
#include "SocialLoginRepo.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "platform/AppleSignInPlugin.h"
#include "platform/FacebookLoginPlugin.h"
#include "platform/GoogleSignInPlugin.h"
#include "platform/PlatformError.h"
#include "settings/BuildSettings.h"
#include "settings/Preferences.h"

#include <QPointer>

namespace zelvo {
namespace {

using platform::AppleSignInPlugin;
using platform::FacebookLoginPlugin;
using platform::GoogleSignInPlugin;

// What the provider handed over, with what the site host needs besides the token.
struct ProviderToken {
    QString token;
    std::optional<QString> email; // Apple only
};

// Every Google sign-in begins by forgetting the account chosen before, so the user chooses
// again. None when the user cancelled or the account gave no ID token.
QCoro::Task<std::optional<ProviderToken>> googleToken() {
    // requirePlugin throws PlatformError when Google is not registered; run catches it as a
    // provider ending, and isServiceAvailable then picks the unavailable message.
    QPointer<GoogleSignInPlugin> google(&requirePlugin<GoogleSignInPlugin>());
    co_await google->signOut();
    // The plugin can be destroyed during the sign-out, so it is checked again before signIn.
    if (!google)
        co_return std::nullopt;
    const std::optional<GoogleSignInPlugin::Account> account = co_await google->signIn();
    // A cancelled chooser and a destroyed plugin both give no token, which run treats like a user
    // cancel.
    if (!account || !google) {
        qCInfo(logAccounts) << "The Google sign-in ended without an account";
        co_return std::nullopt;
    }
    const GoogleSignInPlugin::Authentication authentication =
        co_await google->authentication(*account);
    // A missing ID token and an empty one are treated alike.
    if (!authentication.idToken || authentication.idToken->isEmpty()) {
        qCInfo(logAccounts) << "The Google account gave no ID token";
        co_return std::nullopt;
    }
    co_return ProviderToken{*authentication.idToken, std::nullopt};
}

QCoro::Task<std::optional<ProviderToken>> facebookToken() {
    QPointer<FacebookLoginPlugin> facebook(&requirePlugin<FacebookLoginPlugin>());
    const QStringList permissions{QString::fromLatin1("email")};
    const FacebookLoginPlugin::Result result = co_await facebook->logIn(permissions);
    // Every status other than success, a cancel included, gives no token; the status is logged as
    // its integer value.
    if (result.status != FacebookLoginPlugin::Status::success) {
        qCInfo(logAccounts).noquote()
            << "The Facebook login ended without success:" << int(result.status) << result.message;
        co_return std::nullopt;
    }
    if (!result.accessToken || result.accessToken->token.isEmpty()) {
        qCWarning(logAccounts) << "The Facebook login succeeded without an access token";
        co_return std::nullopt;
    }
    co_return ProviderToken{result.accessToken->token, std::nullopt};
}

QCoro::Task<std::optional<ProviderToken>> appleToken() {
    QPointer<AppleSignInPlugin> apple(&requirePlugin<AppleSignInPlugin>());
    // Only the email scope is asked for; the e-mail the credential gives is passed on as it is and
    // may be absent.
    const QList<AppleSignInPlugin::Scope> scopes{AppleSignInPlugin::Scope::email};
    const AppleSignInPlugin::Credential credential = co_await apple->getAppleIdCredential(scopes);
    if (!credential.identityToken || credential.identityToken->isEmpty()) {
        qCWarning(logAccounts) << "The Apple credential carried no identity token";
        co_return std::nullopt;
    }
    co_return ProviderToken{*credential.identityToken, credential.email};
}

// findPlugin gives null for an unregistered service instead of throwing, so this check is safe to
// call after a failed flow; the last return is reached only for a value outside the enum.
bool isServiceAvailable(ScLoginCubit::Provider provider) {
    switch (provider) {
    case ScLoginCubit::Provider::google: {
        const auto* service = findPlugin<GoogleSignInPlugin>();
        return service && service->isAvailable();
    }
    case ScLoginCubit::Provider::facebook: {
        const auto* service = findPlugin<FacebookLoginPlugin>();
        return service && service->isAvailable();
    }
    case ScLoginCubit::Provider::apple: {
        const auto* service = findPlugin<AppleSignInPlugin>();
        return service && service->isAvailable();
    }
    }
    return false;
}

// A missing key, a value that is not a string, and an empty string all give nothing; for example
// {"session_id": 12} gives nothing.
std::optional<QString> textIn(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

ScLoginCubit::ScLoginCubit(QObject* parent) : QObject(parent), repo_(new SocialLoginRepo(this)) {
    // Loading the preferences is started here and not awaited.
    startDetached(Preferences::instance().init(),
                  {logAccounts(), QStringLiteral("Loading the preferences")});
    // Google is configured only when the host registered it; the other providers get no
    // configuration here.
    if (auto* google = findPlugin<GoogleSignInPlugin>()) {
        GoogleSignInPlugin::Configuration configuration;
        configuration.clientId = BuildSettings::googleClientId();
        google->configure(configuration);
    }
}

QString ScLoginCubit::providerName(Provider provider) {
    switch (provider) {
    case Provider::google:
        return QStringLiteral("Google");
    case Provider::facebook:
        return QStringLiteral("Facebook");
    case Provider::apple:
        return QStringLiteral("Apple");
    }
    return {};
}

void ScLoginCubit::handleSignIn() {
    start(Provider::google);
}
void ScLoginCubit::handleFbLogin() {
    start(Provider::facebook);
}
void ScLoginCubit::handleApple() {
    start(Provider::apple);
}

void ScLoginCubit::start(Provider provider) {
    // running_ is set before the coroutine starts, so a second press while the first flow waits on
    // a provider's dialog is ignored.
    if (running_) {
        qCInfo(logAccounts).noquote()
            << "A" << providerName(*running_) << "sign-in is under way; the press is ignored";
        return;
    }
    running_ = provider;
    startDetached(run(provider), {logAccounts(), QStringLiteral("A provider sign-in")});
}

QCoro::Task<> ScLoginCubit::run(Provider provider) {
    QPointer<ScLoginCubit> self(this);
    const QString name = providerName(provider);
    std::optional<QJsonObject> answer;
    // A PlatformError means the provider ended the flow; any other std::exception counts as a
    // site-host failure.
    bool siteHostFailed = false;
    try {
        answer = co_await exchange(provider);
    } catch (const platform::PlatformError& error) {
        qCInfo(logAccounts).noquote()
            << "The" << name << "service ended the sign-in:" << error.message();
    } catch (const std::exception& error) {
        siteHostFailed = true;
        qCWarning(logAccounts).noquote()
            << "The" << name << "social sign-up failed:" << error.what();
    }
    // When the cubit is gone, running_ is left as it is and nothing is emitted.
    if (!self) {
        qCInfo(logAccounts)
            << "The provider row closed before the sign-in ended; nothing is stored";
        co_return;
    }
    // Cleared before any signal, so a receiver can start a new flow at once instead of having its
    // press ignored.
    running_.reset();
    if (answer && applySuccessRule(*answer))
        co_return;
    // Example: the user cancels the Google chooser, so no answer and no site failure; Google is
    // still available, so nothing is emitted. If the site host refused, or an exception was
    // thrown, provider_failed is emitted.
    if (answer || siteHostFailed) {
        Q_EMIT signInFailed(qtTrId("login.provider_failed").arg(name));
    } else if (!isServiceAvailable(provider)) {
        qCInfo(logAccounts).noquote() << name << "sign-in is not offered on this computer";
        Q_EMIT signInFailed(qtTrId("login.provider_unavailable").arg(name));
    }
}

QCoro::Task<std::optional<QJsonObject>> ScLoginCubit::exchange(Provider provider) {
    // repo_ is a child of the cubit, so it can be destroyed while the provider's dialog is open;
    // it is checked after the token arrives.
    QPointer<SocialLoginRepo> repo(repo_);
    std::optional<ProviderToken> handed;
    switch (provider) {
    case Provider::google:
        handed = co_await googleToken();
        break;
    case Provider::facebook:
        handed = co_await facebookToken();
        break;
    case Provider::apple:
        handed = co_await appleToken();
        break;
    }
    if (!handed)
        co_return std::nullopt;
    if (!repo) {
        qCInfo(logAccounts) << "The provider row closed before the token was sent; nothing is sent";
        co_return std::nullopt;
    }
    // Apple goes through its own form, which also carries the e-mail; the other two send their
    // service code.
    if (provider == Provider::apple) {
        const QJsonObject answer = co_await repo->loginApple(handed->email, handed->token);
        co_return answer;
    }
    // Only Google and Facebook reach this point, so any provider that is not Google gets the
    // Facebook code.
    const QString service =
        QString::fromLatin1(provider == Provider::google ? SocialLoginRepo::googleService
                                                         : SocialLoginRepo::facebookService);
    const QJsonObject answer = co_await repo->login(handed->token, service);
    co_return answer;
}

bool ScLoginCubit::applySuccessRule(const QJsonObject& answer) {
    // A successful answer looks like {"status": true, "data": {"session_id": "...", "username":
    // "..."}}; the status must be the JSON boolean true, so "true" or 1 fail.
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    const std::optional<QString> sessionId = textIn(data, "session_id");
    const std::optional<QString> username = textIn(data, "username");
    if (answer.value(QStringLiteral("status")) != QJsonValue(true) || !sessionId || !username) {
        qCWarning(logAccounts) << "The social sign-up did not sign in; nothing is stored";
        return false;
    }
    Preferences& preferences = Preferences::instance();
    // The token write is started detached and not awaited, with its own toast text if it fails;
    // the user name is set directly.
    startDetached(preferences.setToken(*sessionId),
                  {logAccounts(), QStringLiteral("Storing the provider sign-in"),
                   qtTrId("toast.signin_not_saved")});
    preferences.setUsername(*username);
    // Only here does the state become success; no code shown sets it back.
    state_ = State::success;
    Q_EMIT stateChanged(state_);
    Q_EMIT signedIn();
    return true;
}

} // namespace zelvo
