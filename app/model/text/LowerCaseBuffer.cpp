#include "LowerCaseBuffer.h"

#include <QChar>
#include <array>

namespace zelvo {
namespace {

// The one character whose lower case is longer than itself: capital I with dot above.
constexpr char16_t capitalIWithDot = 0x0130;

// Lower cases of the units up to the end of the Cyrillic blocks, where catalogue titles live,
// read from a table instead of the general character properties.
constexpr char16_t tableEnd = 0x0530;

const std::array<char16_t, tableEnd>& lowerCaseTable() {
    static const std::array<char16_t, tableEnd> table = [] {
        std::array<char16_t, tableEnd> built{};
        for (char16_t unit = 0; unit < tableEnd; ++unit)
            built[unit] = char16_t(QChar::toLower(char32_t(unit)));
        return built;
    }();
    return table;
}

} // namespace

QStringView LowerCaseBuffer::lower(QStringView text) {
    const auto& table = lowerCaseTable();
    const qsizetype size = text.size();
    // No text grows to more than twice its units; the buffer only ever grows.
    if (units_.size() < 2 * size)
        units_.resize(2 * size);
    const char16_t* in = text.utf16();
    char16_t* const start = units_.data();
    char16_t* out = start;
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t unit = in[index];
        if (unit < tableEnd && unit != capitalIWithDot) {
            *out++ = table[unit];
        } else if (QChar::isHighSurrogate(unit) && index + 1 < size &&
                   QChar::isLowSurrogate(in[index + 1])) {
            const char32_t lower = QChar::toLower(QChar::surrogateToUcs4(unit, in[index + 1]));
            if (QChar::requiresSurrogates(lower)) {
                *out++ = QChar::highSurrogate(lower);
                *out++ = QChar::lowSurrogate(lower);
            } else {
                *out++ = char16_t(lower);
            }
            ++index;
        } else if (unit == capitalIWithDot) {
            *out++ = u'i';
            *out++ = char16_t(0x0307);
        } else {
            // A lone surrogate stays as it is.
            *out++ = QChar::isSurrogate(unit) ? unit : char16_t(QChar::toLower(char32_t(unit)));
        }
    }
    return QStringView(start, out - start);
}

} // namespace zelvo
