#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

namespace zelvo {

class ApiService;
class PollClock;
class SocialLoginDesktopCubit;

// The poll of one provider row, kept apart from its holder so that it runs on when the
// sign-in dialog has closed. It deletes itself once its timer has stopped and no poll is
// waiting for an answer.
class ProviderSignInPoll : public QObject {
    Q_OBJECT
public:
    ProviderSignInPoll(SocialLoginDesktopCubit* holder, PollClock* clock);

    // Starts over for the provider with a new state value and a new timer.
    void restart(const QString& providerName, const QString& stateValue);
    void holderClosed();

    const QString& providerName() const { return providerName_; }
    const QString& stateValue() const { return stateValue_; }
    int ticks() const { return ticks_; }

private:
    void onTick();
    QCoro::Task<> pollOnce();
    bool signInFrom(const QJsonObject& answer);
    void deleteWhenIdle();

    QPointer<SocialLoginDesktopCubit> holder_;
    PollClock* clock_;
    ApiService* api_;
    QString providerName_;
    QString stateValue_;
    int ticks_ = 0;
    int pollsUnderWay_ = 0;
};

} // namespace zelvo
