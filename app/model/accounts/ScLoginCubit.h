#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <optional>

namespace zelvo {

class SocialLoginRepo;

// The state of the native provider row: a sign-in through the device's Google, Facebook or
// Apple service whose token the site host exchanges for the application's own sign-in. One
// flow runs at a time; presses while one runs are ignored. A flow whose holder is gone before
// it ends stores nothing.
class ScLoginCubit : public QObject {
    Q_OBJECT
public:
    enum class State { initial, success };
    Q_ENUM(State)

    enum class Provider { google, facebook, apple };
    Q_ENUM(Provider)

    explicit ScLoginCubit(QObject* parent = nullptr);

    State state() const { return state_; }
    bool isSigningIn() const { return running_.has_value(); }

    void handleSignIn();
    void handleFbLogin();
    void handleApple();

    // The name the provider goes by ("Google", "Facebook", "Apple").
    static QString providerName(Provider provider);

Q_SIGNALS:
    void stateChanged(zelvo::ScLoginCubit::State state);
    // The sign-in token and user name have been stored.
    void signedIn();
    // The flow ended without a sign-in for a reason the user did not choose: this computer has
    // no such service, or the site host refused or could not be reached. A cancel by the user
    // ends it without this.
    void signInFailed(const QString& message);

private:
    void start(Provider provider);
    QCoro::Task<> run(Provider provider);
    QCoro::Task<std::optional<QJsonObject>> exchange(Provider provider);
    bool applySuccessRule(const QJsonObject& answer);

    SocialLoginRepo* repo_;
    State state_ = State::initial;
    std::optional<Provider> running_;
};

} // namespace zelvo
