#pragma once

#include "JsonScanner.h"
#include "RecordFields.h"

#include <QList>
#include <concepts>
#include <cstring>
#include <optional>

namespace zelvo {

// A list answer read straight from its text: its "items" records and "_meta.totalCount".
template <class Record> struct ScannedList {
    std::optional<QList<Record>> items;
    std::optional<qint64> totalCount;
};

namespace detail {

// A text or null, into either kind of optional text.
template <class Text>
requires std::same_as<Text, std::optional<QString>> || std::same_as<Text, OptionalText>
bool scanInto(JsonScanner& in, Text& into) {
    if (in.peek() == 'n')
        return in.readWord("null");
    QString value;
    if (!in.readString(value))
        return false;
    into = std::move(value);
    return true;
}

inline bool scanInto(JsonScanner& in, std::optional<qint64>& into) {
    if (in.peek() == 'n')
        return in.readWord("null");
    qint64 value = 0;
    if (!in.readInteger(value))
        return false;
    into = value;
    return true;
}

inline bool scanInto(JsonScanner& in, qint64& into) {
    if (in.peek() == 'n')
        return in.readWord("null");
    return in.readInteger(into);
}

inline bool scanInto(JsonScanner& in, std::optional<bool>& into) {
    switch (in.peek()) {
    case 'n':
        return in.readWord("null");
    case 't':
        into = true;
        return in.readWord("true");
    case 'f':
        into = false;
        return in.readWord("false");
    default:
        return false;
    }
}

// Chapter lists are rare and nested: left to the document reader.
template <class Element> bool scanInto(JsonScanner& in, std::optional<QList<Element>>&) {
    return in.peek() == 'n' && in.readWord("null");
}

template <class Record> int fieldIndexOf(const RecordFields<Record>& fields, QByteArrayView key) {
    for (std::size_t index = 0; index < fields.fields.size(); ++index) {
        const char* jsonKey = fields.fields[index].jsonKey;
        if (jsonKey && qsizetype(std::strlen(jsonKey)) == key.size() &&
            std::memcmp(jsonKey, key.data(), size_t(key.size())) == 0)
            return int(index);
    }
    return -1;
}

// Reads one object, handing the value of each known field to `readField(in, index)`; unknown
// keys are skipped and a known key given twice fails.
template <class Record, class ReadField>
bool scanFields(JsonScanner& in, const RecordFields<Record>& fields, ReadField readField) {
    static_assert(sizeof(quint64) * 8 >= 64);
    if (fields.fields.size() > 64 || !in.take('{'))
        return false;
    if (in.take('}'))
        return true;
    quint64 seen = 0;
    do {
        QByteArrayView key;
        if (!in.readKey(key))
            return false;
        const int index = fieldIndexOf(fields, key);
        if (index < 0) {
            if (!in.skipValue(1))
                return false;
            continue;
        }
        // A field given twice: which one counts is the document reader's rule.
        const quint64 bit = quint64(1) << index;
        if (seen & bit)
            return false;
        seen |= bit;
        if (!readField(in, std::size_t(index)))
            return false;
    } while (in.take(','));
    return in.take('}');
}

template <class Record>
bool scanRecord(JsonScanner& in, const RecordFields<Record>& fields, Record& record) {
    return scanFields(in, fields, [&](JsonScanner& value, std::size_t index) {
        return std::visit([&](auto member) { return scanInto(value, record.*member); },
                          fields.fields[index].member);
    });
}

// "_meta": its "totalCount" when that is a whole number of at least 0.
inline bool scanMeta(JsonScanner& in, std::optional<qint64>& totalCount) {
    if (in.peek() != '{')
        return in.skipValue(1);
    in.take('{');
    if (in.take('}'))
        return true;
    bool seen = false;
    do {
        QByteArrayView key;
        if (!in.readKey(key))
            return false;
        if (key != QByteArrayView("totalCount")) {
            if (!in.skipValue(2))
                return false;
            continue;
        }
        if (seen)
            return false;
        seen = true;
        const char next = in.peek();
        if (next == '-' || (next >= '0' && next <= '9')) {
            qint64 count = 0;
            if (!in.readInteger(count))
                return false;
            if (count >= 0)
                totalCount = count;
        } else if (!in.skipValue(2)) {
            return false;
        }
    } while (in.take(','));
    return in.take('}');
}

// Reads a list answer's envelope ({"items": [...], "_meta": {"totalCount": n}}), handing each
// element of "items" to `readItem(JsonScanner&)` and calling `itemsGiven()` when "items" is an
// array. False on anything the scanner is not sure of.
template <class ItemsGiven, class ReadItem>
bool scanListEnvelope(QByteArrayView text, std::optional<qint64>& totalCount, ItemsGiven itemsGiven,
                      ReadItem readItem) {
    JsonScanner in(text);
    if (!in.take('{'))
        return false;
    if (!in.take('}')) {
        bool seenItems = false;
        bool seenMeta = false;
        do {
            QByteArrayView key;
            if (!in.readKey(key))
                return false;
            if (key == QByteArrayView("items")) {
                if (seenItems)
                    return false;
                seenItems = true;
                if (in.peek() == 'n') {
                    if (!in.readWord("null"))
                        return false;
                    continue;
                }
                if (!in.take('['))
                    return false;
                itemsGiven();
                if (!in.take(']')) {
                    do {
                        if (!readItem(in))
                            return false;
                    } while (in.take(','));
                    if (!in.take(']'))
                        return false;
                }
            } else if (key == QByteArrayView("_meta")) {
                if (seenMeta || !scanMeta(in, totalCount))
                    return false;
                seenMeta = true;
            } else if (!in.skipValue(1)) {
                return false;
            }
        } while (in.take(','));
        if (!in.take('}'))
            return false;
    }
    return in.atEnd();
}

} // namespace detail

// Reads a list answer ({"items": [{...}, ...], "_meta": {"totalCount": n}}) from its UTF-8 text
// straight into records: a catalogue answer of tens of megabytes is read in a fraction of the
// time and memory a QJsonDocument takes. It reads the same as the document reader would, but
// only answers it is sure of: strict JSON whose known fields hold exactly their types (strings,
// plain integers, booleans, null), each once. For anything else it gives nothing, and the caller
// reads the answer through QJsonDocument, which then reads the unusual form or words the error.
template <class Record>
std::optional<ScannedList<Record>> scanListAnswer(QByteArrayView text,
                                                  const RecordFields<Record>& fields) {
    ScannedList<Record> list;
    const bool read = detail::scanListEnvelope(
        text, list.totalCount, [&] { list.items.emplace(); },
        [&](JsonScanner& in) {
            Record record;
            if (!detail::scanRecord(in, fields, record))
                return false;
            list.items->append(std::move(record));
            return true;
        });
    if (!read)
        return std::nullopt;
    return list;
}

} // namespace zelvo
