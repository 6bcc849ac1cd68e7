/*
 * Builds one JSON object as bytes in bytes_, which starts as "{": each setter appends its key
 * (with a comma before every key but the first), then its value, and returns the writer for
 * chaining. finish adds the closing brace and moves the bytes out, which ends the writer's use.
 */
#include "JsonObjectWriter.h"

namespace zelvo {

JsonObjectWriter& JsonObjectWriter::text(const char* key, const std::optional<QString>& value) {
    appendKey(key);
    if (value)
        appendString(bytes_, *value);
    else
        bytes_ += "null";
    return *this;
}

JsonObjectWriter& JsonObjectWriter::integer(const char* key, std::optional<qint64> value) {
    appendKey(key);
    // A set value is written as its decimal digits, e.g. -42 as -42.
    bytes_ += value ? QByteArray::number(*value) : QByteArrayLiteral("null");
    return *this;
}

JsonObjectWriter& JsonObjectWriter::boolean(const char* key, std::optional<bool> value) {
    appendKey(key);
    bytes_ += !value ? "null" : (*value ? "true" : "false");
    return *this;
}

QByteArray JsonObjectWriter::finish() {
    bytes_ += '}';
    return std::move(bytes_);
}

void JsonObjectWriter::appendKey(const char* key) {
    // A size of 1 means only the opening brace is there, so the first key gets no comma: after
    // {"a":1 the next key starts with ,"b".
    if (bytes_.size() > 1)
        bytes_ += ',';
    bytes_ += '"';
    bytes_ += key; // keys are fixed ASCII names that need no escaping
    bytes_ += "\":";
}

void JsonObjectWriter::appendString(QByteArray& out, const QString& value) {
    static constexpr char hex[] = "0123456789abcdef";
    // Escaping works byte by byte on the UTF-8 form. The bytes of multi-byte characters are all
    // 0x80 or above, so they reach the default branch and pass through unchanged.
    const QByteArray utf8 = value.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    for (const char character : utf8) {
        const auto byte = static_cast<unsigned char>(character);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xf];
            } else {
                out += character;
            }
        }
    }
    out += '"';
}

} // namespace zelvo
