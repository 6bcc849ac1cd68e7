#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace zelvo {

class ApiService;

// The state of the login-change code dialog: confirms the change with the code as typed.
class LoginConfirmPasswordBloc : public QObject {
    Q_OBJECT
public:
    enum class State { initial, loading, succeeded, failed };
    Q_ENUM(State)

    explicit LoginConfirmPasswordBloc(QObject* parent = nullptr);

    State state() const { return state_; }

    // The code travels as the text typed, leading zeros included.
    void confirm(QString code);

Q_SIGNALS:
    void stateChanged(zelvo::LoginConfirmPasswordBloc::State state);
    void confirmSucceeded();
    void confirmFailed(const QString& message);

private:
    QCoro::Task<> handleConfirm(QString code);
    void setState(State state);

    ApiService* api_;
    State state_ = State::initial;
};

} // namespace zelvo
