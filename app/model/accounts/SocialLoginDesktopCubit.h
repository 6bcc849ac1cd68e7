#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace zelvo {

class PollClock;
class ProviderSignInPoll;

// The state of the provider row of the sign-in dialog. A press opens the provider's
// authorisation page in the browser with a fresh state value and polls the site host every
// 3 seconds, at most 21 times, whether that sign-in has arrived. The poll outlives the holder:
// a sign-in completed after the dialog closed is still stored and redraws the window.
class SocialLoginDesktopCubit : public QObject {
    Q_OBJECT
public:
    enum class State { initial, loading, succeeded };
    Q_ENUM(State)

    static constexpr int pollPeriodMs = 3000;
    static constexpr int lastTick = 21;

    // `clock`, when given, outlives every poll of this holder (tests move it by hand).
    explicit SocialLoginDesktopCubit(PollClock* clock = nullptr, QObject* parent = nullptr);
    ~SocialLoginDesktopCubit() override;

    State state() const { return state_; }
    QString providerName() const;
    QString stateValue() const;

    void googleLogin();
    void facebookLogin();
    void yandexLogin();

    // The provider's authorisation page for the state value, built as the provider expects it.
    static QUrl authorizationUrl(const QString& providerName, const QString& stateValue);

Q_SIGNALS:
    void stateChanged(zelvo::SocialLoginDesktopCubit::State state);
    void signedIn();

private:
    friend class ProviderSignInPoll;
    void start(const QString& providerName);
    void setState(State state);

    PollClock* clock_;
    QPointer<ProviderSignInPoll> poll_;
    State state_ = State::initial;
};

} // namespace zelvo
