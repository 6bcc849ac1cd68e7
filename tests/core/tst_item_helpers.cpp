/*
 * Data-driven QTest cases for the catalogue's small helpers, which turn item fields into file
 * names, display texts, numbers and flags. Each *_data slot fills a table of rows, and the slot of
 * the same name fetches one row at a time and compares the helper's output with the expected
 * column. Title rows switch the process-wide Localization locale before each call, so their result
 * depends on that shared state being set first. Items and AudioItem values are built with only the
 * fields a helper reads, so that rows differ in nothing else.
 */
#include "base/AppContext.h"
#include "catalogue/AudioExtensions.h"
#include "catalogue/AudiosExtensions.h"
#include "catalogue/BookExtensions.h"
#include "catalogue/StringExtensions.h"
#include "downloads/DownloadBookExtesions.h"
#include "settings/Localization.h"
#include "text/IntExtensions.h"
#include "text/IsPhone.h"
#include "text/Str.h"
#include "text/StringToIntExtension.h"

#include <QTest>
#include <memory>
#include <optional>

using namespace zelvo;

namespace {

using Text = std::optional<QString>;

// Three interface locales. The getTitle rows show that only the one named uzbekLatin makes
// Cyrillic titles transliterate; the other two leave titles as they are.
const InterfaceLocale uzbekLatin{QStringLiteral("de"), QStringLiteral("DE")};
const InterfaceLocale uzbekCyrillic{QStringLiteral("uz"), QStringLiteral("UZ")};
const InterfaceLocale russian{QStringLiteral("ru"), QStringLiteral("RU")};

// Builds an Items value with only the current and old price set, the two fields the discount
// helpers read.
Items priced(Text price, Text oldPrice) {
    Items item;
    item.pricesum = std::move(price);
    item.oldPrice = std::move(oldPrice);
    return item;
}

// Builds a chapter from a download address and an optional byte count. The count defaults to
// absent so that sumFileSizes can mix chapters with and without a size.
AudioItem chapter(Text tasixUrl, std::optional<qint64> fileSize = std::nullopt) {
    AudioItem item;
    item.tasixUrl = std::move(tasixUrl);
    item.fileSize = fileSize;
    return item;
}

} // namespace

// Each test function gets a fresh AppContext, created in init and destroyed in cleanup. The
// Localization singleton is not reset between functions, so every title row sets its own locale.
class TestItemHelpers : public QObject {
    Q_OBJECT

    std::unique_ptr<AppContext> context_;

private Q_SLOTS:
    void init() { context_ = std::make_unique<AppContext>(); }
    void cleanup() { context_.reset(); }

    // A name that already contains .db anywhere is returned unchanged; otherwise .db is appended.
    // Slashes and backslashes become underscores, so the result holds no path separator. For
    // example, ../../etc/passwd gives .._.._etc_passwd.db. Absent and empty addresses both give no
    // name rather than a bare .db.
    void getDbName_data() {
        QTest::addColumn<Text>("friendlyUrl");
        QTest::addColumn<Text>("name");

        QTest::newRow("appends .db") << Text("otgan-kunlar") << Text("otgan-kunlar.db");
        QTest::newRow("keeps .db at the end") << Text("kitob.db") << Text("kitob.db");
        QTest::newRow(".db anywhere counts") << Text("kitob.db.v2") << Text("kitob.db.v2");
        QTest::newRow("separators stay inside the folder")
            << Text("../../etc/passwd") << Text(".._.._etc_passwd.db");
        QTest::newRow("backslash") << Text("a\\b") << Text("a_b.db");
        QTest::newRow("absent") << Text() << Text();
        QTest::newRow("empty") << Text("") << Text();
    }

    void getDbName() {
        QFETCH(Text, friendlyUrl);
        QFETCH(Text, name);
        Items item;
        item.friendlyUrl = friendlyUrl;
        QCOMPARE(BookExtensions::getDbName(item), name);
    }

    // The shown text depends on both the interface and the book language. Only the uzbekLatin
    // interface transliterates, and only for books not marked ru. A missing language counts as not
    // Russian, and an absent title shows as an empty string.
    void getTitle_data() {
        QTest::addColumn<InterfaceLocale>("locale");
        QTest::addColumn<Text>("lang");
        QTest::addColumn<Text>("title");
        QTest::addColumn<QString>("shown");

        QTest::newRow("Latin interface transliterates")
            << uzbekLatin << Text("uz") << Text("Китоб") << "Kitob";
        QTest::newRow("Latin interface, no language")
            << uzbekLatin << Text() << Text("Китоб") << "Kitob";
        QTest::newRow("Latin interface keeps Russian")
            << uzbekLatin << Text("ru") << Text("Книга") << "Книга";
        QTest::newRow("Cyrillic interface")
            << uzbekCyrillic << Text("uz") << Text("Китоб") << "Китоб";
        QTest::newRow("Russian interface") << russian << Text("uz") << Text("Китоб") << "Китоб";
        QTest::newRow("absent title") << uzbekLatin << Text("uz") << Text() << "";
    }

    void getTitle() {
        QFETCH(InterfaceLocale, locale);
        QFETCH(Text, lang);
        QFETCH(Text, title);
        QFETCH(QString, shown);
        // Localization is process-wide, so the locale must be set before the helpers run;
        // otherwise the previous row's locale would decide the result.
        Localization::instance().setLocale(locale);
        Items item;
        item.lang = lang;
        item.title = title;
        QCOMPARE(BookExtensions::getTitle(item), shown);
        // Calling maybeLatin directly with the item's Russian flag must give the same text as
        // getTitle, which ties both paths to one rule.
        QCOMPARE(StringExtensions::maybeLatin(title, BookExtensions::isRus(item)), shown);
    }

    // Called without the flag, maybeLatin transliterates under the uzbekLatin interface. Passing
    // true returns the Cyrillic text unchanged, and an absent string becomes an empty QString.
    void maybeLatinHonoursTheRussianFlag() {
        Localization::instance().setLocale(uzbekLatin);
        QCOMPARE(StringExtensions::maybeLatin(QStringLiteral("Китоб")), QStringLiteral("Kitob"));
        QCOMPARE(StringExtensions::maybeLatin(QStringLiteral("Китоб"), true),
                 QStringLiteral("Китоб"));
        QCOMPARE(StringExtensions::maybeLatin(std::nullopt), QString());
    }

    // The discount is (old − current) / old, cut to a whole percent and shown with a leading
    // minus. For example, 19990 against 30000 saves 10010, which is 33.37%, shown as -33%. For 71
    // against 100 the whole 29 must survive the arithmetic. Spaces inside numbers are ignored, so
    // 5000 and 5 000 are the same price and give no discount. An empty current price counts as 0,
    // giving -100%. An old price that is empty, absent or not a number gives no discount and the
    // text -0%.
    void discount_data() {
        QTest::addColumn<Text>("price");
        QTest::addColumn<Text>("oldPrice");
        QTest::addColumn<bool>("discounted");
        QTest::addColumn<QString>("shown");

        QTest::newRow("spaces between thousands")
            << Text("15 000") << Text("20 000") << true << "-25%";
        QTest::newRow("truncated toward zero") << Text("19990") << Text("30000") << true << "-33%";
        QTest::newRow("whole percent stays whole") << Text("71") << Text("100") << true << "-29%";
        QTest::newRow("decimal prices") << Text("7.5") << Text("10") << true << "-25%";
        QTest::newRow("free title") << Text("") << Text("5000") << true << "-100%";
        QTest::newRow("empty old price") << Text("5000") << Text("") << false << "-0%";
        QTest::newRow("absent old price") << Text("5000") << Text() << false << "-0%";
        QTest::newRow("same price") << Text("5000") << Text("5 000") << false << "-0%";
        QTest::newRow("old price not a number") << Text("5000") << Text("soon") << false << "-0%";
    }

    void discount() {
        QFETCH(Text, price);
        QFETCH(Text, oldPrice);
        QFETCH(bool, discounted);
        QFETCH(QString, shown);
        const Items item = priced(price, oldPrice);
        QCOMPARE(BookExtensions::isDiscounted(item), discounted);
        QCOMPARE(BookExtensions::getDiscountedValue(item), shown);
    }

    // Only lastReading decides whether an audiobook counts as downloaded: 1 counts, while 0 and
    // absent do not. A missing media type is treated as an audiobook. A book with the same
    // lastReading is still not counted, because this check never looks for its file.
    void audiobookCountsAsDownloadedByItsLocalStateOnly_data() {
        QTest::addColumn<Text>("mtype");
        QTest::addColumn<std::optional<qint64>>("lastReading");
        QTest::addColumn<bool>("downloaded");

        using Flag = std::optional<qint64>;
        QTest::newRow("opened audiobook") << Text("audiobook") << Flag(1) << true;
        QTest::newRow("removed audiobook") << Text("audiobook") << Flag(0) << false;
        QTest::newRow("never opened") << Text("audiobook") << Flag() << false;
        QTest::newRow("no media type is an audiobook") << Text() << Flag(1) << true;
        QTest::newRow("a book needs its file") << Text("book") << Flag(1) << false;
    }

    void audiobookCountsAsDownloadedByItsLocalStateOnly() {
        QFETCH(Text, mtype);
        QFETCH(std::optional<qint64>, lastReading);
        QFETCH(bool, downloaded);
        Items item;
        item.mtype = mtype;
        item.lastReading = lastReading;
        QCOMPARE(BookExtensions::isAudiobookDownloaded(item), downloaded);
    }

    // A lenient parse to qint64 that gives 0 instead of failing for absent, empty or worded text,
    // for digits followed by words, for nan, and for values beyond 64 bits. Ordinary and no-break
    // spaces between digit groups are dropped, so 1 500 000 reads as 1500000. Surrounding spaces
    // are trimmed, a minus sign is kept, and the fraction is dropped, so 12.9 gives 12.
    void toIntSafety_data() {
        QTest::addColumn<Text>("text");
        QTest::addColumn<qint64>("value");

        QTest::newRow("absent") << Text() << qint64(0);
        QTest::newRow("empty") << Text("") << qint64(0);
        QTest::newRow("digits") << Text("25000") << qint64(25000);
        QTest::newRow("digit groups") << Text("1 500 000") << qint64(1500000);
        QTest::newRow("no-break space") << Text(u"15\u00a0000"_qs) << qint64(15000);
        QTest::newRow("surrounding spaces") << Text(" 42 ") << qint64(42);
        QTest::newRow("negative") << Text("-7") << qint64(-7);
        QTest::newRow("decimal truncated") << Text("12.9") << qint64(12);
        QTest::newRow("words") << Text("free") << qint64(0);
        QTest::newRow("digits then words") << Text("100 sum") << qint64(0);
        QTest::newRow("beyond 64 bits") << Text("99999999999999999999") << qint64(0);
        QTest::newRow("not a number") << Text("nan") << qint64(0);
    }

    void toIntSafety() {
        QFETCH(Text, text);
        QFETCH(qint64, value);
        QCOMPARE(StringToIntExtension::toIntSafety(text), value);
    }

    // Units step by a factor of 1024, from B through KB and MB up to TB and EB, and the value is
    // printed with the requested number of decimals. Zero and negative counts give 0 B with no
    // decimals. For example, 1536 / 1024 = 1.5, shown as 1.50 KB. 1023 stays in bytes because the
    // unit changes only at 1024. 1048575 bytes is 1023.999 KB, which rounds to 1024.0 KB instead
    // of moving up to MB. The largest qint64, just under 2^63 bytes, shows as 8.0 EB.
    void getFileSize_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");

        QTest::newRow("zero") << qint64(0) << 2 << "0 B";
        QTest::newRow("negative") << qint64(-5) << 2 << "0 B";
        QTest::newRow("bytes") << qint64(500) << 2 << "500.00 B";
        QTest::newRow("just below a kilobyte") << qint64(1023) << 0 << "1023 B";
        QTest::newRow("exactly a kilobyte") << qint64(1024) << 1 << "1.0 KB";
        QTest::newRow("kilobytes") << qint64(1536) << 2 << "1.50 KB";
        QTest::newRow("exactly three megabytes") << qint64(3 * 1024 * 1024) << 1 << "3.0 MB";
        QTest::newRow("exactly a terabyte") << (qint64(1) << 40) << 0 << "1 TB";
        QTest::newRow("rounded") << qint64(1024 * 1024 - 1) << 1 << "1024.0 KB";
        QTest::newRow("largest count") << std::numeric_limits<qint64>::max() << 1 << "8.0 EB";
    }

    void getFileSize() {
        QFETCH(qint64, bytes);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(IntExtensions::getFileSize(bytes, decimals), text);
    }

    // Durations under an hour print as MM:SS, and from one hour on as HH:MM:SS, each part at least
    // two digits. Hours do not wrap, so 100 hours prints 100:00:00. For example, 3725 s is 1 h 2
    // min 5 s, giving 01:02:05. Absent and negative values print 00:00.
    void getDuration_data() {
        QTest::addColumn<std::optional<qint64>>("seconds");
        QTest::addColumn<QString>("text");

        using Seconds = std::optional<qint64>;
        QTest::newRow("zero") << Seconds(0) << "00:00";
        QTest::newRow("absent") << Seconds() << "00:00";
        QTest::newRow("negative") << Seconds(-30) << "00:00";
        QTest::newRow("minute and seconds") << Seconds(65) << "01:05";
        QTest::newRow("just below an hour") << Seconds(3599) << "59:59";
        QTest::newRow("hours") << Seconds(3725) << "01:02:05";
        QTest::newRow("many hours") << Seconds(100 * 3600) << "100:00:00";
    }

    void getDuration() {
        QFETCH(std::optional<qint64>, seconds);
        QFETCH(QString, text);
        QCOMPARE(IntExtensions::getDuration(seconds), text);
    }

    // The result is received over total as a percentage, so 50 of 200 gives 25. A zero or negative
    // total gives 0 instead of a division by it, however many bytes have arrived.
    void getProgress100_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("percent");

        QTest::newRow("quarter") << qint64(50) << qint64(200) << 25.0;
        QTest::newRow("nothing yet") << qint64(0) << qint64(0) << 0.0;
        QTest::newRow("done") << qint64(100) << qint64(100) << 100.0;
        QTest::newRow("unknown length") << qint64(4096) << qint64(0) << 0.0;
        QTest::newRow("negative length") << qint64(4096) << qint64(-1) << 0.0;
    }

    void getProgress100() {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(double, percent);
        QCOMPARE(DownloadBookExtesions::getProgress100({received, total, 9}), percent);
    }

    // isPhone depends on the layout of the text, not only on its digit count. Twelve digits in
    // pairs fail, while ten digits written as (998) 901-2345 pass. A doubled separator or a
    // trailing line break also fails. addPlusToPhone prefixes + only to texts that isPhone accepts
    // and that lack one; every other text comes back unchanged.
    void phone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("login");

        QTest::newRow("twelve bare digits") << "998901234567" << true << "+998901234567";
        QTest::newRow("plus and groups of 3, 3, 7")
            << "+998 901 2345678" << true << "+998 901 2345678";
        QTest::newRow("parentheses and hyphen") << "(998) 901-2345" << true << "+(998) 901-2345";
        QTest::newRow("full stops") << "998.901.23456" << true << "+998.901.23456";
        QTest::newRow("groups of two") << "99 89 01 23 45 67" << false << "99 89 01 23 45 67";
        QTest::newRow("e-mail address") << "reader@example.uz" << false << "reader@example.uz";
        QTest::newRow("too few digits") << "998901234" << false << "998901234";
        QTest::newRow("too many digits") << "99890123456789" << false << "99890123456789";
        QTest::newRow("trailing line break") << "998901234567\n" << false << "998901234567\n";
        QTest::newRow("two separators") << "998--9012345" << false << "998--9012345";
        QTest::newRow("empty") << "" << false << "";
    }

    void phone() {
        QFETCH(QString, text);
        QFETCH(bool, phone);
        QFETCH(QString, login);
        QCOMPARE(isPhone(text), phone);
        QCOMPARE(Str::addPlusToPhone(text), login);
    }

    // getAudioName returns the text after the last slash, or the whole text when there is no
    // slash. An address ending in a slash gives an empty string.
    void getAudioName_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");

        QTest::newRow("file name") << "https://mirror.example/audio/12/bob-1.mp3"
                                   << "bob-1.mp3";
        QTest::newRow("no slash") << "bob-1.mp3"
                                  << "bob-1.mp3";
        QTest::newRow("ends with slash") << "https://mirror.example/audio/"
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void getAudioName() {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(StringExtensions::getAudioName(url), name);
    }

    // Unlike getAudioName, getFileName returns no value, not an empty one, for an absent address,
    // a trailing slash, or a last segment of . or .. so that dot segments are never taken as a
    // chapter's file name.
    void chapterFileName_data() {
        QTest::addColumn<Text>("tasixUrl");
        QTest::addColumn<Text>("name");

        QTest::newRow("last segment") << Text("https://m.example/a/bob-1.mp3") << Text("bob-1.mp3");
        QTest::newRow("absent address") << Text() << Text();
        QTest::newRow("no segment") << Text("https://m.example/a/") << Text();
        QTest::newRow("parent folder") << Text("https://m.example/a/..") << Text();
        QTest::newRow("current folder") << Text("https://m.example/a/.") << Text();
    }

    void chapterFileName() {
        QFETCH(Text, tasixUrl);
        QFETCH(Text, name);
        QCOMPARE(AudioExtensions::getFileName(chapter(tasixUrl)), name);
    }

    // An empty list sums to 0 B. For example, 1 MiB plus 512 KiB is 1572864 bytes, shown with one
    // decimal as 1.5 MB. The same text must also come out with a sizeless chapter and a
    // negative-sized chapter in the list.
    void sumFileSizes() {
        QCOMPARE(AudiosExtensions::sumFileSizes({}), QStringLiteral("0 B"));
        const QList<AudioItem> chapters{
            chapter(Text("a/1.mp3"), 1024 * 1024), chapter(Text("a/2.mp3")),
            chapter(Text("a/3.mp3"), 512 * 1024), chapter(Text("a/4.mp3"), -4096)};
        QCOMPARE(AudiosExtensions::sumFileSizes(chapters), QStringLiteral("1.5 MB"));
    }

    // Each listed lower-case letter maps to a fixed payment-system label. Any other letter, an
    // upper-case letter, or no letter at all falls back to the same default label.
    void getPaySys_data() {
        QTest::addColumn<Text>("letter");
        QTest::addColumn<QString>("name");

        QTest::newRow("j") << Text("j") << "Payme";
        QTest::newRow("c") << Text("c") << "Click";
        QTest::newRow("u") << Text("u") << "Upay";
        QTest::newRow("n") << Text("n") << "Visa card";
        QTest::newRow("y") << Text("y") << "Paynet";
        QTest::newRow("other letter") << Text("x") << "Market";
        QTest::newRow("upper case") << Text("J") << "Market";
        QTest::newRow("absent") << Text() << "Market";
    }

    void getPaySys() {
        QFETCH(Text, letter);
        QFETCH(QString, name);
        QCOMPARE(StringExtensions::getPaySys(letter), name);
    }
};

QTEST_GUILESS_MAIN(TestItemHelpers)
#include "tst_item_helpers.moc"
