#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace zelvo {

// The state of the compact deletion code page: confirms the account's deletion with the code as
// typed. Each code is handled as it arrives; after a failure a new code is sent again. A
// confirmed deletion forgets the sign-in on this computer (AccountSession::forgetSignIn) before
// it is told.
class DeleteProfileBloc : public QObject {
    Q_OBJECT
public:
    enum class State { initial, loading, deleted, failed };
    Q_ENUM(State)

    explicit DeleteProfileBloc(QObject* parent = nullptr);

    State state() const { return state_; }

    // The code travels as the text typed, leading zeros included.
    void deleteEvent(QString code);

Q_SIGNALS:
    void stateChanged(zelvo::DeleteProfileBloc::State state);
    void deleted();
    void deletionFailed(const QString& message);

private:
    QCoro::Task<> handleDelete(QString code);
    void setState(State state);
    void fail(const QString& message);

    State state_ = State::initial;
};

} // namespace zelvo
