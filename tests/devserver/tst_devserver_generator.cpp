/*
 * Checks that the catalogue generator is deterministic and covers the cases the application
 * handles, and that the file store turns its records into matching files. Each test builds a
 * ServerConfig through config() and generates a Catalogue from it. Tests that need files then open
 * a FileStore over a QTemporaryDir with the same seed and read back a book database, MP3 chapters
 * or images. Expected positions and counts, such as title 24 being the large book, depend on the
 * generator's fixed layout for a given title count and seed.
 */
#include "CatalogueGenerator.h"
#include "FileStore.h"
#include "Mp3Writer.h"
#include "SqliteConnection.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <taglib/fileref.h>

using namespace zelvo::devserver;

class DevServerGeneratorTest : public QObject {
    Q_OBJECT

private slots:
    void sameSeedGivesSameCatalogue();
    void catalogueHasEveryShapeTheApplicationMeets();
    void smallestCatalogueStillHasTheFixedAuthorsAndShelf();
    void bookDatabaseHasPagesSectionsAndBookmarks();
    void chapterFileMatchesItsLengthAndSize();
    void coverIsAPicture();

private:
    // Sets only the title count and seed; every other ServerConfig field keeps its default.
    static ServerConfig config(int titles, quint32 seed) {
        ServerConfig made;
        made.titleCount = titles;
        made.seed = seed;
        return made;
    }
};

void DevServerGeneratorTest::sameSeedGivesSameCatalogue() {
    // The two seed-7 catalogues are compared field by field; the seed-8 one only has to differ
    // somewhere.
    const Catalogue first = CatalogueGenerator::generate(config(200, 7));
    const Catalogue second = CatalogueGenerator::generate(config(200, 7));
    const Catalogue other = CatalogueGenerator::generate(config(200, 8));
    QCOMPARE(first.titles().size(), 200);
    bool allEqual = true;
    bool anyDifferent = false;
    for (qsizetype i = 0; i < first.titles().size(); ++i) {
        const TitleRecord& a = first.titles()[i];
        const TitleRecord& b = second.titles()[i];
        allEqual = allEqual && a.id == b.id && a.title == b.title && a.pricesum == b.pricesum &&
                   a.description == b.description && a.chapters.size() == b.chapters.size();
        // One differing title among the 200 is enough to pass; the seed-8 catalogue has the same
        // 200-title count, so indexing it by i stays in range.
        anyDifferent = anyDifferent || a.title != other.titles()[i].title;
    }
    QVERIFY(allEqual);
    QVERIFY(anyDifferent);
}

void DevServerGeneratorTest::catalogueHasEveryShapeTheApplicationMeets() {
    const Catalogue catalogue = CatalogueGenerator::generate(config(400, 1));
    QSet<QString> languages;
    QSet<int> authorIds;
    int audiobooks = 0, discounted = 0, oldNotHigher = 0, campaigns = 0, shelf = 0;
    bool uzbekLetters = false, wordStartingWithYe = false, tse = false, spacedPrice = false;
    bool pipedContents = true;
    // Matches prices grouped by spaces in threes, such as "1 500" or "12 000 000"; "1500" and "15
    // 00" do not match.
    const QRegularExpression grouped(QStringLiteral("^\\d{1,3}( \\d{3})+$"));
    // Drops the group spaces before converting, so "12 000" gives 12000; text that is not a number
    // gives 0.
    const auto value = [](const QString& price) { return QString(price).remove(' ').toInt(); };
    for (const TitleRecord& title : catalogue.titles()) {
        languages.insert(title.lang);
        authorIds.insert(title.authorId);
        audiobooks += title.isAudiobook();
        campaigns += title.campaign;
        shelf += title.categoryId == 6;
        if (!title.oldPrice.isEmpty())
            ++(value(title.oldPrice) > value(title.pricesum) ? discounted : oldNotHigher);
        uzbekLetters =
            uzbekLetters || title.title.contains(QRegularExpression(QStringLiteral("[ўқғҳ]")));
        // Matches Е or е at the very start of the title or right after a space.
        wordStartingWithYe = wordStartingWithYe ||
                             title.title.contains(QRegularExpression(QStringLiteral("(^| )[Ее]")));
        tse = tse || title.title.contains(QStringLiteral("ц"), Qt::CaseInsensitive);
        spacedPrice = spacedPrice || grouped.match(title.pricesum).hasMatch();
        if (title.isAudiobook())
            pipedContents = pipedContents && title.contents.contains(QLatin1Char('|'));
        QVERIFY(title.description.startsWith(QLatin1String("<p>")));
        QVERIFY(
            QRegularExpression(QStringLiteral("^[a-z0-9-]+$")).match(title.friendlyUrl).hasMatch());
    }
    QVERIFY(languages.contains("uz") && languages.contains("ru") && languages.contains("qq"));
    QVERIFY(languages.contains(QString())); // titles without a language
    QVERIFY(authorIds.contains(2) && authorIds.contains(14));
    QVERIFY(audiobooks > 0 && audiobooks < catalogue.titles().size());
    QVERIFY(discounted > 0 && oldNotHigher > 0 && campaigns > 0 && shelf > 0);
    QVERIFY(uzbekLetters && wordStartingWithYe && tse && spacedPrice && pipedContents);
    QCOMPARE(catalogue.author(2)->id, 2);
}

void DevServerGeneratorTest::smallestCatalogueStillHasTheFixedAuthorsAndShelf() {
    // Even at four titles the first four positions are fixed: a book and then an audiobook by
    // author 2, a title by author 14, and one in category 6.
    const Catalogue catalogue = CatalogueGenerator::generate(config(4, 3));
    const auto& titles = catalogue.titles();
    QCOMPARE(titles.size(), 4);
    QVERIFY(titles[0].authorId == 2 && !titles[0].isAudiobook());
    QVERIFY(titles[1].authorId == 2 && titles[1].isAudiobook());
    QCOMPARE(titles[2].authorId, 14);
    QCOMPARE(titles[3].categoryId, 6);
}

void DevServerGeneratorTest::bookDatabaseHasPagesSectionsAndBookmarks() {
    QTemporaryDir folder;
    ServerConfig settings = config(30, 5);
    // Ordinary books get 12 pages. Title 24 is expected to be the large book with 1001 pages,
    // which the row count of its content table confirms.
    settings.bookPages = 12;
    settings.largeBookPages = 1001;
    const Catalogue catalogue = CatalogueGenerator::generate(settings);
    const FileStore files(folder.path(), settings.seed);
    const TitleRecord& large = catalogue.titles()[24];
    QVERIFY(!large.isAudiobook());
    zelvo::sqlite::SqliteConnection book(files.bookDatabase(large));
    QCOMPARE(book.execute("select count(*) from content").at(0, 0).toInt(), 1001);
    const auto pages = book.execute("select text from content");
    bool arabic = false, footnote = false;
    for (qsizetype row = 0; row < pages.rowCount; ++row) {
        const QString text = pages.at(row, 0).toString();
        arabic = arabic || (text.contains("<carabic>") && text.contains("</carabic>"));
        footnote = footnote || (text.contains("<sub>") && text.contains("</sub>"));
    }
    QVERIFY(arabic && footnote);
    const auto sections = book.execute("select name, startIndex, pageNumber from section");
    // With 1001 pages the generator writes 101 sections, and the second section (row 1) has page
    // number 10.
    QCOMPARE(sections.rowCount, 101);
    QCOMPARE(sections.at(1, 2).toInt(), 10);
    // Only the column names of the bookmark table are checked; it may have no rows.
    QCOMPARE(book.execute("select * from bookmark").columns,
             QStringList({"name", "startIndex", "pageNumber"}));
}

void DevServerGeneratorTest::chapterFileMatchesItsLengthAndSize() {
    QTemporaryDir folder;
    const Catalogue catalogue = CatalogueGenerator::generate(config(20, 9));
    const FileStore files(folder.path(), 9);
    const TitleRecord& audiobook = catalogue.titles()[1];
    QVERIFY(audiobook.isAudiobook());
    for (const ChapterRecord& chapter : audiobook.chapters.mid(0, 3)) {
        const QString path = files.chapterAudio(chapter);
        // The written file's size must equal the record's fileSize, and TagLib's length in whole
        // seconds must equal its seconds; only the first three chapters are checked.
        QCOMPARE(QFileInfo(path).size(), chapter.fileSize);
        TagLib::FileRef mp3(QFile::encodeName(path).constData());
        QVERIFY(!mp3.isNull() && mp3.audioProperties());
        QCOMPARE(mp3.audioProperties()->lengthInSeconds(), chapter.seconds);
    }
}

void DevServerGeneratorTest::coverIsAPicture() {
    QTemporaryDir folder;
    const Catalogue catalogue = CatalogueGenerator::generate(config(5, 2));
    const FileStore files(folder.path(), 2);
    const QImage cover(files.cover(catalogue.titles()[0], false));
    // The cover is 300 by 450 pixels, and the second author's photo is 200 pixels wide.
    QCOMPARE(cover.size(), QSize(300, 450));
    QCOMPARE(QImage(files.authorPhoto(catalogue.authors()[1])).width(), 200);
}

// No GUI application is created; QImage can still load files under QCoreApplication.
QTEST_GUILESS_MAIN(DevServerGeneratorTest)
#include "tst_devserver_generator.moc"
