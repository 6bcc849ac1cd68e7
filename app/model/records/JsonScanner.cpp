/*
 * Reads strict JSON through one cursor, at_, that moves toward end_. Every read first skips
 * whitespace through peek, then consumes exactly its token or returns false, leaving at_ wherever
 * it stopped. While a string holds no escape it is scanned in place, so most values come back as
 * views into the text; from its first backslash on, the string is rebuilt in a buffer.
 * utf8SequenceLength checks UTF-8, integers are built negative to catch overflow, and skipValue
 * recurses through objects and arrays with a depth that stops at maxDepth.
 */
#include "JsonScanner.h"

#include <QByteArray>
#include <cstring>
#include <limits>

namespace zelvo {
namespace {

// Only the four JSON whitespace characters count here. Any other byte, such as a form feed, is
// left for peek to return and for the read that follows to refuse.
bool isJsonSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Code points Qt may treat apart: left to QJsonDocument.
bool isNonCharacter(char32_t point) {
    // The mask catches the last two code points of every plane (e.g. U+FFFE, U+FFFF and U+1FFFF),
    // besides the block U+FDD0 to U+FDEF.
    return (point & 0xfffe) == 0xfffe || (point >= 0xfdd0 && point <= 0xfdef);
}

// The length of the well-formed UTF-8 sequence of a character above ASCII at `at`, or 0.
int utf8SequenceLength(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = at[0];
    int length = 0;
    char32_t point = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // Leads 0xc0 and 0xc1 would only start overlong forms of ASCII, so two-byte leads begin at
    // 0xc2. For example, é as c3 a9 gives point 0x03, then (0x03 << 6) | 0x29 = 0xe9, with length
    // 2.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        point = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        point = lead & 0x0f;
        // The second byte's range is narrowed. After e0 it starts at a0, so no overlong form
        // passes; after ed it stops at 9f, so no surrogate U+D800 to U+DFFF is encoded.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        point = lead & 0x07;
        // After f0 the second byte starts at 90, so no overlong form passes. After f4 it stops at
        // 8f, which keeps the point at or below U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text fails rather than reading past end.
    if (end - at < length)
        return 0;
    for (int index = 1; index < length; ++index) {
        const unsigned char next = at[index];
        if (next < (index == 1 ? low : 0x80) || next > (index == 1 ? high : 0xbf))
            return 0;
        point = (point << 6) | (next & 0x3f);
    }
    return isNonCharacter(point) ? 0 : length;
}

// The end of the run of characters from `at` that a string holds as they stand: printable ASCII
// other than '"' and '\\', and well-formed two-byte sequences (none of which is a non-character).
// The rest goes the careful way.
const char* plainTextEnd(const char* at, const char* end) {
    while (at < end) {
        const auto c = static_cast<unsigned char>(*at);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++at;
        } else if (c >= 0xc2 && c <= 0xdf && end - at >= 2 &&
                   (static_cast<unsigned char>(at[1]) & 0xc0) == 0x80) {
            // A lead from c2 to df with one continuation byte always makes a point from U+80 to
            // U+7FF, none overlong and none a non-character, so no fuller check is needed.
            at += 2;
        } else {
            break;
        }
    }
    return at;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(QByteArray& into, char32_t point) {
    if (point < 0x80) {
        into += char(point);
    } else if (point < 0x800) {
        into += char(0xc0 | (point >> 6));
        into += char(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        into += char(0xe0 | (point >> 12));
        into += char(0x80 | ((point >> 6) & 0x3f));
        into += char(0x80 | (point & 0x3f));
    } else {
        into += char(0xf0 | (point >> 18));
        into += char(0x80 | ((point >> 12) & 0x3f));
        into += char(0x80 | ((point >> 6) & 0x3f));
        into += char(0x80 | (point & 0x3f));
    }
}

} // namespace

char JsonScanner::peek() {
    while (at_ < end_ && isJsonSpace(*at_))
        ++at_;
    return at_ < end_ ? *at_ : '\0';
}

bool JsonScanner::take(char c) {
    if (peek() != c)
        return false;
    ++at_;
    return true;
}

// peek consumes any trailing whitespace, so text ending in a newline still reaches end_.
bool JsonScanner::atEnd() {
    peek();
    return at_ == end_;
}

bool JsonScanner::readKey(QByteArrayView& key) {
    if (!take('"'))
        return false;
    const char* start = at_;
    while (at_ < end_ && *at_ != '"') {
        const auto c = static_cast<unsigned char>(*at_);
        // A key holding an escape, a control byte or any non-ASCII byte fails. The key is
        // therefore always a raw view into the text and lasts as long as the text does.
        if (c == '\\' || c < 0x20 || c >= 0x80)
            return false;
        ++at_;
    }
    if (at_ == end_)
        return false;
    key = QByteArrayView(start, at_ - start);
    ++at_;
    return take(':');
}

bool JsonScanner::readString(QString& value) {
    QByteArrayView bytes;
    QByteArray unescaped;
    if (!readString(bytes, unescaped))
        return false;
    // The view may point into `unescaped`, a local, so it is turned into a QString here before
    // that buffer goes away.
    value = QString::fromUtf8(bytes);
    return true;
}

bool JsonScanner::readString(QByteArrayView& value, QByteArray& unescaped) {
    if (!take('"'))
        return false;
    const char* start = at_;
    unescaped.clear();
    bool escaped = false;
    while (at_ < end_) {
        // The fast run is used only before the first escape. After that, each character must also
        // be copied into `unescaped`, so the loop moves one character at a time.
        if (!escaped)
            at_ = plainTextEnd(at_, end_);
        if (at_ == end_)
            break;
        const auto c = static_cast<unsigned char>(*at_);
        if (c == '"') {
            if (escaped)
                value = unescaped;
            else
                value = QByteArrayView(start, at_ - start);
            ++at_;
            return true;
        }
        // JSON forbids raw control characters inside strings.
        if (c < 0x20)
            return false;
        // Three- and four-byte sequences and malformed bytes land here, since plainTextEnd passes
        // only ASCII and two-byte sequences.
        if (c >= 0x80) {
            const int length = utf8SequenceLength(reinterpret_cast<const unsigned char*>(at_),
                                                  reinterpret_cast<const unsigned char*>(end_));
            if (length == 0)
                return false;
            if (escaped)
                unescaped.append(at_, length);
            at_ += length;
            continue;
        }
        if (c != '\\') {
            if (escaped)
                unescaped += char(c);
            ++at_;
            continue;
        }
        if (!escaped) {
            // On the first escape, the plain text read so far is copied into the buffer. From then
            // on every character is appended to it.
            unescaped.append(start, at_ - start);
            escaped = true;
        }
        // A backslash needs its kind character after it, so a backslash as the last byte fails.
        if (end_ - at_ < 2)
            return false;
        const char kind = at_[1];
        at_ += 2;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            unescaped += kind;
            continue;
        case 'b':
            unescaped += '\b';
            continue;
        case 'f':
            unescaped += '\f';
            continue;
        case 'n':
            unescaped += '\n';
            continue;
        case 'r':
            unescaped += '\r';
            continue;
        case 't':
            unescaped += '\t';
            continue;
        case 'u':
            break;
        default:
            return false;
        }
        // Reads exactly four hex digits of either case, e.g. "00E9" gives 0xe9. It moves past them
        // only on success.
        const auto readUnit = [this](char32_t& unit) {
            if (end_ - at_ < 4)
                return false;
            unit = 0;
            for (int index = 0; index < 4; ++index) {
                const int digit = hexValue(at_[index]);
                if (digit < 0)
                    return false;
                unit = (unit << 4) | char32_t(digit);
            }
            at_ += 4;
            return true;
        };
        char32_t point = 0;
        if (!readUnit(point))
            return false;
        if (point >= 0xdc00 && point <= 0xdfff)
            return false; // a lone low surrogate
        if (point >= 0xd800 && point <= 0xdbff) {
            char32_t low = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
                return false;
            at_ += 2;
            if (!readUnit(low) || low < 0xdc00 || low > 0xdfff)
                return false;
            point = 0x10000 + ((point - 0xd800) << 10) + (low - 0xdc00);
        }
        if (isNonCharacter(point))
            return false;
        appendUtf8(unescaped, point);
    }
    // The text ended before the closing quote.
    return false;
}

bool JsonScanner::readInteger(qint64& value) {
    peek();
    const char* start = at_;
    const bool negative = at_ < end_ && *at_ == '-';
    if (negative)
        ++at_;
    if (at_ == end_ || !isDigit(*at_))
        return false;
    // A leading minus is taken, but an empty digit run and leading zeros fail: "0" and "-0" read,
    // while "01" does not.
    if (*at_ == '0' && at_ + 1 < end_ && isDigit(at_[1]))
        return false;
    // Kept negative while reading, so that the smallest value fits.
    qint64 read = 0;
    while (at_ < end_ && isDigit(*at_)) {
        const int digit = *at_ - '0';
        // This tests read * 10 - digit >= min without overflowing. Division truncates toward zero,
        // which rounds this negative quotient up, as the integer bound needs. With read =
        // -922337203685477580, digit 8 reaches the minimum exactly and digit 9 fails.
        if (read < (std::numeric_limits<qint64>::min() + digit) / 10)
            return false;
        read = read * 10 - digit;
        ++at_;
    }
    // A fraction or exponent means the value is not a plain integer, so the read fails rather than
    // stopping before the '.'.
    if (at_ < end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E'))
        return false;
    if (!negative) {
        // The minimum has no positive counterpart: 9223372036854775808 without a minus reads as
        // the minimum and fails here.
        if (read == std::numeric_limits<qint64>::min())
            return false;
        read = -read;
    }
    value = read;
    return at_ > start;
}

bool JsonScanner::readWord(const char* word) {
    peek();
    const auto length = qsizetype(std::strlen(word));
    // Compares raw bytes only and does not look at what follows. In "nullx" the word is taken, and
    // the 'x' is left for the next read to refuse.
    if (end_ - at_ < length || std::memcmp(at_, word, size_t(length)) != 0)
        return false;
    at_ += length;
    return true;
}

// Only plain integers count as numbers, so a value like 1.5 or 1e3 anywhere, even under an unknown
// key, fails the whole scan.
bool JsonScanner::skipNumber() {
    qint64 ignored = 0;
    return readInteger(ignored);
}

bool JsonScanner::skipValue(int depth) {
    // Depth is checked before reading, and each object or array level adds one, so recursion stays
    // bounded however deep the text nests.
    if (depth > maxDepth)
        return false;
    switch (peek()) {
    case '"': {
        QByteArrayView ignored;
        QByteArray unescaped;
        // The string is still checked in full, escapes and UTF-8 included, and only its bytes are
        // dropped.
        return readString(ignored, unescaped);
    }
    case '{':
        ++at_;
        if (take('}'))
            return true;
        do {
            QByteArrayView key;
            if (!readKey(key) || !skipValue(depth + 1))
                return false;
        } while (take(','));
        return take('}');
    case '[':
        ++at_;
        if (take(']'))
            return true;
        do {
            if (!skipValue(depth + 1))
                return false;
        } while (take(','));
        return take(']');
    case 't':
        return readWord("true");
    case 'f':
        return readWord("false");
    case 'n':
        return readWord("null");
    // Anything else, including 0 at the end of the text, goes to the integer reader, which fails
    // unless a minus or digit starts it.
    default:
        return skipNumber();
    }
}

} // namespace zelvo
