#include "network/AnnouncedLength.h"

#include <QNetworkReply>
#include <QTest>

using namespace zelvo;

namespace {

// A reply whose headers are set the way Qt sets them, one answer after another.
class HeaderOnlyReply : public QNetworkReply {
public:
    void receiveHeader(const QByteArray& value) { setRawHeader("Content-Length", value); }
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

} // namespace

class TestAnnouncedLength : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheFinalAnswersLength_data() {
        QTest::addColumn<QByteArrayList>("headers");
        QTest::addColumn<qint64>("expected"); // -1: none announced
        QTest::newRow("none") << QByteArrayList{} << qint64(-1);
        QTest::newRow("one answer") << QByteArrayList{"57344"} << qint64(57344);
        QTest::newRow("spaces") << QByteArrayList{" 12 "} << qint64(12);
        QTest::newRow("not a number") << QByteArrayList{"many"} << qint64(-1);
        QTest::newRow("negative") << QByteArrayList{"-5"} << qint64(-1);
        // A followed redirect: the redirect's short body first, then the file's.
        QTest::newRow("after a redirect") << QByteArrayList{"42", "42, 57344"} << qint64(57344);
    }

    void readsTheFinalAnswersLength() {
        QFETCH(QByteArrayList, headers);
        QFETCH(qint64, expected);
        HeaderOnlyReply reply;
        for (const QByteArray& value : headers)
            reply.receiveHeader(value);
        const std::optional<qint64> length = announcedLength(reply);
        QCOMPARE(length.value_or(-1), expected);
        if (headers.size() > 1) // the parsed header keeps the first answer's length
            QCOMPARE(reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(), 42);
    }
};

QTEST_GUILESS_MAIN(TestAnnouncedLength)
#include "tst_announced_length.moc"
