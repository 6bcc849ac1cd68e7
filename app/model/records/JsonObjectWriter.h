#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvo {

// Writes one compact JSON object with its keys in the order they are added (QJsonObject would
// sort them). Unset values are written as null.
class JsonObjectWriter {
public:
    JsonObjectWriter& text(const char* key, const std::optional<QString>& value);
    JsonObjectWriter& integer(const char* key, std::optional<qint64> value);
    JsonObjectWriter& boolean(const char* key, std::optional<bool> value);
    QByteArray finish();

    // A JSON string literal, quotes included.
    static void appendString(QByteArray& out, const QString& value);

private:
    void appendKey(const char* key);

    QByteArray bytes_ = QByteArrayLiteral("{");
};

} // namespace zelvo
