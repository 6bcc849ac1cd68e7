#pragma once

#include "OptionalText.h"
#include "ParseError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <optional>

namespace zelvo {

// Reads the fields of one JSON object strictly: an absent key and null give an unset value,
// every other value must have exactly the field's JSON type, and a mismatch throws ParseError
// naming "<record>.<key>".
//
// Integers: the object arrives decoded, so the spelling of a number is gone. Qt keeps every
// number whose value is whole and fits in 64 bits as an integer, whether it was written "1",
// "1.0" or "1e3"; such a value is accepted as an integer. A value with a fraction ("1.5") or
// outside the 64-bit range is not an integer.
class JsonFieldReader {
public:
    JsonFieldReader(const QJsonObject& object, const char* record)
        : object_(object), record_(record) {}

    std::optional<QString> text(const char* key) const;
    std::optional<qint64> integer(const char* key) const;
    std::optional<bool> boolean(const char* key) const;
    // Any JSON number, whole or with a fraction.
    std::optional<double> number(const char* key) const;

    // A list of records: unset when absent or null, otherwise every element must be an object
    // and is parsed by Element::fromJson, in the order of the array.
    template <class Element> std::optional<QList<Element>> list(const char* key) const {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        if (!value.isArray())
            fail(key, "an array", value);
        const QJsonArray array = value.toArray();
        QList<Element> elements;
        elements.reserve(array.size());
        for (qsizetype index = 0; index < array.size(); ++index) {
            const QJsonValue element = array.at(index);
            if (!element.isObject())
                failElement(key, index, element);
            try {
                elements.append(Element::fromJson(element.toObject()));
            } catch (const ParseError& error) {
                failInside(key, index, error);
            }
        }
        return elements;
    }

    // The same reads into a record's member, chosen by the member's type (RecordFields uses
    // these). A plain integer has no unset state: absent or null leaves it as it is.
    void readInto(const char* key, std::optional<QString>& into) const { into = text(key); }
    void readInto(const char* key, OptionalText& into) const { into = text(key); }
    void readInto(const char* key, std::optional<qint64>& into) const { into = integer(key); }
    void readInto(const char* key, std::optional<bool>& into) const { into = boolean(key); }
    void readInto(const char* key, qint64& into) const { into = integer(key).value_or(into); }
    template <class Element>
    void readInto(const char* key, std::optional<QList<Element>>& into) const {
        into = list<Element>(key);
    }

    // The JSON type of a value in words, as error messages show it.
    static QString describe(const QJsonValue& value);

private:
    [[noreturn]] void fail(const char* key, const char* expected, const QJsonValue& value) const;
    [[noreturn]] void failElement(const char* key, qsizetype index,
                                  const QJsonValue& element) const;
    [[noreturn]] void failInside(const char* key, qsizetype index, const ParseError& error) const;

    const QJsonObject& object_;
    const char* record_;
};

} // namespace zelvo
