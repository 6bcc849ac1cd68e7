/*
 * Checks how the wire records read and write JSON. A table lists, for each record name, every key
 * it reads and the JSON type that key takes; for each entry a right value and null must parse, and
 * a value of the wrong type must fail with a ParseError naming record, key and both types. Records
 * are reached by name through a map of parsers that hide each record's type. Further tests pin
 * down integers against fractions, unset lists against empty ones, how one bad list element fails
 * the whole answer with a nested path, and the key order and escaping AudioItem writes.
 */
#include "records/AudioItem.h"
#include "records/AudiosModel.h"
#include "records/Author.h"
#include "records/Authors.h"
#include "records/BaseModel.h"
#include "records/BaseModelContents.h"
#include "records/Contents.h"
#include "records/Items.h"
#include "records/LoginResponse.h"
#include "records/Media.h"
#include "records/ParseError.h"
#include "records/PaymentsModel.h"
#include "records/PaymentsOrder.h"
#include "records/RegisterResponse.h"

#include <QJsonDocument>
#include <QTest>
#include <functional>
#include <map>

using namespace zelvo;

namespace {

// Test JSON is written with single quotes for legibility.
QJsonObject object(QByteArray json) {
    // Swaps single quotes for double before parsing; a syntax error stops the whole run with
    // qFatal, so a typo in test JSON cannot pass as an empty object.
    json.replace('\'', '"');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON %s: %s", json.constData(), qPrintable(error.errorString()));
    return document.object();
}

using Parser = std::function<void(const QJsonObject&)>;

template <class Record> Parser parserOf() {
    // Parses and discards the record, so only whether fromJson throws is seen; the lambda lets
    // records of any type share one map.
    return [](const QJsonObject& json) { (void)Record::fromJson(json); };
}

const std::map<QString, Parser>& parsers() {
    // Built once and reused; its keys are the record names used in the key table and the data
    // rows, and at() throws std::out_of_range for any other name.
    static const std::map<QString, Parser> all{
        {"Items", parserOf<Items>()},
        {"Contents", parserOf<Contents>()},
        {"Author", parserOf<Author>()},
        {"AudiosModel", parserOf<AudiosModel>()},
        {"AudioItem", parserOf<AudioItem>()},
        {"BaseModel", parserOf<BaseModel>()},
        {"BaseModelContents", parserOf<BaseModelContents>()},
        {"Authors", parserOf<Authors>()},
        {"PaymentsModel", parserOf<PaymentsModel>()},
        {"PaymentsOrder", parserOf<PaymentsOrder>()},
        {"Media", parserOf<Media>()},
        {"LoginResponse", parserOf<LoginResponse>()},
        {"RegisterResponse", parserOf<RegisterResponse>()},
    };
    return all;
}

// The JSON type each key of each record accepts. A key misspelt in a record's fromJson would
// accept a wrong value silently, which the table below catches.
enum class Kind { Text, Integer, Boolean, Number, List };

// One row of the key table: the record name, the JSON key and the type it accepts.
struct KeySpec {
    const char* record;
    const char* key;
    Kind kind;
};

std::vector<KeySpec> keySpecs() {
    std::vector<KeySpec> specs;
    // Appends one spec per key for the record, in the order given.
    auto add = [&](const char* record, std::initializer_list<std::pair<const char*, Kind>> keys) {
        for (const auto& [key, kind] : keys)
            specs.push_back({record, key, kind});
    };
    const auto T = Kind::Text, I = Kind::Integer, B = Kind::Boolean, N = Kind::Number,
               L = Kind::List;
    add("Items", {{"id", I},
                  {"lang", T},
                  {"mtype", T},
                  {"image", T},
                  {"thumb", T},
                  {"updated", T},
                  {"entered", T},
                  {"title", T},
                  {"friendly_url", T},
                  {"author", T},
                  {"release_date", T},
                  {"volume", T},
                  {"table_contents", T},
                  {"pricesum", T},
                  {"old_price", T},
                  {"description", T},
                  {"contents", T},
                  {"category_id", I},
                  {"purchased", I},
                  {"iscampaign", B},
                  {"read", B},
                  {"isfinished", I},
                  {"lastReading", I},
                  {"time", I},
                  {"author_id", I},
                  {"saved", I}});
    add("Contents", {{"id", I},
                     {"lang", T},
                     {"mtype", T},
                     {"image", T},
                     {"thumb", T},
                     {"updated", T},
                     {"entered", T},
                     {"title", T},
                     {"friendly_url", T},
                     {"author", T},
                     {"release_date", T},
                     {"volume", T},
                     {"table_contents", T},
                     {"description", T},
                     {"contents", T},
                     {"category_id", I},
                     {"author_id", I}});
    add("Author", {{"id", I},
                   {"author_name", T},
                   {"photo", T},
                   {"thumb", T},
                   {"content", T},
                   {"book_count_ru", T},
                   {"book_count_uz", T},
                   {"book_count_qq", T},
                   {"audiobook_count_uz", T},
                   {"audiobook_count_ru", T},
                   {"audiobook_count_qq", T}});
    add("AudiosModel",
        {{"id", I},           {"lang", T},           {"mtype", T},       {"image", T},
         {"thumb", T},        {"updated", T},        {"entered", T},     {"title", T},
         {"friendly_url", T}, {"author_id", I},      {"author", T},      {"release_date", T},
         {"volume", T},       {"table_contents", T}, {"pricesum", T},    {"old_price", T},
         {"description", T},  {"contents", T},       {"category_id", I}, {"purchased", I},
         {"iscampaign", B},   {"items", L}});
    add("AudioItem", {{"id", I},
                      {"title", T},
                      {"file_size", I},
                      {"second", I},
                      {"order", I},
                      {"tas_ix", B},
                      {"tasix_url", T},
                      {"aws_url", T}});
    // order_id here and media_id in Media are the only Number keys, the ones that take fractions.
    add("PaymentsOrder", {{"entered", T},
                          {"order_id", N},
                          {"transaction_id", T},
                          {"paysys", T},
                          {"transaction_amount", T},
                          {"media", L}});
    add("Media", {{"media_id", N},
                  {"mtype", T},
                  {"lang", T},
                  {"image", T},
                  {"thumb", T},
                  {"title", T},
                  {"price", T},
                  {"author", T}});
    add("LoginResponse", {{"success", B},
                          {"token", T},
                          {"code", I},
                          {"message", T},
                          {"username", T},
                          {"first_name", T},
                          {"last_name", T}});
    add("RegisterResponse", {{"success", B}, {"message", T}});
    // The list envelopes are checked only on their items key; faults inside elements are tested
    // further down.
    for (const char* envelope : {"BaseModel", "BaseModelContents", "Authors", "PaymentsModel"})
        specs.push_back({envelope, "items", L});
    return specs;
}

// A value of the key's own type, and one of a type it must refuse.
QByteArray rightValue(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return "\"12\"";
    case Kind::Integer:
        return "12";
    case Kind::Boolean:
        return "false";
    case Kind::Number:
        return "12.5";
    case Kind::List:
        return "[]";
    }
    // Reached only for a value outside the enum.
    return {};
}

// Wrong values are chosen so the got part of the message is fixed per kind: an integer for text
// and boolean keys, a string for integer and number keys, an object for a list.
QByteArray wrongValue(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return "12";
    case Kind::Integer:
    case Kind::Number:
        return "\"12\"";
    case Kind::Boolean:
        return "1";
    case Kind::List:
        return "{}";
    }
    return {};
}

// For example, Integer's wrong value "12" must produce expected an integer, got a string.
QString expectedWords(Kind kind) {
    switch (kind) {
    case Kind::Text:
        return "expected a string, got an integer";
    case Kind::Integer:
        return "expected an integer, got a string";
    case Kind::Number:
        return "expected a number, got a string";
    case Kind::Boolean:
        return "expected a boolean, got an integer";
    case Kind::List:
        return "expected an array, got an object";
    }
    return {};
}

// Returns the ParseError message, or an empty string when the record parsed; other exceptions pass
// through.
QString parseFailure(const QString& record, const QByteArray& json) {
    try {
        parsers().at(record)(object(json));
    } catch (const ParseError& error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestWireRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyKeyAcceptsOnlyItsType_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("kind");
        // Each spec becomes a row named record.key, such as Items.iscampaign; the kind is stored
        // as an int and cast back in the test.
        for (const KeySpec& spec : keySpecs())
            QTest::addRow("%s.%s", spec.record, spec.key)
                << QString::fromLatin1(spec.record) << QByteArray(spec.key) << int(spec.kind);
    }

    void everyKeyAcceptsOnlyItsType() {
        QFETCH(QString, record);
        QFETCH(QByteArray, key);
        QFETCH(int, kind);
        const auto fieldKind = Kind(kind);
        // Each key is tested alone, in an object holding only that key.
        const QByteArray prefix = "{\"" + key + "\":";
        QCOMPARE(parseFailure(record, prefix + rightValue(fieldKind) + "}"), QString());
        // null must be accepted by every key, whatever its type.
        QCOMPARE(parseFailure(record, prefix + "null}"), QString());
        // Worked case: Items.iscampaign given 1 must fail with Items.iscampaign: expected a
        // boolean, got an integer.
        QCOMPARE(parseFailure(record, prefix + wrongValue(fieldKind) + "}"),
                 QStringLiteral("%1.%2: %3").arg(record, key, expectedWords(fieldKind)));
    }

    // Each row gives a number's spelling, whether Items.id accepts it, and the value it must read.
    void numbersAndIntegers_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<bool>("isInteger");
        QTest::addColumn<qint64>("value");
        // Qt keeps whole numbers as integers however they were spelt.
        QTest::newRow("1") << QByteArray("1") << true << qint64(1);
        QTest::newRow("-7") << QByteArray("-7") << true << qint64(-7);
        QTest::newRow("1.0") << QByteArray("1.0") << true << qint64(1);
        QTest::newRow("1e3") << QByteArray("1e3") << true << qint64(1000);
        QTest::newRow("int64 max")
            << QByteArray("9223372036854775807") << true << std::numeric_limits<qint64>::max();
        QTest::newRow("1.5") << QByteArray("1.5") << false << qint64(0);
        QTest::newRow("1e-3") << QByteArray("1e-3") << false << qint64(0);
        QTest::newRow("beyond int64") << QByteArray("9223372036854775808") << false << qint64(0);
    }

    void numbersAndIntegers() {
        QFETCH(QByteArray, number);
        QFETCH(bool, isInteger);
        QFETCH(qint64, value);
        const QJsonObject json = object("{'id':" + number + "}");
        if (isInteger) {
            QCOMPARE(Items::fromJson(json).id, value);
        } else {
            // The macro checks only the exception type, so the exception is caught again to check
            // its message; a value beyond qint64 gets the same fraction message as 1.5.
            QVERIFY_THROWS_EXCEPTION(ParseError, Items::fromJson(json));
            try {
                Items::fromJson(json);
            } catch (const ParseError& error) {
                QCOMPARE(error.message(),
                         "Items.id: expected an integer, got a number with a fraction");
            }
        }
        // The order history's number fields take any number.
        QVERIFY(PaymentsOrder::fromJson(object("{'order_id':" + number + "}")).orderId);
    }

    void readsEveryFieldOfAWholeRecord() {
        // Sets every Items key plus an unknown one, which must be ignored; the time value needs
        // more than 32 bits.
        const Items parsed = Items::fromJson(
            object("{'id': 7, 'lang': 'uz', 'mtype': 'book', 'image': 'i.jpg', 'thumb': 't.jpg',"
                   " 'updated': '2024-01-02', 'entered': '2023-05-06', 'title': 'Китоб',"
                   " 'friendly_url': 'kitob', 'author': 'Муаллиф', 'release_date': '2020',"
                   " 'volume': '300', 'table_contents': 'toc', 'pricesum': '25 000',"
                   " 'old_price': '30 000', 'description': '<p>d</p>', 'contents': '<p>c</p>',"
                   " 'category_id': 6, 'purchased': 1, 'iscampaign': false, 'read': true,"
                   " 'isfinished': 0, 'lastReading': 1, 'time': 1700000000000, 'author_id': 2,"
                   " 'saved': 1, 'unknown': [1, 2]}"));
        // Built positionally, so the values follow the record's field order.
        const Items expected{
            7,         u"uz",       u"book",       u"i.jpg", u"t.jpg", u"2024-01-02", u"2023-05-06",
            u"Китоб",  u"kitob",    u"Муаллиф",    u"2020",  u"300",   u"toc",        u"25 000",
            u"30 000", u"<p>d</p>", u"<p>c</p>",   6,        1,        false,         true,
            0,         1,           1700000000000, 2,        1};
        QCOMPARE(parsed, expected);
    }

    void idOnlyLeavesEverythingElseUnset() {
        // A null title reads the same as an absent key.
        const Items parsed = Items::fromJson(object("{'id': 3, 'title': null}"));
        Items expected;
        expected.id = 3;
        QCOMPARE(parsed, expected);
    }

    void listsKeepUnsetApartFromEmpty() {
        // A missing items key and a null one both leave the list unset, while [] gives a set,
        // empty list.
        QVERIFY(!BaseModel::fromJson(object("{}")).items);
        QVERIFY(!BaseModel::fromJson(object("{'items': null}")).items);
        const auto empty = BaseModel::fromJson(object("{'items': []}")).items;
        QVERIFY(empty && empty->isEmpty());

        // Chapters keep the answer's order, not their order field: id 11, with order 2, stays
        // first.
        const AudiosModel audio = AudiosModel::fromJson(
            object("{'id': 1, 'items': [{'id': 11, 'order': 2, 'tas_ix': false, 'aws_url': 'a'},"
                   " {'id': 10, 'order': 1}]}"));
        QCOMPARE(audio.items->size(), 2);
        QCOMPARE(audio.items->at(0).id, 11);
        // tasIx is an optional here: the first chapter has it set to false, while the second,
        // which lacks the key, has it unset.
        QCOMPARE(audio.items->at(0).tasIx, false);
        QCOMPARE(audio.items->at(1).id, 10);
        QVERIFY(!audio.items->at(1).tasIx);
    }

    // Errors nest: each level puts its record, key and element index in front, so the message
    // leads from the answer down to the bad value.
    void badElementFailsTheWholeAnswer_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("element not an object")
            << "BaseModel" << QByteArray("{'items': [{'id': 1}, 2]}")
            << "BaseModel.items[1]: expected an object, got an integer";
        QTest::newRow("wrong type inside an element")
            << "BaseModel" << QByteArray("{'items': [{'id': 1}, {'id': 2, 'iscampaign': 1}]}")
            << "BaseModel.items[1]: Items.iscampaign: expected a boolean, got an integer";
        QTest::newRow("two levels deep")
            << "PaymentsModel"
            << QByteArray("{'items': [{'order_id': 5, 'media': [{'media_id': '9'}]}]}")
            << "PaymentsModel.items[0]: PaymentsOrder.media[0]: Media.media_id: expected a "
               "number, got a string";
        QTest::newRow("chapter list of strings")
            << "AudiosModel" << QByteArray("{'items': ['a']}")
            << "AudiosModel.items[0]: expected an object, got a string";
        QTest::newRow("array in a text field")
            << "Author" << QByteArray("{'author_name': ['a']}")
            << "Author.author_name: expected a string, got an array";
        QTest::newRow("boolean in an integer field")
            << "LoginResponse" << QByteArray("{'code': true}")
            << "LoginResponse.code: expected an integer, got a boolean";
    }

    // One bad element makes the whole answer throw, and the message must match exactly.
    void badElementFailsTheWholeAnswer() {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QCOMPARE(parseFailure(record, json), message);
    }

    // Writes every key in a fixed order, null for each unset one.
    void audioItemWritesItsKeysInOrder() {
        AudioItem chapter;
        const QByteArray expected1 =
            "{\"id\":null,\"title\":null,\"file_size\":null,\"second\":null,"
            "\"order\":null,\"tas_ix\":null,\"tasix_url\":null,\"aws_url\":null}";
        QCOMPARE(chapter.toJson(), expected1);
        chapter = {5, "Боб \"1\"\n\\\x01", 1024, 61, 1, true, "http://t/5.mp3", "http://a/5.mp3"};
        const QByteArray expected2 =
            "{\"id\":5,\"title\":\"Боб \\\"1\\\"\\n\\\\\\u0001\",\"file_size\":1024,"
            "\"second\":61,\"order\":1,\"tas_ix\":true,"
            "\"tasix_url\":\"http://t/5.mp3\",\"aws_url\":\"http://a/5.mp3\"}";
        QCOMPARE(chapter.toJson(), expected2);
        // Parsing the written text gives back an equal record.
        QCOMPARE(AudioItem::fromJson(object(chapter.toJson())), chapter);
    }
};

QTEST_GUILESS_MAIN(TestWireRecords)
#include "tst_wire_records.moc"
