#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace zelvo {

// The state of the compact profile page: the sign-out request and the request for the account's
// deletion code. Each event is handled as it arrives; every emitted state counts, even a repeat.
class ProfileBloc : public QObject {
    Q_OBJECT
public:
    enum class State {
        initial,
        loading,
        signedOut,
        signOutFailed,
        deletionCodeSent,
        deletionFailed
    };
    Q_ENUM(State)

    explicit ProfileBloc(QObject* parent = nullptr);

    State state() const { return state_; }

    // Asks the server to end the sign-in, then forgets it here (AccountSession::forgetSignIn)
    // before it tells. A server that no longer knows the token (401) counts as signed out: the
    // local sign-in must go all the same.
    void logOut();
    // Asks the server to send the code that confirms the account's deletion; no loading state.
    void deleteProfile();
    // Back to the initial state.
    void stateChange();

Q_SIGNALS:
    void stateChanged(zelvo::ProfileBloc::State state);
    void signedOut();
    void signOutFailed(const QString& message);
    void deletionCodeSent();
    void deletionFailed();

private:
    QCoro::Task<> handleLogOut();
    QCoro::Task<> handleDeleteProfile();
    void setState(State state);

    State state_ = State::initial;
};

} // namespace zelvo
