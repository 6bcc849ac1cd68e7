#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace zelvo {

class ApiService;

// The state of one sign-in dialog, and of the registration request of registration step 2.
// Each event is handled as it arrives, in its own run: a second press while a request is under
// way sends a second request. Every state is announced, also one equal to the last.
class LoginBloc : public QObject {
    Q_OBJECT
public:
    enum class State {
        initial,
        loading,
        succeeded,
        failed,
        deviceLimit,
        configChanged,
        registerLoading,
        registerSucceeded,
        registerFailed
    };
    Q_ENUM(State)

    explicit LoginBloc(QObject* parent = nullptr);

    State state() const { return state_; }
    // Whether the password text is hidden.
    bool obscure() const { return obscure_; }

    // Signs in with the login (spaces already removed by the form) and the password as typed.
    void login(QString login, QString password);
    // Sends the registration request of step 2.
    void registerUser(QString login, QString password, QString city, QString firstName,
                      QString lastName);
    // Flips whether the password is hidden.
    void textObscure();

Q_SIGNALS:
    void stateChanged(zelvo::LoginBloc::State state);
    void loginSucceeded();
    void loginFailed(const QString& message);
    void deviceLimitReached();
    void registerSucceeded();
    void registerFailed(const QString& message);

private:
    QCoro::Task<> handleLogin(QString login, QString password);
    QCoro::Task<> handleRegister(QString login, QString password, QString city, QString firstName,
                                 QString lastName);
    void setState(State state);

    ApiService* api_;
    State state_ = State::initial;
    bool obscure_ = true;
};

} // namespace zelvo
