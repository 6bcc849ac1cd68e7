#pragma once

#include "AccountErrors.h"
#include "CatalogueRecords.h"
#include "LoginBudget.h"
#include "PasswordHash.h"
#include "ServerClock.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

namespace zelvo::devserver {

struct OrderRecord {
    qint64 orderId = 0;
    QString entered;
    QString transactionId;
    QString paysys;
    QString amount;
    QList<int> mediaIds;
};

struct UserRecord {
    int id = 0;
    QString username;
    PasswordHash password;
    QString provider; // the sign-in provider that made the account; empty when made by password
    QString firstName;
    QString lastName;
    QString city;
    QStringList devices;
    QSet<int> purchased;
    QSet<int> read;
    QList<OrderRecord> orders;
};

// Everything the server knows about people: users, sign-in tokens, devices, purchases,
// read marks, orders and the confirmation codes that are waiting. AccountsFile keeps them
// across restarts.
class Accounts {
public:
    struct Options {
        bool fixedCodes = false;
        QString fixedCode;
        int deviceLimit = 3;
        // Per login and hour, across its codes (see LoginBudget).
        int codesPerHour = 5;
        int wrongCodeTriesPerHour = 10;
        int wrongPasswordsPerHour = 10;
        // Registrations waiting for their codes, across all logins.
        int maxWaitingRegistrations = 10000;
        int passwordIterations = PasswordHash::defaultIterations;
    };
    Accounts(Options options, const ServerClock& clock);

    UserRecord* userByToken(const QString& token);
    UserRecord* userByName(const QString& username);
    UserRecord& createUser(const QString& username, const QString& password,
                           const QString& firstName, const QString& lastName);
    // A sign-in token; one issued for a device holds that device's slot until it is revoked.
    QString issueToken(const UserRecord& user, const QString& deviceKey = QString());
    // Ends one sign-in and frees its device slot when no other sign-in of the user uses it.
    void revokeToken(const QString& token);

    // The flows that take a password come in two steps, so the password is hashed or checked
    // on a worker thread in between: first why the request cannot go on, if it cannot; then,
    // with the checked or hashed password, the flow itself, which checks its state again.
    // A login may try `wrongPasswordsPerHour` wrong passwords; past them every sign-in to it,
    // with the right password too, answers tooManyRequest until the hour has moved on.
    std::optional<AccountError> refuseSignIn(const QString& username, const QString& password,
                                             const QString& deviceKey);
    // `checked` is the stored password that `matches` was found against.
    std::optional<AccountError> completeSignIn(const QString& username, const PasswordHash& checked,
                                               bool matches, const QString& deviceKey,
                                               QString* token);
    // A registration waits for its code as long as the code lives, keeping the details it
    // came with: a second one for the same login cannot replace them.
    std::optional<AccountError> refuseRegistration(const QJsonObject& body);
    std::optional<AccountError> startRegistration(const QJsonObject& body, PasswordHash password);
    // The password of the registration that waits for the login's code, if one does.
    std::optional<PasswordHash> waitingRegistration(const QString& username);
    // A second registration of a waiting login: with the first's password (`matches`, found
    // against `checked`) it sends a new code, as for a code that was lost or spent; with
    // another it is refused.
    std::optional<AccountError> repeatRegistration(const QString& username,
                                                   const PasswordHash& checked, bool matches);
    // Codes: nothing when the request carried no readable code. After five wrong tries for a
    // login its code is void and every try answers tooManyRequest until a new code is sent.
    // A login is sent at most `codesPerHour` codes and may try `wrongCodeTriesPerHour` wrong
    // ones across them; past either, code requests and tries answer tooManyRequest.
    std::optional<AccountError> confirmRegistration(const QString& username,
                                                    std::optional<qint64> code,
                                                    const QString& deviceKey, QString* token);
    std::optional<AccountError> startPasswordReset(const QString& username);
    // A confirmed code allows one reset of the password within a few minutes. The last step
    // names the login alone, so within that time the reset belongs to whoever sends it first.
    std::optional<AccountError> confirmPasswordReset(const QString& username,
                                                     std::optional<qint64> code);
    std::optional<AccountError> refusePasswordReset(const QString& username,
                                                    const QString& password);
    // Ends every sign-in of the user.
    std::optional<AccountError> resetPassword(const QString& username, PasswordHash password);
    // `passwordMatches`: the body's "password" was checked against the user's password.
    std::optional<AccountError> startLoginChange(UserRecord& user, const QJsonObject& body,
                                                 bool passwordMatches);
    // Ends every sign-in of the user but `currentToken`'s.
    std::optional<AccountError> confirmLoginChange(UserRecord& user, const QJsonObject& body,
                                                   const QString& currentToken);
    std::optional<AccountError> startDeletion(UserRecord& user);
    // `code` must be text; the user and all their sign-ins go.
    std::optional<AccountError> confirmDeletion(UserRecord& user, const QJsonValue& code);

    // Records one order of the given titles; titles the user owns already are skipped.
    void purchase(UserRecord& user, const QList<const TitleRecord*>& titles);
    // A sign-in a provider vouches for, on its receiving address or with its token: it
    // reaches a new account (made without a password) or one this provider made that has no
    // password, never an account that another provider made or that has a password.
    std::optional<QString> providerSignIn(const QString& username, const QString& provider);

    void markRead(UserRecord& user, int titleId);

    // Users, their purchases and the live sign-ins, for keeping them across restarts. Tokens
    // are kept only as hashes; waiting codes are not kept.
    QJsonObject saved() const;
    // Takes the saved accounts over whole, or nothing: gives why they cannot be used (an
    // entry that is not a user, two users with one id or one login, a sign-in of nobody).
    std::optional<QString> restore(const QJsonObject& saved);
    // Grows with every change worth saving.
    quint64 revision() const { return revision_; }

    // The last code sent to this login, for tests and for the server's log.
    QString lastCode(const QString& login) const { return lastCodes_.value(login); }
    void setDeviceLimit(int limit) { options_.deviceLimit = limit; }

private:
    struct PendingCode {
        QString code;
        QString sentTo; // the login whose budget its tries spend
        QString newUsername;
        bool confirmed = false;
        int wrongTries = 0;
        ServerClock::TimePoint expires;
    };
    struct PendingRegistration {
        QString username;
        PasswordHash password;
        QString firstName;
        QString lastName;
        QString city;
        PendingCode code;
    };
    struct TokenRecord {
        int userId = 0;
        QString deviceKey; // empty: the sign-in holds no device slot
    };

    static const PendingCode& codeOf(const PendingCode& code) { return code; }
    static const PendingCode& codeOf(const PendingRegistration& pending) { return pending.code; }
    // The code sent to the login, or the error when its budget is spent.
    std::optional<AccountError> sendCode(const QString& login, PendingCode* pending);
    std::optional<AccountError> checkCode(PendingCode& pending, bool matches);
    // The entry of `key` whose code still lives; an expired one is dropped.
    template <typename Entries>
    typename Entries::mapped_type* live(Entries& entries, const typename Entries::key_type& key);
    void dropExpiredRegistrations();
    static QString tokenKey(const QString& token);
    void revokeTokens(int userId, const QString& keptToken = QString());
    void revokeTokenKey(const QString& key);
    void removeUser(int id);

    Options options_;
    const ServerClock& clock_;
    std::map<int, std::unique_ptr<UserRecord>> users_;
    QHash<QString, int> userIds_;
    QHash<QString, TokenRecord> tokens_; // by the hash of the token
    QHash<QString, PendingRegistration> registrations_;
    QHash<QString, PendingCode> resets_;
    QHash<int, PendingCode> loginChanges_;
    QHash<int, PendingCode> deletions_;
    QHash<QString, QString> lastCodes_;
    LoginBudget codesSent_;
    LoginBudget wrongCodes_;
    LoginBudget wrongPasswords_;
    int nextUserId_ = 1;
    qint64 nextOrderId_ = 100001;
    quint64 revision_ = 0;
};

} // namespace zelvo::devserver
