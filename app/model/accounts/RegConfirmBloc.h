#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace zelvo {

class ApiService;

// The state of the registration code dialog (confirm the code, then sign the new user in) and
// of the account-deletion code dialog. Events are handled as they arrive.
class RegConfirmBloc : public QObject {
    Q_OBJECT
public:
    enum class State { initial, loading, succeeded, failed, deleteSucceeded, deleteFailed };
    Q_ENUM(State)

    explicit RegConfirmBloc(QObject* parent = nullptr);

    State state() const { return state_; }

    void sendRegConfirm(QString login, QString password, qint64 code);
    void deleteConfirm(qint64 code);

Q_SIGNALS:
    void stateChanged(zelvo::RegConfirmBloc::State state);
    void regConfirmSucceeded();
    void regConfirmFailed(const QString& message);
    void deleteConfirmSucceeded();
    void deleteConfirmFailed(const QString& message);

private:
    QCoro::Task<> handleRegConfirm(QString login, QString password, qint64 code);
    QCoro::Task<> handleDeleteConfirm(qint64 code);
    void setState(State state);
    void fail(const QString& message);

    ApiService* api_;
    State state_ = State::initial;
};

} // namespace zelvo
