#pragma once

#include <bitset>
#include <cstddef>
#include <initializer_list>

namespace zelvo {

// A fixed set of UTF-16 code units from the ASCII and Cyrillic blocks, tested in constant time.
// The transliteration tests every character of a text against a few small classes; a table
// look-up keeps that a single cheap pass where a regular expression per character would not.
class CharacterSet {
public:
    CharacterSet& addRange(char16_t first, char16_t last) {
        for (char16_t unit = first; unit <= last; ++unit)
            add(unit);
        return *this;
    }

    CharacterSet& add(std::initializer_list<char16_t> units) {
        for (char16_t unit : units)
            add(unit);
        return *this;
    }

    bool contains(char16_t unit) const {
        if (unit < asciiSize)
            return ascii_[unit];
        if (unit >= cyrillicStart && unit < cyrillicStart + cyrillicSize)
            return cyrillic_[unit - cyrillicStart];
        return false;
    }

private:
    static constexpr std::size_t asciiSize = 0x80;
    static constexpr char16_t cyrillicStart = 0x0400;
    static constexpr std::size_t cyrillicSize = 0x100;

    void add(char16_t unit) {
        if (unit < asciiSize)
            ascii_.set(unit);
        else if (unit >= cyrillicStart && unit < cyrillicStart + cyrillicSize)
            cyrillic_.set(unit - cyrillicStart);
    }

    std::bitset<asciiSize> ascii_;
    std::bitset<cyrillicSize> cyrillic_;
};

} // namespace zelvo
