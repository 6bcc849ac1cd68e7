// The synchronisation reads its large list answers straight from their text and leaves anything
// unusual to QJsonDocument. Whichever way an answer goes, its records, its count and its error
// must be exactly those of the document reader, and the rows written straight from the text
// those of the records.
#include "network/BackgroundParsing.h"
#include "records/Authors.h"
#include "records/BaseModel.h"
#include "records/BaseModelContents.h"

#include <QJsonDocument>
#include <QTest>

using namespace zelvo;

namespace {

// Test answers are written with single quotes for legibility.
QByteArray answerText(QByteArray text) {
    // Every single quote becomes a double quote, so a \' written in a row becomes the JSON escape
    // \" inside text, and a row cannot hold a literal apostrophe.
    text.replace('\'', '"');
    return text;
}

// What the document reader makes of an answer: the page, or its error message.
template <class Answer> detail::ParseOutcome<Answer> readByDocument(const QByteArray& bytes) {
    // The reference result, from QJsonDocument and Answer::fromJson. A syntax error and a top
    // level that is not an object both give the one message not JSON, so callers check only that
    // some error occurred. A ParseError from fromJson keeps its own message, which the reader
    // under test must repeat.
    detail::ParseOutcome<Answer> outcome;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        outcome.error = QStringLiteral("not JSON");
        return outcome;
    }
    try {
        outcome.page.answer = Answer::fromJson(document.object());
        outcome.page.totalCount = detail::totalCountOf(document.object());
    } catch (const ParseError& error) {
        outcome.error = error.message();
    }
    return outcome;
}

// The same cells: of one type, and of the same value or the same bytes.
void compareRows(const platform::SqlResult& read, const platform::SqlResult& expected) {
    // Column names and row count must match, then each cell's type and value, and for text cells
    // the raw bytes as well, so text that compares equal as a value but is encoded differently
    // still fails.
    QCOMPARE(read.columns, expected.columns);
    QCOMPARE(read.rowCount, expected.rowCount);
    for (qsizetype row = 0; row < expected.rowCount; ++row) {
        for (qsizetype column = 0; column < expected.columns.size(); ++column) {
            const auto type = expected.type(row, column);
            QCOMPARE(read.type(row, column), type);
            QCOMPARE(read.at(row, column), expected.at(row, column));
            if (type == platform::SqlResult::Type::Text)
                QCOMPARE(read.bytesAt(row, column).toByteArray(),
                         expected.bytesAt(row, column).toByteArray());
        }
    }
}

// The synchronisation writes some answers as rows read straight from the text: they hold what
// the inserts of the records would bind, but for the columns no record sets, and a wrong answer
// gives the records' error.
template <class Answer>
void compareRowsWithRecords(const QByteArray& bytes, bool scanned,
                            const detail::ParseOutcome<Answer>& records) {
    using Record = typename decltype(Answer::items)::value_type::value_type;
    // scanListRows succeeds only on the forms the direct scan handles, and the row states whether
    // it must. Its rows are compared with those the record table makes from the parsed records,
    // after withoutNullColumns drops the columns no record sets.
    QCOMPARE(scanListRows<Record>(bytes, Record::fields()).has_value(), scanned);
    // parseRowsPage must fail with exactly the records' error, not merely fail; when there is an
    // error nothing more is compared.
    const auto rows = detail::parseRowsPage<Answer>(bytes, QStringLiteral("/v2/media"));
    QCOMPARE(rows.error, records.error);
    if (!records.error.isEmpty())
        return;
    QCOMPARE(rows.page.totalCount, records.page.totalCount);
    // Unset and empty stay apart: rows exist only where the records have an items list.
    QCOMPARE(rows.page.rows.has_value(), records.page.answer.items.has_value());
    if (records.page.answer.items)
        compareRows(*rows.page.rows,
                    withoutNullColumns(
                        RecordTable<Record>(Record::fields()).rowsOf(*records.page.answer.items)));
}

// Runs one answer through the direct scan alone, the document reader as reference, parsePage, and
// the row path; scanned says whether the direct scan must succeed on its own.
template <class Answer> void compareWithDocument(const QByteArray& bytes, bool scanned) {
    using Record = typename decltype(Answer::items)::value_type::value_type;
    QCOMPARE(scanListAnswer<Record>(bytes, Record::fields()).has_value(), scanned);
    const auto expected = readByDocument<Answer>(bytes);
    const auto read = detail::parsePage<Answer>(bytes, QStringLiteral("/v2/media"));
    // Passes parsePage's outcome rather than the reference, so the row path is held to the records
    // the synchronisation itself reads.
    compareRowsWithRecords<Answer>(bytes, scanned, read);
    // A QCOMPARE inside a helper returns only from that helper, so a failure there is checked here
    // before comparing more.
    if (QTest::currentTestFailed())
        return;
    if (!expected.error.isEmpty()) {
        QVERIFY2(!read.error.isEmpty(), "the answer was read although it is wrong");
        // A not JSON reference has no message to copy, so for these answers any error from
        // parsePage is accepted.
        if (expected.error != QLatin1String("not JSON"))
            QCOMPARE(read.error, expected.error);
        return;
    }
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.page.totalCount, expected.page.totalCount);
    QCOMPARE(read.page.answer.items.has_value(), expected.page.answer.items.has_value());
    if (expected.page.answer.items) {
        // Records are compared one at a time with operator==, so a failure names the first index
        // that differs.
        QCOMPARE(read.page.answer.items->size(), expected.page.answer.items->size());
        for (qsizetype index = 0; index < expected.page.answer.items->size(); ++index)
            QVERIFY2(read.page.answer.items->at(index) == expected.page.answer.items->at(index),
                     qPrintable(QStringLiteral("record %1 differs").arg(index)));
    }
}

} // namespace

class ListAnswerScanningTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives an answer and whether the direct scan must take it. Rows marked false either
    // go to QJsonDocument because of their form, or are wrong and must give the reference error.
    void catalogueAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("scanned");
        // The usual forms, read straight from the text.
        QTest::newRow("a page")
            << answerText("{'items':[{'id':1,'title':'Кўнгил','purchased':0,\n            "
                          "'iscampaign':false,'read':true,'pricesum':'12 000','old_price':'15 "
                          "000'},{'id':2,\n            'title':'B'}],'_meta':{'totalCount':10000}}")
            << true;
        QTest::newRow("spaces, nulls and unknown keys")
            << QByteArray(" {\n\t\"_meta\" : { \"page\" : [1, {\"a\": null}], \"totalCount\" : 2 "
                          "} , \"extra\": {\"deep\": [true, false, -12, \"x\"]}, \"items\" : [ "
                          "{ \"id\" : -7 , \"title\" : null , \"read\" : null, \"unknown\": 5 } ] "
                          "}\r\n")
            << true;
        QTest::newRow("escapes")
            << answerText(
                   "{'items':[{'id':1,'title':'a\\'b\\\\c\\/d\\b\\f\\n\\r\\t \\u0041\\u00e9\\u045e "
                   "\\ud83d\\ude00 end'}]}")
            << true;
        // The title is one four-byte UTF-8 character, a surrogate pair in UTF-16.
        QTest::newRow("four-byte text")
            << QByteArray("{\"items\":[{\"id\":1,\"title\":\"\xf0\x9f\x98\x80\"}]}") << true;
        QTest::newRow("no items") << answerText("{'_meta':{'totalCount':3}}") << true;
        QTest::newRow("null items") << answerText("{'items':null}") << true;
        QTest::newRow("empty items") << answerText("{'items':[],'_meta':{'totalCount':0}}") << true;
        QTest::newRow("negative count")
            << answerText("{'items':[],'_meta':{'totalCount':-1}}") << true;
        QTest::newRow("count as text")
            << answerText("{'items':[],'_meta':{'totalCount':'5'}}") << true;
        QTest::newRow("meta not an object") << answerText("{'items':[],'_meta':[1,2]}") << true;
        // Both 64-bit limits are still scanned; one past the maximum, in a row below, is left to
        // the document reader.
        QTest::newRow("largest integer")
            << answerText(
                   "{'items':[{'id':9223372036854775807,'category_id':-9223372036854775808}]}")
            << true;
        // Unusual forms, left to the document reader, which reads them the same way.
        QTest::newRow("whole number with a fraction")
            << answerText("{'items':[{'id':1.0}]}") << false;
        QTest::newRow("number with an exponent") << answerText("{'items':[{'id':1e3}]}") << false;
        QTest::newRow("count with a fraction")
            << answerText("{'items':[],'_meta':{'totalCount':2.5}}") << false;
        QTest::newRow("integer beyond 64 bits")
            << answerText("{'items':[{'id':9223372036854775808}]}") << false;
        // Duplicate keys are left to the document reader, and whichever value it keeps, parsePage
        // must give the same record.
        QTest::newRow("a field twice") << answerText("{'items':[{'id':1,'id':2}]}") << false;
        QTest::newRow("items twice") << answerText("{'items':[],'items':[{'id':1}]}") << false;
        QTest::newRow("escaped key") << answerText("{'items':[{'\\u0069d':1}]}") << false;
        QTest::newRow("non-character") << answerText("{'items':[{'title':'\\uffff'}]}") << false;
        // Wrong answers: the same error as the document reader gives.
        QTest::newRow("text for an integer") << answerText("{'items':[{'id':'1'}]}") << false;
        QTest::newRow("integer for text") << answerText("{'items':[{'id':1,'title':5}]}") << false;
        QTest::newRow("integer for a boolean") << answerText("{'items':[{'read':1}]}") << false;
        QTest::newRow("items not an array") << answerText("{'items':{'id':1}}") << false;
        QTest::newRow("element not an object") << answerText("{'items':[1]}") << false;
        QTest::newRow("cut short") << answerText("{'items':[{'id':1},{'id':") << false;
        QTest::newRow("trailing text") << answerText("{'items':[]} x") << false;
        QTest::newRow("control character in text")
            << QByteArray("{\"items\":[{\"title\":\"a\tb\"}]}") << false;
        QTest::newRow("invalid UTF-8")
            << QByteArray("{\"items\":[{\"title\":\"a\xc3\x28\"}]}") << false;
        QTest::newRow("overlong UTF-8")
            << QByteArray("{\"items\":[{\"title\":\"\xc0\xaf\"}]}") << false;
        QTest::newRow("lone surrogate") << answerText("{'items':[{'title':'\\ud83d x'}]}") << false;
        QTest::newRow("leading zero") << answerText("{'items':[{'id':01}]}") << false;
        QTest::newRow("top level array") << answerText("[{'id':1}]") << false;
    }
    // Every row is read as a BaseModel answer.
    void catalogueAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, scanned);
        compareWithDocument<BaseModel>(answer, scanned);
    }

    // The descriptions and the authors go the same way, with their own fields.
    void descriptionAndAuthorAnswers() {
        // Another record type through the same comparison, with an answer the direct scan must
        // take.
        compareWithDocument<BaseModelContents>(
            answerText(
                "{'items':[{'id':3,'description':'<p>Matn</p>','category_id':6,'author_id':2,"
                "'release_date':'2020'}],'_meta':{'totalCount':1}}"),
            true);
        compareWithDocument<Authors>(
            answerText(
                "{'items':[{'id':2,'author_name':'Ism','book_count_ru':'4','content':null}]}"),
            true);
        // An author name holding an integer is not scanned and must give the reference error for
        // Authors.
        compareWithDocument<Authors>(answerText("{'items':[{'id':2,'author_name':7}]}"), false);
    }
};

QTEST_GUILESS_MAIN(ListAnswerScanningTest)
#include "tst_list_answer_scanning.moc"
