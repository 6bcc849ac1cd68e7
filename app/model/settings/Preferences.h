#pragma once

#include "Pages.h"
#include "Sort.h"
#include "base/Completion.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace zelvo {

class PreferencesStore;

// The application's persisted settings: the stored sign-in, list filters and orders, reader
// settings and the player's last positions. Until `init` has completed every getter answers its
// default and every setter does nothing. The sign-in token is kept in secure storage, never in
// the plain preferences file; it is read from there after the preferences are usable, and a
// token set in the meantime wins over that late answer.
class Preferences : public QObject {
    Q_OBJECT
public:
    static Preferences& instance();

    // Loads the store, then the stored token; later calls do nothing.
    QCoro::Task<> init();
    bool isLoaded() const { return store_ != nullptr; }

    // Completes once the stored sign-in is known: read from secure storage, found missing, or
    // unreadable (then signed out), or replaced by `setToken`. Starts `init` when nobody has.
    // Requests that carry the user's identity wait for it, so that a start-up request never
    // goes out signed out while a stored sign-in is still being read.
    QCoro::Task<> storedSignInRead();
    bool isSignInKnown() const { return signInKnown_; }

    QString getToken() const;
    // Completes when the token has been written to (or, empty, removed from) secure storage.
    // Throws platform::PlatformError when it could not be; the failure is logged.
    QCoro::Task<> setToken(std::optional<QString> token);
    QString getUsername() const;
    void setUsername(const std::optional<QString>& username);
    QString getFirstName() const;
    void setFirstName(const std::optional<QString>& firstName);
    QString getLastName() const;
    void setLastName(const std::optional<QString>& lastName);
    // Empties the names, then the token, and completes when the empty token is stored.
    QCoro::Task<> clearUser();
    // Empties first name, last name, user name and token, in that order, without waiting; a
    // token that could not be removed is logged and shown as a notice.
    void logout();

    bool getOnlyQavmirim() const;
    void setOnlyQavmirim(bool onlyQavmirim);
    bool getOnlyBook() const;
    void setOnlyBook(bool onlyBook);
    bool getOnlyAudio() const;
    void setOnlyAudio(bool onlyAudio);
    bool getOnlyDownloaded(Pages category) const;
    void setOnlyDownloaded(bool onlyDownloaded, Pages category);
    Sort getSort(Pages category) const;
    void setSort(Pages category, Sort sort);

    int getColorIndex() const;
    void setColorIndex(int colorIndex);
    QString getFontFamily() const;
    int getTextSize() const;
    void setTextSize(int textSize);
    int getLastPage(const QString& friendlyUrl) const;
    void setLastPage(const QString& friendlyUrl, int page);

    int getLastAudio(qint64 audiobookId) const;
    void setLastAudio(const QString& audiobookId, int chapterIndex);
    void setLastAudioDuration(const QString& audiobookIdAndLength, int seconds);
    void setSpeed(double speed);
    void setLoopMode(const QString& modeName);

Q_SIGNALS:
    // A setting changed (the token included).
    void changed(const QString& key);
    // The user signed in or out: the token became set or empty.
    void signedInChanged(bool signedIn);
    // The account's user name, first name or last name was set.
    void accountNamesChanged();
    // The lists were narrowed to the section author's works, or widened again.
    void onlyQavmirimChanged(bool onlyQavmirim);

private:
    friend class AppContext;
    Preferences() = default;
    QCoro::Task<> readStoredToken();
    void markSignInKnown();
    // Takes the token and tells of a sign-in or sign-out it makes.
    void takeToken(const QString& token);
    bool getBool(const QString& key) const;
    QString getText(const QString& key) const;
    void set(const QString& key, const QVariant& value);

    PreferencesStore* store_ = nullptr;
    QString token_;
    // Counts the tokens set, so that a stored token read late does not replace a newer one.
    int tokenChanges_ = 0;
    bool initStarted_ = false;
    bool signInKnown_ = false;
    Completion signInRead_;
};

} // namespace zelvo
