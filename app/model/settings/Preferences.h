#pragma once

#include "Pages.h"
#include "Sort.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zelvo {

class PreferencesStore;

// The application's persisted settings: the stored sign-in, list filters and orders, reader
// settings and the player's last positions. Until `init` has completed every getter answers its
// default and every setter does nothing. The sign-in token is kept in secure storage, never in
// the plain preferences file.
class Preferences {
public:
    static Preferences& instance();
    static void resetForTesting();

    // Loads the store (and the stored token); later calls do nothing.
    QCoro::Task<> init();
    bool isLoaded() const { return store_ != nullptr; }

    QString getToken() const;
    // Completes when the token has been written to secure storage. Throws when it could not be.
    QCoro::Task<> setToken(std::optional<QString> token);
    QString getUsername() const;
    void setUsername(const std::optional<QString>& username);
    QString getFirstName() const;
    void setFirstName(const std::optional<QString>& firstName);
    QString getLastName() const;
    void setLastName(const std::optional<QString>& lastName);
    // Empties the names, then the token, and completes when the empty token is stored.
    QCoro::Task<> clearUser();
    // Empties first name, last name, user name and token, in that order, without waiting.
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

    int getLastAudio(qint64 audiobookId) const;
    void setLastAudio(const QString& audiobookId, int chapterIndex);
    void setLastAudioDuration(const QString& audiobookIdAndLength, int seconds);
    void setSpeed(double speed);
    void setLoopMode(const QString& modeName);

private:
    Preferences() = default;
    bool getBool(const QString& key) const;
    QString getText(const QString& key) const;
    void set(const QString& key, const QVariant& value);

    PreferencesStore* store_ = nullptr;
    QString token_;
};

} // namespace zelvo
