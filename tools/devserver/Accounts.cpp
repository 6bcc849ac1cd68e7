/*
 * Keeps the development server's accounts in memory. Users are held by id and indexed by login,
 * and sign-in tokens are stored under the SHA-256 of the token. Codes waiting for registration,
 * password reset, login change and deletion are kept alongside them. Flows that take a password
 * run in two calls: a refuse step before the password is hashed or checked, then a complete step
 * that checks the state again. Every code goes out through sendCode, which spends per-login hourly
 * budgets, and is judged by checkCode; waiting entries are read through live, which drops expired
 * ones. Changes to users, tokens and orders raise revision_, and saved and restore turn users,
 * orders and token hashes into JSON and back.
 */
#include "Accounts.h"

#include "LoginRules.h"
#include "ServerLog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace zelvo::devserver {
namespace {

// Checked only when registering and when resetting a password; a sign-in only needs a password
// that is not empty.
constexpr int minimumPasswordLength = 6;
// A five-digit code has 100 000 values; five tries leave one chance in 20 000 per code sent.
constexpr int allowedWrongTries = 5;
// What the application's forms let through, with room to spare; a login is bounded by its rules.
constexpr qsizetype maxPasswordLength = 1024;
// Applies to first_name, last_name and city at registration. It is counted in UTF-16 units, as
// QString::size is.
constexpr qsizetype maxNameLength = 200;
// A code, and the registration waiting for it, is void this long after it was sent; a
// confirmed reset code allows the reset for a shorter time.
constexpr std::chrono::minutes codeLifetime{30};
// Replaces the expiry from the moment the reset code is confirmed, so confirming late does not
// stretch the reset beyond ten minutes.
constexpr std::chrono::minutes confirmedResetLifetime{10};

// A missing key and a value that is not a string both give an empty string, so callers cannot tell
// them apart from "".
QString text(const QJsonObject& body, const char* key) {
    return body.value(QLatin1String(key)).toString();
}

// Compares as numbers, so a stored "01234" matches 1234. A stored code that is not a number never
// matches here.
bool sameCode(const QString& expected, qint64 given) {
    bool ok = false;
    const qint64 value = expected.toLongLong(&ok);
    return ok && value == given;
}

// Keeps the digits in order and drops everything else: "1 290" gives 1290, and "12.50" gives 1250.
// A price with no digits gives 0.
qint64 priceValue(const QString& price) {
    QString digits;
    for (const QChar c : price) {
        if (c.isDigit())
            digits += c;
    }
    return digits.toLongLong();
}

// Inserts a space before every third digit from the right. Working leftwards keeps earlier inserts
// from shifting later positions: 1234567 becomes "1234 567" at position 4, then "1 234 567" at
// position 1.
QString groupedAmount(qint64 amount) {
    QString digits = QString::number(amount);
    for (qsizetype position = digits.size() - 3; position > 0; position -= 3)
        digits.insert(position, QLatin1Char(' '));
    return digits;
}

} // namespace

// The budgets read options_ after it was moved in. This works only because options_ is declared
// before them in the class.
Accounts::Accounts(Options options, const ServerClock& clock)
    : options_(std::move(options)), clock_(clock), codesSent_(clock, options_.codesPerHour),
      wrongCodes_(clock, options_.wrongCodeTriesPerHour),
      wrongPasswords_(clock, options_.wrongPasswordsPerHour) {}

// Serves all four waiting tables; codeOf finds the PendingCode in an entry of either kind. An
// entry whose expiry equals now counts as expired. The pointer returned points into the hash, so a
// later insert or remove may invalidate it.
template <typename Entries>
typename Entries::mapped_type* Accounts::live(Entries& entries,
                                              const typename Entries::key_type& key) {
    const auto found = entries.find(key);
    if (found == entries.end())
        return nullptr;
    if (codeOf(*found).expires > clock_.now())
        return &*found;
    entries.erase(found);
    return nullptr;
}

// Runs before the capacity check, so expired registrations do not count against
// maxWaitingRegistrations.
void Accounts::dropExpiredRegistrations() {
    const ServerClock::TimePoint now = clock_.now();
    registrations_.removeIf([now](const auto& entry) { return entry.value().code.expires <= now; });
}

// The same token always gives the same key, so lookups work without ever storing the token itself.
QString Accounts::tokenKey(const QString& token) {
    return QString::fromLatin1(
        QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// An empty token is refused outright. A token whose user has been removed gives null.
UserRecord* Accounts::userByToken(const QString& token) {
    const auto found = tokens_.constFind(tokenKey(token));
    if (token.isEmpty() || found == tokens_.cend())
        return nullptr;
    const auto user = users_.find(found->userId);
    return user == users_.end() ? nullptr : user->second.get();
}

// Relies on userIds_ and users_ being kept in step; at() throws for an id that users_ lacks.
UserRecord* Accounts::userByName(const QString& username) {
    const auto found = userIds_.constFind(username);
    return found == userIds_.cend() ? nullptr : users_.at(*found).get();
}

// The login is not checked for being taken, so callers check userByName first. An empty password
// leaves the hash empty with no salt, which providerSignIn reads as an account without a password.
// The returned reference stays valid as users_ grows, because the record lives on the heap.
UserRecord& Accounts::createUser(const QString& username, const QString& password,
                                 const QString& firstName, const QString& lastName) {
    auto user = std::make_unique<UserRecord>();
    user->id = nextUserId_++;
    user->username = username;
    if (!password.isEmpty())
        user->password = PasswordHash::make(password, options_.passwordIterations);
    user->firstName = firstName;
    user->lastName = lastName;
    UserRecord& made = *user;
    ++revision_;
    userIds_.insert(username, made.id);
    users_.emplace(made.id, std::move(user));
    return made;
}

// Only the hash is kept, so the returned token cannot be read back later. An empty deviceKey takes
// no device slot.
QString Accounts::issueToken(const UserRecord& user, const QString& deviceKey) {
    const QString token = PasswordHash::randomToken();
    tokens_.insert(tokenKey(token), {user.id, deviceKey});
    ++revision_;
    return token;
}

void Accounts::revokeToken(const QString& token) {
    revokeTokenKey(tokenKey(token));
}

// Collects the keys first, because revokeTokenKey takes entries out of tokens_ and would break
// this iteration. An empty keptToken keeps nothing.
void Accounts::revokeTokens(int userId, const QString& keptToken) {
    const QString kept = keptToken.isEmpty() ? QString() : tokenKey(keptToken);
    QStringList revoked;
    for (auto it = tokens_.cbegin(); it != tokens_.cend(); ++it) {
        if (it->userId == userId && it.key() != kept)
            revoked.append(it.key());
    }
    for (const QString& key : std::as_const(revoked))
        revokeTokenKey(key);
}

// take gives a default TokenRecord, with user id 0, for an unknown key, so revoking an unknown
// token changes nothing and leaves the revision as it is. The device is looked for only after the
// take, so the revoked token itself does not keep the slot.
void Accounts::revokeTokenKey(const QString& key) {
    const TokenRecord revoked = tokens_.take(key);
    if (revoked.userId == 0)
        return;
    ++revision_;
    const auto user = users_.find(revoked.userId);
    const bool deviceStillUsed =
        std::any_of(tokens_.cbegin(), tokens_.cend(), [&revoked](const TokenRecord& other) {
            return other.userId == revoked.userId && other.deviceKey == revoked.deviceKey;
        });
    if (user != users_.end() && !revoked.deviceKey.isEmpty() && !deviceStillUsed)
        user->second->devices.removeAll(revoked.deviceKey);
}

// The short-circuit means a login with no wrong tries left spends none of its code budget. Each
// call resets the tries and the expiry, so a resent code revives an entry that five wrong tries
// had made void.
std::optional<AccountError> Accounts::sendCode(const QString& login, PendingCode* pending) {
    // A login that has used up its wrong tries gets no further code either: it could not use it.
    if (wrongCodes_.isSpent(login) || !codesSent_.take(login)) {
        qCInfo(serverLog).noquote() << "no more codes this hour for" << login;
        return AccountError::tooManyRequest();
    }
    // bounded(100000) gives 0 to 99999, padded to five digits: 42 becomes "00042".
    const QString code = options_.fixedCodes
                             ? options_.fixedCode
                             : QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(100000),
                                                        5, 10, QLatin1Char('0'));
    lastCodes_.insert(login, code);
    // Stands in for the e-mail or text message a real publisher would send.
    qCInfo(serverLog).noquote() << "confirmation code for" << login << ":" << code;
    pending->code = code;
    pending->sentTo = login;
    pending->wrongTries = 0;
    pending->expires = clock_.now() + codeLifetime;
    return std::nullopt;
}

// The void check comes before the match, so even a right code is refused once the tries are used
// up. A wrong try counts once per code and once in the login's hourly budget. With five allowed,
// tries one to four answer invalidConfirmCode, and the fifth and every later one answer
// tooManyRequest. On success the entry stays in place; callers remove it.
std::optional<AccountError> Accounts::checkCode(PendingCode& pending, bool matches) {
    if (pending.wrongTries >= allowedWrongTries || wrongCodes_.isSpent(pending.sentTo))
        return AccountError::tooManyRequest();
    if (matches)
        return std::nullopt;
    wrongCodes_.count(pending.sentTo);
    if (++pending.wrongTries < allowedWrongTries)
        return AccountError::invalidConfirmCode();
    qCInfo(serverLog) << "a confirmation code is void after" << allowedWrongTries << "wrong tries";
    return AccountError::tooManyRequest();
}

// Because of this order, an unknown login answers userNotFound before any budget is looked at.
// Only an existing login can be told its hour is spent.
std::optional<AccountError> Accounts::refuseSignIn(const QString& username, const QString& password,
                                                   const QString& deviceKey) {
    if (username.isEmpty() || password.isEmpty())
        return AccountError::emptyField(username.isEmpty() ? QStringLiteral("username")
                                                           : QStringLiteral("password"));
    if (deviceKey.isEmpty())
        return AccountError::emptyField(QStringLiteral("deviceKey"));
    if (!userByName(username))
        return AccountError::userNotFound();
    if (wrongPasswords_.isSpent(username))
        return AccountError::tooManyRequest();
    return std::nullopt;
}

// Comparing the stored hash with `checked` catches a password that was reset between the two
// steps, and counts that as a wrong try. A known device reuses its slot. A new device beyond the
// limit is refused without counting a wrong password: with a limit of 3 and three devices, a
// fourth answers deviceLimit.
std::optional<AccountError> Accounts::completeSignIn(const QString& username,
                                                     const PasswordHash& checked, bool matches,
                                                     const QString& deviceKey, QString* token) {
    UserRecord* user = userByName(username);
    if (!user)
        return AccountError::userNotFound();
    // Again: guesses sent side by side all passed the first look before any was counted.
    if (wrongPasswords_.isSpent(username))
        return AccountError::tooManyRequest();
    if (!matches || user->password.hash != checked.hash) {
        wrongPasswords_.count(username);
        if (wrongPasswords_.isSpent(username))
            qCInfo(serverLog).noquote() << "no more sign-ins this hour for" << username;
        return AccountError::incorrectUsernameOrPassword();
    }
    if (!user->devices.contains(deviceKey)) {
        if (user->devices.size() >= options_.deviceLimit)
            return AccountError::deviceLimit();
        user->devices.append(deviceKey);
    }
    *token = issueToken(*user, deviceKey);
    return std::nullopt;
}

// The same message covers a password that is too short and one that differs from confirm_password.
std::optional<AccountError> Accounts::refuseRegistration(const QJsonObject& body) {
    const QString username = text(body, "username");
    const QString password = text(body, "password");
    if (username.isEmpty() || password.isEmpty())
        return AccountError::emptyField(QStringLiteral("username"));
    if (!isValidLogin(username))
        return AccountError::invalidUsername();
    if (password.size() < minimumPasswordLength || password != text(body, "confirm_password"))
        return AccountError::badRequest(QStringLiteral("Passwords are too short or differ"));
    if (password.size() > maxPasswordLength)
        return AccountError::badRequest(QStringLiteral("The password is too long"));
    for (const char* key : {"first_name", "last_name", "city"}) {
        if (text(body, key).size() > maxNameLength)
            return AccountError::badRequest(QStringLiteral("%1 is too long").arg(key));
    }
    if (userByName(username))
        return AccountError::userAlreadyExists();
    return std::nullopt;
}

// Rechecks the waiting table because hashing ran between the two steps. If sendCode refuses,
// nothing is stored, and the entry is inserted as a copy holding the code just sent.
std::optional<AccountError> Accounts::startRegistration(const QJsonObject& body,
                                                        PasswordHash password) {
    if (const auto error = refuseRegistration(body))
        return error;
    PendingRegistration pending;
    pending.username = text(body, "username");
    // Another registration of the login may have begun while this password was hashed.
    if (live(registrations_, pending.username))
        return AccountError::userAlreadyExists();
    dropExpiredRegistrations();
    if (registrations_.size() >= options_.maxWaitingRegistrations) {
        qCWarning(serverLog) << "refusing a registration:" << registrations_.size()
                             << "registrations wait for their codes";
        return AccountError::tooManyRequest();
    }
    pending.firstName = text(body, "first_name");
    pending.lastName = text(body, "last_name");
    pending.city = text(body, "city");
    pending.password = std::move(password);
    if (const auto error = sendCode(pending.username, &pending.code))
        return error;
    registrations_.insert(pending.username, pending);
    return std::nullopt;
}

// Returns a copy of the stored hash, so a second registration's password can be checked against it
// on another thread before repeatRegistration runs.
std::optional<PasswordHash> Accounts::waitingRegistration(const QString& username) {
    const PendingRegistration* pending = live(registrations_, username);
    return pending ? std::optional(pending->password) : std::nullopt;
}

// Looks up the entry and compares the hash again, since the first registration may have expired or
// been confirmed in between. The new code is written into the stored entry, so its tries and
// expiry restart.
std::optional<AccountError>
Accounts::repeatRegistration(const QString& username, const PasswordHash& checked, bool matches) {
    PendingRegistration* pending = live(registrations_, username);
    if (!pending)
        return AccountError::tempUserNotFound();
    if (!matches || pending->password.hash != checked.hash) {
        qCInfo(serverLog).noquote()
            << "refusing a second registration of" << username << "- the first waits for its code";
        return AccountError::userAlreadyExists();
    }
    return sendCode(username, &pending->code);
}

// A missing code counts as a wrong try, because the match is false. The entry is copied before
// being removed, because `found` points into the hash. The stored hash goes in directly, with no
// new hashing. A new user has no devices, so no limit check is needed.
std::optional<AccountError> Accounts::confirmRegistration(const QString& username,
                                                          std::optional<qint64> code,
                                                          const QString& deviceKey,
                                                          QString* token) {
    PendingRegistration* const found = live(registrations_, username);
    if (!found)
        return AccountError::tempUserNotFound();
    if (const auto error = checkCode(found->code, code && sameCode(found->code.code, *code)))
        return error;
    if (userByName(username))
        return AccountError::userAlreadyExists();
    const PendingRegistration pending = *found;
    registrations_.remove(username);
    UserRecord& user = createUser(pending.username, QString(), pending.firstName, pending.lastName);
    user.password = pending.password;
    user.city = pending.city;
    if (!deviceKey.isEmpty())
        user.devices.append(deviceKey);
    *token = issueToken(user, deviceKey);
    return std::nullopt;
}

// Inserting replaces any earlier reset for the login, including one already confirmed. Unknown
// logins are refused before any code budget is spent.
std::optional<AccountError> Accounts::startPasswordReset(const QString& username) {
    if (username.isEmpty())
        return AccountError::emptyField(QStringLiteral("username"));
    if (!userByName(username))
        return AccountError::userNotFound();
    PendingCode pending;
    if (const auto error = sendCode(username, &pending))
        return error;
    resets_.insert(username, pending);
    return std::nullopt;
}

// The entry stays after confirmation so that the two later steps can find it. Confirming it again
// with the right code restarts the ten minutes.
std::optional<AccountError> Accounts::confirmPasswordReset(const QString& username,
                                                           std::optional<qint64> code) {
    PendingCode* const found = live(resets_, username);
    if (!found)
        return AccountError::userNotFound();
    if (const auto error = checkCode(*found, code && sameCode(found->code, *code)))
        return error;
    found->confirmed = true;
    found->expires = clock_.now() + confirmedResetLifetime;
    return std::nullopt;
}

// Unknown, unconfirmed and expired resets all answer userNotFound alike.
std::optional<AccountError> Accounts::refusePasswordReset(const QString& username,
                                                          const QString& password) {
    const PendingCode* found = live(resets_, username);
    if (!userByName(username) || !found || !found->confirmed)
        return AccountError::userNotFound();
    if (password.size() < minimumPasswordLength)
        return AccountError::badRequest(QStringLiteral("Password is too short"));
    return std::nullopt;
}

// Checked again because hashing the new password may have outlasted the reset. Removing the entry
// makes one confirmation allow only one reset.
std::optional<AccountError> Accounts::resetPassword(const QString& username,
                                                    PasswordHash password) {
    const PendingCode* found = live(resets_, username);
    UserRecord* user = userByName(username);
    if (!user || !found || !found->confirmed)
        return AccountError::userNotFound();
    resets_.remove(username);
    user->password = std::move(password);
    revokeTokens(user->id); // whoever knew the old password is signed out
    ++revision_;
    return std::nullopt;
}

// The code goes to the new login, and the new login's budget pays for the code and its wrong
// tries. A second start replaces a waiting change of the same user.
std::optional<AccountError> Accounts::startLoginChange(UserRecord& user, const QJsonObject& body,
                                                       bool passwordMatches) {
    const QString newUsername = text(body, "new_username");
    if (text(body, "old_username") != user.username)
        return AccountError::userNotFound();
    if (!passwordMatches)
        return AccountError::incorrectPassword();
    if (!isValidLogin(newUsername))
        return AccountError::invalidUsername();
    if (userByName(newUsername))
        return AccountError::userAlreadyExists();
    PendingCode pending;
    pending.newUsername = newUsername;
    if (const auto error = sendCode(newUsername, &pending))
        return error;
    loginChanges_.insert(user.id, pending);
    return std::nullopt;
}

// A JSON number fails the isString test and is counted as a wrong try. The new login is checked
// again because someone else may have taken it while the code waited. The old login leaves the
// index before the new one enters it.
std::optional<AccountError> Accounts::confirmLoginChange(UserRecord& user, const QJsonObject& body,
                                                         const QString& currentToken) {
    PendingCode* const found = live(loginChanges_, user.id);
    if (!found || text(body, "old_username") != user.username)
        return AccountError::userNotFound();
    // This code travels as typed, so it is compared as text, leading zeros included.
    const bool matches =
        body.value(QLatin1String("code")).isString() && text(body, "code") == found->code;
    if (const auto error = checkCode(*found, matches))
        return error;
    if (userByName(found->newUsername))
        return AccountError::userAlreadyExists();
    userIds_.remove(user.username);
    user.username = found->newUsername;
    userIds_.insert(user.username, user.id);
    loginChanges_.remove(user.id);
    revokeTokens(user.id, currentToken);
    ++revision_;
    return std::nullopt;
}

// A new request replaces an earlier waiting deletion, and the code goes to the user's current
// login.
std::optional<AccountError> Accounts::startDeletion(UserRecord& user) {
    PendingCode pending;
    if (const auto error = sendCode(user.username, &pending))
        return error;
    deletions_.insert(user.id, pending);
    return std::nullopt;
}

// A code sent as a JSON number reads as empty text and counts as a wrong try. Text is compared as
// a number, so "42" matches a stored "00042".
std::optional<AccountError> Accounts::confirmDeletion(UserRecord& user, const QJsonValue& code) {
    PendingCode* const found = live(deletions_, user.id);
    if (!found)
        return AccountError::badRequest(QStringLiteral("No deletion was asked for"));
    bool ok = false;
    const qint64 value = code.toString().toLongLong(&ok);
    if (const auto error = checkCode(*found, code.isString() && ok && sameCode(found->code, value)))
        return error;
    removeUser(user.id);
    return std::nullopt;
}

// Tokens are revoked while the user record still exists. The index entry is removed before the
// record is erased, because the record holds the login.
void Accounts::removeUser(int id) {
    revokeTokens(id);
    deletions_.remove(id);
    loginChanges_.remove(id);
    ++revision_;
    const auto user = users_.find(id);
    if (user != users_.end()) {
        userIds_.remove(user->second->username);
        users_.erase(user);
    }
}

// Null titles, owned titles and repeats within the list are skipped, since each title enters
// `purchased` as soon as it is seen. If nothing is left, no order is made and the revision stays
// as it is. The payment system cycles with the order id: 100001 % 6 = 5 gives "m". Orders are
// prepended, so the newest comes first, and `entered` uses the system clock rather than clock_.
void Accounts::purchase(UserRecord& user, const QList<const TitleRecord*>& titles) {
    static const QStringList paymentSystems = {"j", "c", "u", "n", "y", "m"};
    OrderRecord order;
    qint64 total = 0;
    for (const TitleRecord* title : titles) {
        if (!title || user.purchased.contains(title->id))
            continue;
        user.purchased.insert(title->id);
        order.mediaIds.append(title->id);
        total += priceValue(title->pricesum);
    }
    if (order.mediaIds.isEmpty())
        return;
    order.orderId = nextOrderId_++;
    order.entered = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    order.transactionId = PasswordHash::randomToken().left(16);
    order.paysys = paymentSystems.at(order.orderId % paymentSystems.size());
    order.amount = groupedAmount(total);
    user.orders.prepend(order);
    ++revision_;
}

// An account with a salt has a password, so it is refused, as is an account another provider made.
// A new account gets the provider's name as its first name and no password. The token takes no
// device slot.
std::optional<QString> Accounts::providerSignIn(const QString& username, const QString& provider) {
    UserRecord* user = userByName(username);
    if (user && (!user->password.salt.isEmpty() || user->provider != provider)) {
        qCInfo(serverLog).noquote() << "refusing a" << provider << "sign-in as" << username
                                    << "- the account is not one this provider made";
        return std::nullopt;
    }
    if (!user) {
        user = &createUser(username, QString(), provider, QString());
        user->provider = provider;
    }
    return issueToken(*user);
}

// Marking a title already read changes nothing and leaves the revision as it is.
void Accounts::markRead(UserRecord& user, int titleId) {
    if (!user.read.contains(titleId)) {
        user.read.insert(titleId);
        ++revision_;
    }
}

namespace {

// Sorted so that the saved file does not depend on QSet's order.
QJsonArray idArray(const QSet<int>& ids) {
    QList<int> sorted = ids.values();
    std::sort(sorted.begin(), sorted.end());
    QJsonArray array;
    for (const int id : sorted)
        array.append(id);
    return array;
}

// Entries that are not numbers become 0.
QSet<int> idSet(const QJsonValue& value) {
    QSet<int> ids;
    for (const QJsonValue& id : value.toArray())
        ids.insert(id.toInt());
    return ids;
}

QJsonObject savedOrder(const OrderRecord& order) {
    QJsonArray media;
    for (const int id : order.mediaIds)
        media.append(id);
    return {{"orderId", order.orderId},
            {"entered", order.entered},
            {"transactionId", order.transactionId},
            {"paysys", order.paysys},
            {"amount", order.amount},
            {"mediaIds", media}};
}

// Missing fields come back empty or as 0.
OrderRecord restoredOrder(const QJsonObject& saved) {
    OrderRecord order;
    order.orderId = saved.value("orderId").toInteger();
    order.entered = saved.value("entered").toString();
    order.transactionId = saved.value("transactionId").toString();
    order.paysys = saved.value("paysys").toString();
    order.amount = saved.value("amount").toString();
    for (const QJsonValue& id : saved.value("mediaIds").toArray())
        order.mediaIds.append(id.toInt());
    return order;
}

// Checks nothing itself; restore rejects entries with a bad id, login or iteration count.
std::unique_ptr<UserRecord> restoredUser(const QJsonObject& entry) {
    auto user = std::make_unique<UserRecord>();
    user->id = entry.value("id").toInt();
    user->username = entry.value("username").toString();
    user->password.salt = QByteArray::fromBase64(entry.value("salt").toString().toLatin1());
    user->password.hash = QByteArray::fromBase64(entry.value("hash").toString().toLatin1());
    // Files written before the count was kept hold hashes of the default count.
    user->password.iterations = entry.value("iterations").toInt(PasswordHash::defaultIterations);
    user->provider = entry.value("provider").toString();
    user->firstName = entry.value("firstName").toString();
    user->lastName = entry.value("lastName").toString();
    user->city = entry.value("city").toString();
    for (const QJsonValue& device : entry.value("devices").toArray())
        user->devices.append(device.toString());
    user->purchased = idSet(entry.value("purchased"));
    user->read = idSet(entry.value("read"));
    for (const QJsonValue& order : entry.value("orders").toArray())
        user->orders.append(restoredOrder(order.toObject()));
    return user;
}

} // namespace

// Users come out in id order because users_ is a std::map. Tokens are written under their hashes,
// and "version" must stay 1 for restore to accept the file.
QJsonObject Accounts::saved() const {
    QJsonArray users;
    for (const auto& [id, user] : users_) {
        QJsonArray orders;
        for (const OrderRecord& order : user->orders)
            orders.append(savedOrder(order));
        users.append(QJsonObject{{"id", id},
                                 {"username", user->username},
                                 {"salt", QString::fromLatin1(user->password.salt.toBase64())},
                                 {"hash", QString::fromLatin1(user->password.hash.toBase64())},
                                 {"iterations", user->password.iterations},
                                 {"provider", user->provider},
                                 {"firstName", user->firstName},
                                 {"lastName", user->lastName},
                                 {"city", user->city},
                                 {"devices", QJsonArray::fromStringList(user->devices)},
                                 {"purchased", idArray(user->purchased)},
                                 {"read", idArray(user->read)},
                                 {"orders", orders}});
    }
    QJsonObject tokens;
    for (auto it = tokens_.cbegin(); it != tokens_.cend(); ++it)
        tokens.insert(it.key(), QJsonObject{{"user", it->userId}, {"device", it->deviceKey}});
    return {{"version", 1},
            {"nextUserId", nextUserId_},
            {"nextOrderId", nextOrderId_},
            {"users", users},
            {"tokenHashes", tokens}};
}

// Everything is built in locals and assigned only at the end, so a refused file leaves the current
// accounts untouched. Waiting codes, registrations and the revision are not changed.
std::optional<QString> Accounts::restore(const QJsonObject& saved) {
    if (saved.value("version").toInt() != 1)
        return QStringLiteral("has no known version");
    std::map<int, std::unique_ptr<UserRecord>> users;
    QHash<QString, int> userIds;
    for (const QJsonValue& value : saved.value("users").toArray()) {
        if (!value.isObject())
            return QStringLiteral("holds a user entry that is not an object");
        auto user = restoredUser(value.toObject());
        if (user->id <= 0 || user->username.isEmpty())
            return QStringLiteral("holds a user without an id or a login");
        if (user->password.iterations <= 0)
            return QStringLiteral("holds a password hash without iterations");
        if (users.count(user->id))
            return QStringLiteral("holds two users with the id %1").arg(user->id);
        if (userIds.contains(user->username))
            return QStringLiteral("holds two users with the login %1").arg(user->username);
        userIds.insert(user->username, user->id);
        users.emplace(user->id, std::move(user));
    }
    QHash<QString, TokenRecord> tokens;
    const QJsonObject savedTokens = saved.value("tokenHashes").toObject();
    for (auto it = savedTokens.constBegin(); it != savedTokens.constEnd(); ++it) {
        // Earlier files kept the user id alone.
        const QJsonObject entry =
            it.value().isObject() ? it.value().toObject() : QJsonObject{{"user", it.value()}};
        const TokenRecord token{entry.value("user").toInt(), entry.value("device").toString()};
        if (!users.count(token.userId))
            return QStringLiteral("holds a sign-in of an unknown user");
        tokens.insert(it.key(), token);
    }
    users_ = std::move(users);
    userIds_ = std::move(userIds);
    tokens_ = std::move(tokens);
    // Derived from the highest id rather than the saved nextUserId: ids 1, 4 and 7 give 8.
    nextUserId_ = users_.empty() ? 1 : users_.rbegin()->first + 1;
    // Never moves backwards. A missing value reads as 0 and keeps the current counter.
    nextOrderId_ = std::max<qint64>(nextOrderId_, saved.value("nextOrderId").toInteger());
    return std::nullopt;
}

} // namespace zelvo::devserver
