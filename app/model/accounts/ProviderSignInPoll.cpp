/*
 * Polls the provider sign-in once per clock tick until a token arrives or lastTick is reached, and
 * reports through the holder cubit while that still exists. Each tick starts a detached pollOnce
 * that waits one period, then asks the server with the current provider and state value;
 * pollsUnderWay_ counts these polls. The object is parented to the application context, so it
 * outlives the holder. deleteWhenIdle removes it once the holder is gone, the clock has stopped
 * and no poll is waiting.
 */
#include "ProviderSignInPoll.h"

#include "AccountsLogging.h"
#include "PollClock.h"
#include "SocialLoginDesktopCubit.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "network/ApiService.h"
#include "settings/Preferences.h"

namespace zelvo {

ProviderSignInPoll::ProviderSignInPoll(SocialLoginDesktopCubit* holder, PollClock* clock)
    // It outlives the dialog that started it, but not the application object.
    : QObject(AppContext::find()), holder_(holder), clock_(clock ? clock : new PollClock(this)),
      api_(new ApiService(this)) {
    connect(clock_, &PollClock::tick, this, &ProviderSignInPoll::onTick);
}

void ProviderSignInPoll::restart(const QString& providerName, const QString& stateValue) {
    clock_->stop();
    providerName_ = providerName;
    stateValue_ = stateValue;
    ticks_ = 0;
    if (holder_)
        holder_->setState(SocialLoginDesktopCubit::State::loading);
    clock_->start(SocialLoginDesktopCubit::pollPeriodMs);
}

void ProviderSignInPoll::holderClosed() {
    holder_ = nullptr;
    deleteWhenIdle();
}

void ProviderSignInPoll::onTick() {
    // A late tick counts the periods it missed.
    const int byTime = int(clock_->elapsedMs() / SocialLoginDesktopCubit::pollPeriodMs);
    ticks_ = qMax(ticks_ + 1, byTime);
    if (ticks_ >= SocialLoginDesktopCubit::lastTick) {
        clock_->stop();
        qCInfo(logAccounts) << "No provider sign-in arrived; the last poll follows";
        if (holder_)
            holder_->setState(SocialLoginDesktopCubit::State::initial);
    }
    // The tick that stops the clock still starts one last poll.
    ++pollsUnderWay_;
    startDetached(pollOnce(), {logAccounts(), QStringLiteral("Polling a provider sign-in")});
}

QCoro::Task<> ProviderSignInPoll::pollOnce() {
    QPointer<ProviderSignInPoll> self(this);
    co_await clock_->wait(SocialLoginDesktopCubit::pollPeriodMs);
    if (!self)
        co_return;
    // The provider and state value of this moment: a new press polls with its own.
    const auto answer = co_await api_->loginSocialMedia(providerName_, stateValue_);
    if (!self)
        co_return;
    // The count drops only once the answer is in, so deleteWhenIdle cannot delete the object while
    // a poll is waiting.
    --pollsUnderWay_;
    if (answer && answer->value(QStringLiteral("status")) == QJsonValue(true))
        signInFrom(*answer);
    deleteWhenIdle();
}

bool ProviderSignInPoll::signInFrom(const QJsonObject& answer) {
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    const QJsonValue token = data.value(QStringLiteral("sessid"));
    // An answer with status true but no token leaves the clock running, so later ticks poll again.
    if (!token.isString() || token.toString().isEmpty()) {
        qCWarning(logAccounts) << "A provider sign-in answer carried no token; polling on";
        return false;
    }
    clock_->stop();
    Preferences& preferences = Preferences::instance();
    // Storing the token runs detached and is not awaited. The username is set right after, and a
    // username that is not text is passed as nullopt.
    startDetached(preferences.setToken(token.toString()),
                  {logAccounts(), QStringLiteral("Storing the provider sign-in"),
                   qtTrId("toast.signin_not_saved")});
    const QJsonValue username = data.value(QStringLiteral("username"));
    preferences.setUsername(username.isString() ? std::optional(username.toString())
                                                : std::nullopt);
    // The provider name is what gets stored as the first name.
    preferences.setFirstName(providerName_);
    if (holder_) {
        holder_->setState(SocialLoginDesktopCubit::State::succeeded);
        Q_EMIT holder_->signedIn();
    }
    return true;
}

void ProviderSignInPoll::deleteWhenIdle() {
    // Called after each answer and when the holder closes, so whichever of these comes last
    // triggers the deletion.
    if (!holder_ && !clock_->isActive() && pollsUnderWay_ == 0)
        deleteLater();
}

} // namespace zelvo
