/*
 * Checks LowerCaseBuffer::lower against QString::toLower, both over the whole Unicode range in one
 * string and across calls of different lengths on one buffer. lower returns a QStringView, and
 * each result is copied with toString before the next call.
 */
#include "text/LowerCaseBuffer.h"

#include <QTest>

using namespace zelvo;

class TestLowerCaseBuffer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every code point, one after another, lower-cases exactly as QString::toLower does.
    void agreesWithQStringOnEveryCodePoint() {
        QString everyCodePoint;
        // Surrogate code points are skipped because they cannot stand alone. Code points above
        // U+FFFF go in as surrogate pairs, so sizes and indexes count UTF-16 units.
        for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
            if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
                continue;
            everyCodePoint.append(QChar::fromUcs4(codePoint));
        }
        LowerCaseBuffer buffer;
        const QStringView lowered = buffer.lower(everyCodePoint);
        const QString expected = everyCodePoint.toLower();
        // Checking the sizes first keeps the unit-by-unit loop below within both strings.
        QCOMPARE(lowered.size(), expected.size());
        for (qsizetype index = 0; index < expected.size(); ++index) {
            if (lowered[index] != expected[index])
                QFAIL(qPrintable(QStringLiteral("differs at unit %1: U+%2 instead of U+%3")
                                     .arg(index)
                                     .arg(lowered[index].unicode(), 4, 16, QLatin1Char('0'))
                                     .arg(expected[index].unicode(), 4, 16, QLatin1Char('0'))));
        }
    }

    // A 520-unit title followed by a 5-unit word shows that a shorter text after a longer one
    // yields only its own units. An empty view yields an empty string.
    void reusesItsBufferForTextsOfAnyLength() {
        LowerCaseBuffer buffer;
        const QString longTitle = QStringLiteral("ЎТГАН КУНЛАР ").repeated(40);
        QCOMPARE(buffer.lower(longTitle).toString(), longTitle.toLower());
        QCOMPARE(buffer.lower(u"Китоб").toString(), QStringLiteral("китоб"));
        QCOMPARE(buffer.lower(QStringView()).toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TestLowerCaseBuffer)
#include "tst_lower_case_buffer.moc"
