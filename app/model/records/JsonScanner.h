#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zelvo {

// Reads strict JSON token by token from UTF-8 text, without building a document. Every read
// returns false on anything it is not sure of (not JSON, text that is not valid UTF-8, escapes
// in keys, numbers that are not plain integers, nesting deeper than `maxDepth`): its callers then
// leave the text to QJsonDocument, which reads the unusual forms and words the errors.
class JsonScanner {
public:
    static constexpr int maxDepth = 64;

    explicit JsonScanner(QByteArrayView text) : at_(text.data()), end_(text.data() + text.size()) {}

    // The next character after whitespace, or 0 at the end.
    char peek();
    // Takes `c` when it comes next.
    bool take(char c);
    // Whether only whitespace is left.
    bool atEnd();

    // A key without escapes, then its ':'.
    bool readKey(QByteArrayView& key);
    bool readString(QString& value);
    // The same as UTF-8 bytes: a view of the text itself, or of `unescaped` when the string holds
    // escapes. The view lasts as long as both do.
    bool readString(QByteArrayView& value, QByteArray& unescaped);
    // An integer written without fraction or exponent that fits in 64 bits.
    bool readInteger(qint64& value);
    bool readWord(const char* word);
    // Any value, read for its validity only.
    bool skipValue(int depth = 0);

private:
    bool skipNumber();

    const char* at_;
    const char* end_;
};

} // namespace zelvo
