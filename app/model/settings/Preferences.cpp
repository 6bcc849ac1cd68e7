/*
 * Wraps the preferences store for account, list, reader and player settings, and keeps the sign-in
 * token apart in the platform's secure storage. init obtains the store once, forwards its change
 * signal, then reads the token; until then the getters return their defaults and the setters do
 * nothing. storedSignInRead lets callers wait until the sign-in state is settled. A counter of
 * token changes stops a slow secure-storage read from overwriting a token that was set in the
 * meantime.
 */
#include "Preferences.h"

#include "PreferencesStore.h"
#include "SortExtension.h"
#include "base/AppContext.h"
#include "base/StartDetached.h"
#include "platform/SecureStoragePlugin.h"

#include <QCoroFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <memory>

namespace zelvo {
namespace {

Q_LOGGING_CATEGORY(logPreferences, "zelvo.preferences")

const QString tokenKey = QStringLiteral("token");
const QString usernameKey = QStringLiteral("username");
const QString firstNameKey = QStringLiteral("first_name");
const QString lastNameKey = QStringLiteral("last_name");

platform::SecureStoragePlugin& secureStorage() {
    return requirePlugin<platform::SecureStoragePlugin>();
}

// The preference key of a list category's filter or order, or empty for categories without one.
QString onlyDownloadedKey(Pages category) {
    switch (category) {
    case Pages::book:
        return QStringLiteral("only_downloaded_book");
    case Pages::audio:
        return QStringLiteral("only_downloaded_audio");
    default:
        return {};
    }
}

// Other categories give an empty key, which getSort reads as the updated order and setSort
// ignores.
QString sortKey(Pages category) {
    switch (category) {
    case Pages::book:
        return QStringLiteral("sort_book");
    case Pages::shop:
        return QStringLiteral("sort_shop");
    case Pages::audio:
        return QStringLiteral("sort_audiobook");
    default:
        return {};
    }
}

} // namespace

Preferences& Preferences::instance() {
    return AppContext::current().service<Preferences>();
}

QCoro::Task<> Preferences::init() {
    if (store_)
        co_return;
    // Set before the first suspension, so storedSignInRead does not start a second init while this
    // one waits.
    initStarted_ = true;
    QPointer<Preferences> self(this);
    PreferencesStore* store = nullptr;
    try {
        store = co_await PreferencesStore::obtain();
    } catch (const std::exception& error) {
        qCWarning(logPreferences) << "Preferences unavailable:" << error.what();
    }
    // If a concurrent init finished first, its store is kept and this one stops, so the token is
    // not read twice.
    if (!self || store_)
        co_return;
    if (!store) {
        // Without preferences nobody is signed in.
        markSignInKnown();
        co_return;
    }
    store_ = store;
    connect(store_, &PreferencesStore::changed, this, &Preferences::changed);
    co_await readStoredToken();
}

QCoro::Task<> Preferences::readStoredToken() {
    QPointer<Preferences> self(this);
    // Recorded before awaiting. If setToken runs during the read, the stored value is older and is
    // dropped; e.g. the count is 0 before, a sign-out makes it 1, and the read result is ignored.
    const int tokenChangesBefore = tokenChanges_;
    std::optional<QString> stored;
    try {
        stored = co_await secureStorage().read(tokenKey);
    } catch (const std::exception& error) {
        // Never log the token itself; without it the user simply is signed out.
        qCWarning(logPreferences) << "Reading the stored sign-in failed:" << error.what();
    }
    if (!self)
        co_return;
    // A read that finds nothing leaves the token empty; either way the sign-in state is now known.
    if (tokenChanges_ == tokenChangesBefore && stored) {
        takeToken(*stored);
        Q_EMIT changed(tokenKey);
    }
    markSignInKnown();
}

// Releases the waiters of storedSignInRead and lets later calls return at once.
void Preferences::markSignInKnown() {
    signInKnown_ = true;
    signInRead_.complete();
}

QCoro::Task<> Preferences::storedSignInRead() {
    if (signInKnown_)
        co_return;
    // Starts loading on demand if nobody has called init yet; an init already under way is simply
    // awaited.
    if (!initStarted_)
        startDetached(init(), {logPreferences(), QStringLiteral("Loading the preferences")});
    QFuture<void> known = signInRead_.waitable();
    co_await known;
}

bool Preferences::getBool(const QString& key) const {
    return store_ && store_->getBool(key, false);
}

QString Preferences::getText(const QString& key) const {
    return store_ ? store_->getString(key, QString()) : QString();
}

void Preferences::set(const QString& key, const QVariant& value) {
    if (store_)
        store_->set(key, value);
}

void Preferences::takeToken(const QString& token) {
    const bool wasSignedIn = !token_.isEmpty();
    token_ = token;
    // Signals only a switch between signed in and signed out; replacing one non-empty token with
    // another emits nothing.
    if (!token_.isEmpty() != wasSignedIn)
        Q_EMIT signedInChanged(!token_.isEmpty());
}

QString Preferences::getToken() const {
    // Without a store no token is reported, which matches setToken ignoring calls until the store
    // exists.
    return store_ ? token_ : QString();
}

QCoro::Task<> Preferences::setToken(std::optional<QString> token) {
    if (!store_)
        co_return;
    // An absent token and an empty one both mean sign-out. Memory changes first and listeners hear
    // of it before storage is written, so a failed write leaves the change in memory only.
    const QString value = token.value_or(QString());
    takeToken(value);
    ++tokenChanges_;
    markSignInKnown();
    Q_EMIT changed(tokenKey);
    try {
        if (value.isEmpty())
            co_await secureStorage().remove(tokenKey);
        else
            co_await secureStorage().write(tokenKey, value);
    } catch (const std::exception& error) {
        qCWarning(logPreferences) << "Storing the sign-in failed:" << error.what();
        // Rethrown after logging so callers learn the value was not stored; the in-memory token
        // stays as set.
        throw;
    }
}

QString Preferences::getUsername() const {
    return getText(usernameKey);
}
void Preferences::setUsername(const std::optional<QString>& username) {
    set(usernameKey, username.value_or(QString()));
    if (store_)
        Q_EMIT accountNamesChanged();
}
QString Preferences::getFirstName() const {
    return getText(firstNameKey);
}
void Preferences::setFirstName(const std::optional<QString>& firstName) {
    set(firstNameKey, firstName.value_or(QString()));
    if (store_)
        Q_EMIT accountNamesChanged();
}
QString Preferences::getLastName() const {
    return getText(lastNameKey);
}
void Preferences::setLastName(const std::optional<QString>& lastName) {
    set(lastNameKey, lastName.value_or(QString()));
    if (store_)
        Q_EMIT accountNamesChanged();
}

QCoro::Task<> Preferences::clearUser() {
    // Unlike logout, this waits for the token removal and lets a failure reach the caller.
    setUsername(QString());
    setFirstName(QString());
    setLastName(QString());
    co_await setToken(QString());
}

void Preferences::logout() {
    setFirstName(QString());
    setLastName(QString());
    // The names clear at once, but the token removal runs detached, so logout returns before
    // storage is written.
    setUsername(QString());
    startDetached(setToken(QString()), {logPreferences(), QStringLiteral("Removing the sign-in"),
                                        qtTrId("toast.signout_not_saved")});
}

bool Preferences::getOnlyQavmirim() const {
    return getBool(QStringLiteral("onlyQavmirim"));
}
void Preferences::setOnlyQavmirim(bool onlyQavmirim) {
    // Signals only on a real change; without a store nothing is set or signalled.
    if (!store_ || getOnlyQavmirim() == onlyQavmirim)
        return;
    set(QStringLiteral("onlyQavmirim"), onlyQavmirim);
    Q_EMIT onlyQavmirimChanged(onlyQavmirim);
}
bool Preferences::getOnlyBook() const {
    return getBool(QStringLiteral("OnlyBook"));
}
void Preferences::setOnlyBook(bool onlyBook) {
    set(QStringLiteral("OnlyBook"), onlyBook);
}
bool Preferences::getOnlyAudio() const {
    return getBool(QStringLiteral("OnlyAudio"));
}
void Preferences::setOnlyAudio(bool onlyAudio) {
    set(QStringLiteral("OnlyAudio"), onlyAudio);
}

bool Preferences::getOnlyDownloaded(Pages category) const {
    const QString key = onlyDownloadedKey(category);
    return !key.isEmpty() && getBool(key);
}

void Preferences::setOnlyDownloaded(bool onlyDownloaded, Pages category) {
    const QString key = onlyDownloadedKey(category);
    if (!key.isEmpty())
        set(key, onlyDownloaded);
}

Sort Preferences::getSort(Pages category) const {
    const QString key = sortKey(category);
    // Categories without a key read as updated; SortExtension::getSort decides what an empty or
    // unknown stored name gives.
    return key.isEmpty() ? Sort::updated : SortExtension::getSort(getText(key));
}

void Preferences::setSort(Pages category, Sort sort) {
    const QString key = sortKey(category);
    if (!key.isEmpty())
        set(key, SortExtension::name(sort));
}

int Preferences::getColorIndex() const {
    return store_ ? int(store_->getInt(QStringLiteral("ColorIndex"), 0)) : 0;
}
void Preferences::setColorIndex(int colorIndex) {
    set(QStringLiteral("ColorIndex"), colorIndex);
}

QString Preferences::getFontFamily() const {
    const QString fallback = QStringLiteral("Serif");
    // The reader font falls back to "Serif" both when nothing is stored and when there is no
    // store.
    return store_ ? store_->getString(QStringLiteral("font_family"), fallback) : fallback;
}

int Preferences::getTextSize() const {
    return store_ ? int(store_->getInt(QStringLiteral("text_Size"), 30)) : 30;
}
void Preferences::setTextSize(int textSize) {
    set(QStringLiteral("text_Size"), textSize);
}

int Preferences::getLastPage(const QString& friendlyUrl) const {
    // The key is "last/" plus the book's friendly URL, e.g. "last/some-book".
    return store_ ? int(store_->getInt(QStringLiteral("last/") + friendlyUrl, 0)) : 0;
}
void Preferences::setLastPage(const QString& friendlyUrl, int page) {
    set(QStringLiteral("last/") + friendlyUrl, page);
}

int Preferences::getLastAudio(qint64 audiobookId) const {
    // This getter takes a numeric id while setLastAudio takes text; they meet when the text is the
    // decimal id, e.g. 42 and "42" both give "lastAudio/42".
    const QString key = QStringLiteral("lastAudio/") + QString::number(audiobookId);
    return store_ ? int(store_->getInt(key, 0)) : 0;
}

void Preferences::setLastAudio(const QString& audiobookId, int chapterIndex) {
    set(QStringLiteral("lastAudio/") + audiobookId, chapterIndex);
}

// Writes under the "last/" prefix that getLastPage also reads, keyed by the audiobook id and
// length text that the caller builds.
void Preferences::setLastAudioDuration(const QString& audiobookIdAndLength, int seconds) {
    set(QStringLiteral("last/") + audiobookIdAndLength, seconds);
}

void Preferences::setSpeed(double speed) {
    set(QStringLiteral("speed"), speed);
}

// Stored as given, without checking that it names a mode.
void Preferences::setLoopMode(const QString& modeName) {
    set(QStringLiteral("PlayerLoopMode"), modeName);
}

} // namespace zelvo
