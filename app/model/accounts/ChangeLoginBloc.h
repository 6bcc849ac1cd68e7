#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace zelvo {

class ApiService;

// The state of the first login-change dialog: asks the server to change the login to a new
// one, which sends a code to it. The eye is ignored while the request is under way.
class ChangeLoginBloc : public QObject {
    Q_OBJECT
public:
    enum class State { initial, loading, succeeded, failed };
    Q_ENUM(State)

    explicit ChangeLoginBloc(QObject* parent = nullptr);

    State state() const { return state_; }
    bool obscure() const { return obscure_; }

    void changeLogin(QString newLogin, QString password);
    void obscureText();

Q_SIGNALS:
    void stateChanged(zelvo::ChangeLoginBloc::State state);
    void changeLoginSucceeded();
    void changeLoginFailed(const QString& message);

private:
    QCoro::Task<> handleChangeLogin(QString newLogin, QString password);
    void setState(State state);

    ApiService* api_;
    State state_ = State::initial;
    bool obscure_ = true;
};

} // namespace zelvo
