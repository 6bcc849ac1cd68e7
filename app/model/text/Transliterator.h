#pragma once

#include "CharacterSet.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace zelvo {

// Turns Uzbek Cyrillic catalogue texts into Uzbek Latin script for the Latin interface.
// One instance, kept by the application object, builds its character classes and letter table once;
// a conversion is then a single pass over the text with look-arounds of at most two characters.
class Transliterator {
public:
    static Transliterator& instance();

    Transliterator(const Transliterator&) = delete;
    Transliterator& operator=(const Transliterator&) = delete;

    QString convertCyrlToLatin(const QString& text) const;

    // Vowels for the "ц" rule; у, э and ў do not count here.
    static bool isVowel(char16_t unit) {
        switch (unit) {
        case u'а':
        case u'А':
        case u'е':
        case u'Е':
        case u'ё':
        case u'Ё':
        case u'и':
        case u'И':
        case u'я':
        case u'Я':
        case u'ю':
        case u'Ю':
        case u'о':
        case u'О':
            return true;
        default:
            return false;
        }
    }

    // The Latin text of a Cyrillic letter; nothing for a character that is not in the table
    // (an empty text for the soft sign, which has no Latin form).
    std::optional<QStringView> cyrillicToLatin(char16_t unit) const {
        if (unit < tableStart || unit >= tableStart + latinTable_.size())
            return std::nullopt;
        return latinTable_[unit - tableStart];
    }

    // The character classes the rules test single characters against. The comma belongs to the
    // first three: a comma counts as a Cyrillic letter and as a vowel.
    const CharacterSet cyrillicLetterPattern;
    const CharacterSet upperCyrillicPattern;
    const CharacterSet vowelPattern;
    const CharacterSet upperLatinPattern;

    // The longest Latin text of one Cyrillic letter under any rule ("ye", "oʻ", "SH").
    static constexpr qsizetype maxLatinPerLetter = 2;

private:
    friend class AppContext;
    Transliterator();

    static constexpr char16_t tableStart = 0x0400;
    std::array<std::optional<QStringView>, 0x100> latinTable_;
};

} // namespace zelvo
