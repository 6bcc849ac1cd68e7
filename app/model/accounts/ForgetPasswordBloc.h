#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace zelvo {

class ApiService;

// The state of the three password-reset dialogs: ask for a code, check it, set the new
// password and sign in with it. While a request of one kind is under way, further requests of
// that kind are dropped, not queued; the three kinds are independent.
class ForgetPasswordBloc : public QObject {
    Q_OBJECT
public:
    enum class State {
        initial,
        loading,
        succeeded,
        failed,
        confirmLoading,
        confirmSucceeded,
        confirmFailed,
        resetLoading,
        resetFailed,
        resetLoginSucceeded,
        resetLoginFailed
    };
    Q_ENUM(State)

    explicit ForgetPasswordBloc(QObject* parent = nullptr);

    State state() const { return state_; }
    bool passwordVisible() const { return passwordVisible_; }

    void sendForget(QString login);
    void sendForgetConfirm(QString login, qint64 code);
    // The old password is always empty text.
    void sendResetPassword(QString login, QString password, QString oldPassword);
    void changePasswordVisibility();

Q_SIGNALS:
    void stateChanged(zelvo::ForgetPasswordBloc::State state);
    void forgetSucceeded();
    void forgetFailed(const QString& message);
    void confirmSucceeded();
    void confirmFailed(const QString& message);
    void resetFailed(const QString& message);
    void resetLoginSucceeded();
    void resetLoginFailed(const QString& message);

private:
    QCoro::Task<> handleForget(QString login);
    QCoro::Task<> handleConfirm(QString login, qint64 code);
    QCoro::Task<> handleReset(QString login, QString password);
    void setState(State state);

    ApiService* api_;
    State state_ = State::initial;
    bool passwordVisible_ = false;
    bool forgetRunning_ = false;
    bool confirmRunning_ = false;
    bool resetRunning_ = false;
};

} // namespace zelvo
