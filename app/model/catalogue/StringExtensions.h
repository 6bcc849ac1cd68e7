#pragma once

#include <QString>
#include <optional>

namespace zelvo {

class StringExtensions {
public:
    StringExtensions() = delete;

    // A catalogue text in the script of the interface: transliterated to Latin while the Uzbek
    // Latin interface is shown, unless `isrus` marks it as Russian. Absent text gives empty text.
    static QString maybeLatin(const std::optional<QString>& text, bool isrus = false);
    // The last path segment of a web address (the whole text when it has no "/"): the local
    // file name of an audiobook chapter.
    static QString getAudioName(const QString& url);
    // The display name of a one-letter payment-system code of the order history.
    static QString getPaySys(const std::optional<QString>& letter);
    // The text to show for a server's error code or name ("7001", "userNotFound", ...): its
    // translation, "deviceLimit" untranslated (the sign-in recognises it), empty for codes that
    // show nothing; any other text is looked up as a translation key itself.
    static QString getErrorMessage(const QString& codeOrName);
    // True while the interface shows Uzbek in Latin script.
    static bool isLatinInterface();
};

} // namespace zelvo
